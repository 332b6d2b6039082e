/*
 * Checks that inserted text lands where the panel was clicked, and that Escape ends the program.
 */
#include <gtest/gtest.h>

#include "x_session.h"

namespace {

using namespace window_at;

bool dark_near(const RunningProgram& program, const QImage& shot, QPoint at) {
    // The empty panel has a grey value of 240, so a single pixel below 80 has to be text.
    return program.dark_pixels(shot, QRect(at, QSize(40, 40)), 80) > 0;
}

TEST(Writing, TextGoesWhereThePanelWasClicked) {
    XServer x;
    RunningProgram program(x);
    QPoint at(300, 400);
    QImage before = program.screenshot();
    EXPECT_FALSE(dark_near(program, before, panel_client + at));
    program.click(panel_client + at);
    program.click(insert_button);
    QImage after = program.screenshot_when(
        [&](const QImage& shot) { return dark_near(program, shot, panel_client + at); });
    EXPECT_TRUE(dark_near(program, after, panel_client + at));
    // Uses the screenshot that already shows the text at the clicked point, so this can't pass
    // merely because nothing has been drawn yet.
    EXPECT_FALSE(dark_near(program, after, panel_client + QPoint(20, 20)))
        << "nothing at the starting position";
}

TEST(Keys, EscapeEndsTheProgramWithExitCodeZero) {
    XServer x;
    RunningProgram program(x);
    program.key("Escape");
    EXPECT_EQ(program.wait_for_exit(), 0);
}

}  // namespace
