/*
 * Composes a failure's text, shows it in a modal box whose nested event loop runs under a raised
 * event hold, then ends the process.
 */
#include "fatal.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "event_hold.h"

namespace rt {
namespace {

std::optional<int32_t> start_window_location;

}  // namespace

void set_start_window_location(int32_t window) { start_window_location = window; }

QString fatal_error_text(std::string_view message, int32_t code, int32_t location1,
                         int32_t location2) {
    QString text = QStringLiteral("运行时出错!\r\n");
    if (code != 0)
        text += QStringLiteral("\r\n错误代码：%1\r\n").arg(code);
    if (!message.empty())
        text += QStringLiteral("\r\n错误信息：") +
                QString::fromUtf8(message.data(), message.size()) + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n%1, %2").arg(location1).arg(location2);
    // An unset optional equals no number, so until a window is registered even location 0 adds no
    // quotes.
    if (location1 == start_window_location)
        text += QStringLiteral("\r\n\"\"\r\n\"\"");
    text += QStringLiteral("\r\n");
    return text;
}

void fatal_error(std::string_view message, int32_t code, int32_t location1, int32_t location2) {
    raise_event_hold();
    QString text = fatal_error_text(message, code, location1, location2);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"),
                    QString(text).replace("\r\n", "\n"), QMessageBox::Ok);
    box.exec();
    // _Exit skips atexit handlers and destructors and may leave stdio buffers unwritten, so they
    // are flushed here.
    std::fflush(nullptr);
    std::_Exit(-1);
}

}  // namespace rt
