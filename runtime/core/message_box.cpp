/*
 * Turns GBK text into UTF-16 with CRLF pairs as LF, then blocks in a nested event loop.
 */
#include "message_box.h"

#include <QMessageBox>

#include "gbk.h"

namespace rt {

void message_box(const Text* text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("信息："),
                    from_gbk(text_view(text)).replace("\r\n", "\n"), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace rt
