#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/message_loop.h"
#include "app/runtime.h"
#include "units/font_record.h"

namespace rt {

void prepare_application() {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    static QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);
    QApplication::setFont(to_qfont(default_gui_font()));
}

int application_main(int argc, char** argv, int (*program_start)()) {
    QApplication app(argc, argv);
    prepare_application();
    program_start();
    return application_exit_code();
}

}  // namespace rt
