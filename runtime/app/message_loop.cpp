/*
 * Runs Qt's event loop and keeps its result for application_main; without a loaded window it
 * returns at once.
 */
#include <QApplication>

#include "app/message_loop.h"
#include "app/runtime.h"

namespace rt {
namespace {
int exit_code = 0;
}

void run_message_loop() {
    QApplication::setQuitOnLastWindowClosed(true);
    if (!window_table().loaded)
        return;
    exit_code = QApplication::exec();
}

int application_exit_code() { return exit_code; }

}  // namespace rt
