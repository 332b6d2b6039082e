#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/message_loop.h"
#include "app/runtime.h"
#include "core/fatal.h"
#include "units/font_record.h"

namespace rt {

void prepare_application(const ProgramStart& program) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    static QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);
    set_start_window_location(static_cast<int32_t>(program.start_window));
    set_stand_in_family(QString::fromUtf8(program.stand_in_face.data(), program.stand_in_face.size()));
    QApplication::setFont(to_qfont(default_gui_font()));
}

int application_main(int argc, char** argv, const ProgramStart& program) {
    QApplication app(argc, argv);
    prepare_application(program);
    program.start();
    return application_exit_code();
}

}  // namespace rt
