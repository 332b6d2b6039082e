/*
 * Runs the work on a second thread while the calling thread blocks on its future, first for the
 * grace period and then, under the busy cursor, until the end.
 */
#include "busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <atomic>
#include <future>
#include <system_error>
#include <thread>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace rt {
namespace {

std::atomic<bool> showing{false};

// The cursor change is only queued; with the GUI thread busy, nothing else sends it.
void send_to_display() {
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
#endif
}

}  // namespace

bool while_busy(const std::function<bool()>& work, std::chrono::milliseconds after) {
    std::packaged_task<bool()> task(work);
    std::future<bool> done = task.get_future();
    std::thread worker;
    try {
        worker = std::thread([&task] { task(); });
    } catch (const std::system_error&) {
        // The failed thread never started the task, so it runs just once.
        task();  // without a thread, under the arrow
        return done.get();
    }
    if (done.wait_for(after) == std::future_status::timeout) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        send_to_display();
        // Set after the cursor is up and cleared before it is restored, so work that reads true
        // never overlaps a cursor change.
        showing = true;
        done.wait();
        showing = false;
        QGuiApplication::restoreOverrideCursor();
    }
    // The future can be ready before the thread has left the local task, so join comes first; get
    // may rethrow the work's exception.
    worker.join();
    return done.get();
}

bool busy_cursor_showing() { return showing; }

}  // namespace rt
