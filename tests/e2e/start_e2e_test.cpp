/*
 * Starts the program in unusual ways: with the toolkit's options on its command line, which must
 * change nothing, and without a display, which must end in one line of error text and a normal
 * exit.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "x_session.h"

namespace {

TEST(Start, QtsOwnOptionsAreNotObeyed) {
    XServer x;
    RunningProgram program(x, {"-title", "X", "-geometry", "+0+0", "-reverse"});
    EXPECT_EQ(program.title(), QStringLiteral("墨柚表单图片生成器"));
    // (1024 - 942) / 2 = 41 and (768 - 648) / 2 = 60, from the screen and the window's outer size.
    EXPECT_EQ(program.window_position(), QPoint(41, 60)) << "centred, not at +0+0";
    program.close_window();
    EXPECT_EQ(program.wait_for_exit(), 0);
}

TEST(Start, WithoutADisplayOneLineAndExitCode255) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Any of these left over from the test's own session could still lead the program to a display
    // or a platform plugin.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(name);
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(program.exitCode(), 255);
    QString error = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(error.count(u'\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.endsWith(u'\n'));
    EXPECT_TRUE(error.contains(QStringLiteral("显示"))) << error.toStdString();
}

}  // namespace
