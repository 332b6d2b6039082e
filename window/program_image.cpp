/*
 * Builds the program image on the first call, from the embedded layout, the handler table and the
 * constant area, and returns the same one afterwards.
 */
#include "program_image.h"

#include <QFile>
#include <string>

#include "constant_area.h"
#include "handlers.h"

namespace form {

const rt::ProgramImage& program_image() {
    static const std::string layout = [] {
        QFile file(QStringLiteral(":/window/layout.txt"));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }();
    static const rt::ProgramImage image{layout, handler_table(), constant_area()};
    return image;
}

}  // namespace form
