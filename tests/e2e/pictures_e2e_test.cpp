/*
 * Takes pictures through the file dialogs with mouse and keys: one test imports a JPEG and writes
 * text on it, the other saves the panel and reads the file back. Each test starts its own X server
 * and program. A dialog is awaited by its title before a path is typed into it, and results are
 * polled from the title or from screenshots.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>

#include "saved_bmp.h"
#include "x_session.h"

namespace {

using namespace window_at;

// The colour of the imported picture, as the shrink and JPEG leave it.
bool is_picture_colour(QColor c) {
    return std::abs(c.red() - 0xC0) <= 8 && std::abs(c.green() - 0x30) <= 8 &&
           std::abs(c.blue() - 0x20) <= 8;
}

// Types a full path into a file dialog's name field, which has the focus, and confirms it.
void confirm_path(const RunningProgram& program, const QString& title, const QString& path) {
    // The wait also covers the keyboard focus, without which the typed path would go to another
    // window. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(program.wait_for_window(title).isEmpty());
    program.type(path);
    program.key("Return");
}

TEST(Pictures, AJpegImportedThroughTheDialogFillsThePanel) {
    XServer x;
    RunningProgram program(x);
    QString picture = program.folder() + "/form.jpg";
    // Twice the panel's 629 × 594, so the shrunk picture covers the panel exactly and even its
    // corners show the picture.
    ASSERT_EQ(QProcess::execute("convert", {"-size", "1258x1188", "xc:#C03020", picture}), 0);
    program.click(import_button);
    confirm_path(program, QStringLiteral("打开"), picture);
    const QString title = QStringLiteral("墨柚表单图片生成器  ") + picture;
    // The result is not looked at here: after a timeout, the check below fails and prints the
    // title that was found.
    wait_until([&] { return program.title() == title; });
    EXPECT_EQ(program.title(), title);
    // The last pixel is at 629 - 1 = 628 and 594 - 1 = 593.
    const QPoint corners_and_centre[] = {{0, 0}, {314, 297}, {628, 593}};
    auto picture_shown = [&](const QImage& shot) {
        for (QPoint at : corners_and_centre)
            if (!is_picture_colour(program.client_pixel(shot, panel_client + at)))
                return false;
        return true;
    };
    QImage shot = program.screenshot_when(picture_shown);
    for (QPoint at : corners_and_centre)
        EXPECT_TRUE(is_picture_colour(program.client_pixel(shot, panel_client + at)))
            << at.x() << "," << at.y();
    // The first click after the dialog reaches the panel.
    QPoint at(300, 400);
    program.click(panel_client + at);
    program.click(insert_button);
    const QRect text_area(panel_client + at, QSize(40, 40));
    // The picture's own colour has a grey value of about 95, well above the limit of 40, so only
    // the text is counted.
    shot = program.screenshot_when(
        [&](const QImage& s) { return program.dark_pixels(s, text_area, 40) > 20; });
    EXPECT_GT(program.dark_pixels(shot, text_area, 40), 20) << "text at the clicked point";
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
    // The message box follows the save; straight after the path is confirmed, the file may not be
    // written yet.
    ASSERT_FALSE(program.wait_for_window(QStringLiteral("信息：")).isEmpty());
    program.key("Return");

    const BmpFile bmp = BmpFile::read(saved);
    ASSERT_EQ(bmp.bytes.left(2), "BM");
    // Offset 2 of a BMP header holds the length of the whole file.
    EXPECT_EQ(bmp.u32(2), static_cast<uint32_t>(bmp.bytes.size()));
    EXPECT_EQ(bmp.width(), 629);
    EXPECT_EQ(bmp.height(), 594);
    EXPECT_EQ(bmp.u16(28), 24);
    EXPECT_EQ(bmp.pixel(5, 5), QColor(0xF0, 0xF0, 0xF0));
    int dark = 0;
    // Looks at 130 × 40 pixels from the clicked point on; each comparison adds 0 or 1.
    for (int dy = 0; dy < 40; ++dy)
        for (int dx = 0; dx < 130; ++dx)
            dark += qGray(bmp.pixel(at.x() + dx, at.y() + dy).rgb()) < 80;
    EXPECT_GT(dark, 50) << "the inserted text";
}

}  // namespace
