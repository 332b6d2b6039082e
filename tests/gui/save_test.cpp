/*
 * Saves the panel's picture through the save dialog, as a user does, and reads the BMP file back.
 * Its headers are checked field by field, and its pixels against the panel's retained image or a
 * grab of the shown window. Files go into a temporary directory that belongs to the fixture.
 * save_as carries the tests through the dialog, an optional overwrite question and the closing
 * message, whose text tells success from failure.
 */
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "form_window.h"
#include "panel_ink.h"
#include "saved_bmp.h"

using namespace form;

namespace {

const QColor button_face(0xF0, 0xF0, 0xF0);

// Whether the file shows what the panel's screen shows within an area.
bool file_shows(const BmpFile& file, const QImage& screen, const QRect& area) {
    // The area must lie within both pictures. An empty one passes without a single comparison,
    // which is why the tests assert that the ink box is not empty first.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (file.pixel(x, y) != screen.pixelColor(x, y))
                return false;
    return true;
}

class Save : public FormWindow {
protected:
    QString path(const char* name) const { return files_.filePath(QString::fromUtf8(name)); }
    // Empty both for an empty file and for one that cannot be opened, so a test should compare
    // with text it wrote itself.
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Saves through the dialog; the message shown afterwards.
    QString save_as(const QString& target, bool confirm_overwrite = false) {
        QString message;
        // One answer for each box, in the order they come up: the file dialog, the overwrite
        // question if the target exists, then the message. An answer too many or too few would
        // meet the wrong box.
        std::vector<Answer> answers{choose_file(target)};
        if (confirm_overwrite)
            answers.push_back(press_yes());
        answers.push_back(read_message(&message));
        // Has to come before the click, which may not return until the dialog is closed.
        when_modal(answers);
        click_unit(unit::按钮2);
        // Waits up to 200 × 5 ms, one second, for the last box to close, because the answer writes
        // into the local message from the event loop.
        for (int i = 0; i < 200 && QApplication::activeModalWidget(); ++i)
            QTest::qWait(5);
        return message;
    }

    QTemporaryDir files_;
};

TEST_F(Save, RightAfterStartTheFileShowsTheBackgroundAndTheImportButton) {
    ASSERT_EQ(save_as(path("start.bmp")), QStringLiteral("图片生成成功"));
    BmpFile file = BmpFile::read(path("start.bmp"));
    // The final term is the one padding byte in each of the 594 rows: 54 + 1888 × 594 = 1121526
    // bytes.
    ASSERT_EQ(file.bytes.size(), 54 + 629 * 3 * 594 + 594 * 1)
        << "rows of 1887 bytes padded to 1888";
    EXPECT_EQ(file.bytes.left(2), "BM");
    // The size stored in the header counts the headers as well as the pixels.
    EXPECT_EQ(file.u32(2), static_cast<uint32_t>(file.bytes.size()));
    EXPECT_EQ(file.u32(10), 54u);
    EXPECT_EQ(file.u32(14), 40u);
    EXPECT_EQ(file.width(), 629);
    EXPECT_EQ(file.height(), 594);
    EXPECT_EQ(file.u16(28), 24);
    EXPECT_EQ(file.u32(30), 0u);
    EXPECT_EQ(file.pixel(0, 0), button_face);
    EXPECT_EQ(file.pixel(628, 593), button_face);
    // Columns 191 and 389 are the ones just left and just right of the button, which covers 192 to
    // 388.
    EXPECT_EQ(file.pixel(191, 280), button_face);
    EXPECT_EQ(file.pixel(389, 280), button_face);
    // One pixel inside the top edge at mid-width, and below that one pixel inside the left edge at
    // mid-height.
    EXPECT_NE(file.pixel(192 + 98, 248 + 1), button_face)
        << "the import button, 197 × 63 at (192, 248)";
    EXPECT_NE(file.pixel(192 + 1, 248 + 31), button_face);
}

TEST_F(Save, AfterImportAndTextTheFileShowsBothAndNoButton) {
    QImage picture(100, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path("form.png")));
    import_file(path("form.png"));
    edit(unit::编辑框_x)->setText("20");
    edit(unit::编辑框_y)->setText("30");
    click_unit(unit::按钮3);
    ASSERT_EQ(save_as(path("filled.bmp")), QStringLiteral("图片生成成功"));
    BmpFile file = BmpFile::read(path("filled.bmp"));
    // The picture is centred without scaling, so (264, 257) is its top-left pixel.
    EXPECT_EQ(file.pixel((629 - 100) / 2, (594 - 80) / 2), QColor(Qt::blue));
    // Row 249 lies above the picture, which starts at row 257, so a button still drawn there would
    // show.
    EXPECT_EQ(file.pixel(192 + 98, 248 + 1), button_face) << "the import button is hidden";
    // The area ends above the picture. Blue has a gray value of 39, below the limit of 128, and
    // would otherwise count as ink.
    QRect ink = ink_box(panel().screen(), QRect(0, 0, 300, 150));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 20);
    EXPECT_TRUE(file_shows(file, panel().screen(), ink)) << "the text";
}

// Text drawn under the rounded import button shows at its corners on the screen.
TEST_F(Save, TheFileIsTheClientAreaAsTheScreenShowsItButtonIncluded) {
    // The text starts above and left of the button at (192, 248), so its large blocks run beneath
    // the rounded corner.
    edit(unit::编辑框_x)->setText("180");
    edit(unit::编辑框_y)->setText("230");
    edit(unit::编辑框_大小字体)->setText("72");
    edit(unit::编辑框_文字)->setText(QStringLiteral("█████\r\n█████"));
    click_unit(unit::按钮3);
    run_events();
    QWidget* client = panel().client_area();
    QPoint at = client->mapTo(top(), QPoint());
    // Grabs the window as it is shown, child widgets included, so the button is in the reference
    // too.
    QImage shown = client->screen()->grabWindow(top()->winId(), at.x(), at.y(), 629, 594).toImage();
    // Also rules out a scaled screen: at a pixel ratio of 2 the grab would be 1258 × 1188 and the
    // points would not match.
    ASSERT_EQ(shown.size(), QSize(629, 594));
    ASSERT_EQ(save_as(path("shown.bmp")), QStringLiteral("图片生成成功"));
    BmpFile file = BmpFile::read(path("shown.bmp"));
    // Counted to the end instead of stopping at the first, so that a failure tells how much of the
    // picture is off.
    int differing = 0;
    for (int y = 0; y < 594; ++y)
        for (int x = 0; x < 629; ++x)
            differing += file.pixel(x, y) != shown.pixelColor(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_NE(file.pixel(192, 248), QColor(0xEC, 0xEC, 0xEC))
        << "the button's corner shows the panel, not the window";
}

TEST_F(Save, FailuresReportFailAndChangeNoFile) {
    QFile ro(path("ro.bmp"));
    ASSERT_TRUE(ro.open(QIODevice::WriteOnly));
    ro.write("old");
    ro.close();
    ::chmod(QFile::encodeName(path("ro.bmp")).constData(), 0444);
    // The file exists, so the dialog asks before overwriting and the question needs its answer
    // even though the write then fails.
    EXPECT_EQ(save_as(path("ro.bmp"), true), QStringLiteral("失败"));
    EXPECT_EQ(contents(path("ro.bmp")), "old");
    EXPECT_EQ(save_as(path("missing/x.bmp")), QStringLiteral("失败"));
    // The missing directory must not be created on the way to the failure.
    EXPECT_FALSE(QFile::exists(path("missing")));
}

TEST_F(Save, SavingAgainReplacesAfterConfirmationAndANameIsUsedAsTyped) {
    ASSERT_EQ(save_as(path("picture")), QStringLiteral("图片生成成功"));
    EXPECT_TRUE(QFile::exists(path("picture"))) << "no extension is added";
    // Makes the second picture differ from the first; without the text, a file left unreplaced
    // would look the same.
    click_unit(unit::按钮3);
    ASSERT_EQ(save_as(path("picture"), true), QStringLiteral("图片生成成功"));
    BmpFile file = BmpFile::read(path("picture"));
    QRect ink = ink_box(panel().screen());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(file_shows(file, panel().screen(), ink))
        << "the second file, with the text, replaced the first";
}

TEST_F(Save, CancellingWritesNothingAndShowsNothing) {
    when_modal(cancel());
    click_unit(unit::按钮2);
    // Gives a message box the chance to come up before its absence is checked.
    run_events();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(QDir(files_.path()).isEmpty());
}

}  // namespace
