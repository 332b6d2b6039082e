// The fatal runtime error as a user meets it: the error box, then exit code -1.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QProcess>

namespace {

// The probe's arguments select the error to raise; text is the whole message expected in the box.
struct FatalCase {
    QStringList arguments;
    QString text;
    bool window_visible;
};

TEST(FatalError, ShowsTheErrorBoxThenExitsWithMinusOne) {
    const FatalCase cases[] = {
        {{"layout"},
         QStringLiteral("运行时出错!\n\n错误信息：载入窗口模板数据段出错!\n\n0, 0\n"),
         false},
        {{"window"},
         QStringLiteral("运行时出错!\n\n错误信息：载入启动窗口失败\n\n1375797249, 0\n\"\"\n\"\"\n"),
         false},
        {{"alloc", "12345"},
         QStringLiteral("运行时出错!\n\n错误信息：分配 12345 字节内存失败!\n\n0, 0\n"),
         true},
    };
    for (const FatalCase& c : cases) {
        // The error ends the process it happens in, so each case runs in a probe of its own.
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Lets the box come up without a display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(FATAL_PROBE), c.arguments);
        ASSERT_TRUE(probe.waitForFinished(20000)) << c.arguments.join(' ').toStdString();
        // The probe prints the box's title, its icon as a number and a window flag, one per line,
        // and then the text. The text has line breaks of its own, so it is joined again from the
        // fourth line on.
        QStringList report = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
        ASSERT_GE(report.size(), 4) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(report[0], QStringLiteral("错误"));
        EXPECT_EQ(report[1].toInt(), int(QMessageBox::Critical));
        EXPECT_EQ(report[2] != "0", c.window_visible)
            << "the box comes before any window when loading fails";
        EXPECT_EQ(report.mid(3).join(u'\n'), c.text);
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        // -1 as the parent process sees it: only the low 8 bits of an exit code survive.
        EXPECT_EQ(probe.exitCode(), 255);
    }
}

}  // namespace
