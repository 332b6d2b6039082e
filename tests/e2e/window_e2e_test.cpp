/*
 * Looks at the freshly started window from outside: its position, its title and single pixels of
 * its background and units. It also checks that closing ends the program normally and that a key
 * works without a click before it.
 */
#include <gtest/gtest.h>

#include "x_session.h"

namespace {

TEST(Window, OpensCentredWithItsUnitsAndClosesWithExitCodeZero) {
    XServer x;
    RunningProgram program(x);
    EXPECT_EQ(program.window_position(), QPoint(41, 60));
    EXPECT_EQ(program.title(), QStringLiteral("墨柚表单图片生成器"));
    QImage shot = program.screenshot();
    // The panel's client area ends at 10 + 629 = 639, so x = 645 lies beyond it.
    EXPECT_EQ(program.client_pixel(shot, {645, 300}), QColor(0xEC, 0xEC, 0xEC))
        << "the window's background";
    EXPECT_EQ(program.client_pixel(shot, {100, 100}), QColor(0xF0, 0xF0, 0xF0))
        << "the panel's button face";
    EXPECT_EQ(program.client_pixel(shot, {910, 460}), QColor(0xF0, 0xF0, 0xF0))
        << "the about label";
    EXPECT_NE(program.client_pixel(shot, {192 + 10, 248 + 10}), QColor(0xF0, 0xF0, 0xF0))
        << "the import button on the panel";
    program.close_window();
    EXPECT_EQ(program.wait_for_exit(), 0);
}

TEST(Window, SpaceOnTheFirstFocusOpensTheSaveDialog) {
    XServer x;
    RunningProgram program(x);
    // No click comes first, so the key goes to the unit that got the focus at the start.
    program.key("space");
    EXPECT_FALSE(program.wait_for_window(QStringLiteral("另存为"), 5000).isEmpty());
}

}  // namespace
