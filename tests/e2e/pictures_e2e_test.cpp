#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include "x_session.h"

namespace {

// The panel's client area starts 7 + 3 pixels right of and 3 + 3 below the window's.
const QPoint panel_client(10, 6);
const QPoint import_button = panel_client + QPoint(192 + 98, 248 + 31);
const QPoint insert_button(752 + 40, 128 + 16);
const QPoint save_button(851 + 40, 128 + 16);

// Types a full path into a file dialog's name field, which has the focus, and confirms it.
void confirm_path(const RunningProgram& program, const QString& title, const QString& path) {
    ASSERT_FALSE(program.wait_for_window(title).isEmpty());
    QThread::msleep(300);
    program.type(path);
    program.key("Return");
}

TEST(Pictures, AJpegImportedThroughTheDialogFillsThePanel) {
    XServer x;
    RunningProgram program(x);
    QString picture = program.folder() + "/form.jpg";
    ASSERT_EQ(QProcess::execute("convert", {"-size", "1258x1188", "xc:#C03020", picture}), 0);
    program.click(import_button);
    confirm_path(program, QStringLiteral("打开"), picture);
    QThread::msleep(500);
    EXPECT_EQ(program.title(), QStringLiteral("墨柚表单图片生成器  ") + picture);
    QImage shot = program.screenshot();
    for (QPoint at : {QPoint(0, 0), QPoint(314, 297), QPoint(628, 593)}) {
        QColor c = program.client_pixel(shot, panel_client + at);
        EXPECT_NEAR(c.red(), 0xC0, 8);
        EXPECT_NEAR(c.green(), 0x30, 8);
        EXPECT_NEAR(c.blue(), 0x20, 8);
    }
    // The first click after the dialog reaches the panel.
    QPoint at(300, 400);
    program.click(panel_client + at);
    program.click(insert_button);
    shot = program.screenshot();
    int dark = 0;
    for (int dy = 0; dy < 40; ++dy)
        for (int dx = 0; dx < 40; ++dx)
            dark += qGray(program.client_pixel(shot, panel_client + at + QPoint(dx, dy)).rgb()) < 40;
    EXPECT_GT(dark, 20) << "text at the clicked point";
}

TEST(Pictures, TextInsertedThenSavedThroughTheDialogIsInTheFile) {
    XServer x;
    RunningProgram program(x);
    QPoint at(100, 200);
    program.click(panel_client + at);
    program.click(insert_button);
    program.click(save_button);
    QString saved = program.folder() + "/filled.bmp";
    confirm_path(program, QStringLiteral("另存为"), saved);
    ASSERT_FALSE(program.wait_for_window(QStringLiteral("信息：")).isEmpty());
    program.key("Return");

    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bmp = file.readAll();
    ASSERT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bmp.constData() + 2), static_cast<uint32_t>(bmp.size()));
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 18), 629);
    EXPECT_EQ(qFromLittleEndian<int32_t>(bmp.constData() + 22), 594);
    EXPECT_EQ(qFromLittleEndian<uint16_t>(bmp.constData() + 28), 24);
    auto pixel = [&](int px, int py) {
        const char* p = bmp.constData() + 54 + (593 - py) * 1888 + 3 * px;
        return QColor(uint8_t(p[2]), uint8_t(p[1]), uint8_t(p[0]));
    };
    EXPECT_EQ(pixel(5, 5), QColor(0xF0, 0xF0, 0xF0));
    int dark = 0;
    for (int dy = 0; dy < 40; ++dy)
        for (int dx = 0; dx < 130; ++dx)
            dark += qGray(pixel(at.x() + dx, at.y() + dy).rgb()) < 80;
    EXPECT_GT(dark, 50) << "the inserted text";
}

}  // namespace
