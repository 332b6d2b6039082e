#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/message_loop.h"
#include "app/runtime.h"
#include "core/fatal.h"
#include "units/font_record.h"

namespace rt {
namespace {

// Without a display Qt explains itself over several lines and then aborts. While the
// application is made its messages are held back: the fatal one becomes one line and
// the exit code of a fatal error; the others are passed on once the application stands.
struct HeldMessage {
    QtMsgType type;
    QByteArray category, file, function;
    int line;
    QString text;
};

std::vector<HeldMessage> held_messages;

void hold_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs("无法打开图形显示，程序不能启动（请在桌面中运行，或设置 DISPLAY）\n", stderr);
        std::_Exit(-1);
    }
    held_messages.push_back(
        {type, context.category, context.file, context.function, context.line, text});
}

void pass_on_held(QtMessageHandler handler) {
    for (const HeldMessage& m : held_messages) {
        QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                   m.category.constData());
        handler(m.type, context, m.text);
    }
    held_messages.clear();
}

}  // namespace

void prepare_application(const ProgramStart& program) {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    static QTranslator qt_texts;
    if (qt_texts.load(QStringLiteral("qtbase_zh_CN"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt_texts);
    set_start_window_location(static_cast<int32_t>(program.start_window));
    set_stand_in_family(
        QString::fromUtf8(program.stand_in_face.data(), program.stand_in_face.size()));
    QApplication::setFont(to_qfont(default_gui_font()));
}

int application_main(int argc, char** argv, const ProgramStart& program) {
    // The program reads no command line, so Qt's own options (-title, -geometry, ...) never reach
    // Qt.
    int qt_argc = argc > 0 ? 1 : 0;
    char* qt_argv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QtMessageHandler previous = qInstallMessageHandler(hold_message);
    QApplication app(qt_argc, qt_argv);
    qInstallMessageHandler(previous);
    pass_on_held(previous);
    prepare_application(program);
    program.start();
    return application_exit_code();
}

}  // namespace rt
