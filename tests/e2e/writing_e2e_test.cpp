#include <gtest/gtest.h>

#include "x_session.h"

namespace {

// The panel's client area starts 7 + 3 pixels right of and 3 + 3 below the window's.
const QPoint panel_client(10, 6);

bool dark_near(const RunningProgram& program, const QImage& shot, QPoint at, int reach) {
    for (int dy = 0; dy < reach; ++dy)
        for (int dx = 0; dx < reach; ++dx)
            if (qGray(program.client_pixel(shot, at + QPoint(dx, dy)).rgb()) < 80)
                return true;
    return false;
}

TEST(Writing, TextGoesWhereThePanelWasClicked) {
    XServer x;
    RunningProgram program(x);
    QPoint at(300, 400);
    QImage before = program.screenshot();
    EXPECT_FALSE(dark_near(program, before, panel_client + at, 40));
    program.click(panel_client + at);
    program.click({752 + 40, 128 + 16});  // 插入文字
    QImage after = program.screenshot();
    EXPECT_TRUE(dark_near(program, after, panel_client + at, 40));
    EXPECT_FALSE(dark_near(program, after, panel_client + QPoint(20, 20), 40)) << "nothing at the starting position";
}

TEST(Keys, EscapeEndsTheProgramWithExitCodeZero) {
    XServer x;
    RunningProgram program(x);
    program.key("Escape");
    EXPECT_EQ(program.wait_for_exit(), 0);
}

}  // namespace
