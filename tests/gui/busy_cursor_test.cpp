// Work that outlasts the moment shows the busy cursor until it is done.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <thread>

#include "units/busy_cursor.h"

namespace {

using namespace std::chrono_literals;

bool busy_cursor_shown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

TEST(BusyCursor, ShowsWhileLongWorkRunsAndGoesWithIt) {
    bool seen = false;
    // The work waits until the cursor shows, or gives up after two seconds; once it shows,
    // the GUI thread leaves it alone, so the work may look at it.
    auto work = [&seen] {
        for (int i = 0; i < 400 && !rt::busy_cursor_showing(); ++i)
            std::this_thread::sleep_for(5ms);
        seen = rt::busy_cursor_showing() && busy_cursor_shown();
        return false;
    };
    EXPECT_FALSE(rt::while_busy(work, 20ms)) << "the work's result";
    EXPECT_TRUE(seen);
    EXPECT_FALSE(busy_cursor_shown()) << "given back";
    EXPECT_FALSE(rt::busy_cursor_showing());
    EXPECT_TRUE(rt::while_busy([] { return true; }, 10s));
    EXPECT_FALSE(busy_cursor_shown());
}

}  // namespace
