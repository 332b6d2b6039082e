/*
 * Tests the import and clear buttons with real files: what the panel shows, which picture bytes it
 * keeps, whether the import button is hidden and what the title says. The expected positions
 * assume a client area of 629 by 594. Stored bytes are decoded only at a repaint, so several tests
 * look at the panel both before and after let_panel_repaint. Dialogs and message boxes are
 * answered through when_modal, set up before the click that opens them.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "core/heap.h"
#include "form_window.h"
#include "handlers.h"
#include "knocking_fifo.h"
#include "resident_memory.h"

using namespace form;

namespace {

const QColor button_face(0xF0, 0xF0, 0xF0);
const QString title = QStringLiteral("墨柚表单图片生成器");

class ImportClear : public FormWindow {
protected:
    QString save_picture(const char* name, const QImage& image, const char* format = "PNG") {
        QString path = files_.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString save_bytes(const char* name, const QByteArray& bytes) {
        QString path = files_.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // QImage counts images of different formats as unequal, so the default format must stay that
    // of the panel's screen for the whole-image comparisons to hold.
    static QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32) {
        QImage image(size, format);
        image.fill(colour);
        return image;
    }
    // A clear that is expected to report; the message it shows.
    QString failed_clear() {
        QString message;
        when_modal(read_message(&message));
        click_unit(unit::按钮4);
        run_events();
        return message;
    }
    static bool import_button_visible() { return !widget(unit::按钮1)->isHidden(); }
    static QByteArray stored() {
        auto bytes = panel().picture_bytes();
        // Copies the bytes, so the result stays valid after the panel drops or replaces its
        // picture.
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    // Whether the process holds a descriptor of the file.
    static bool holds_open(const QString& path) {
        QDir fds("/proc/self/fd");
        // Each entry is a symbolic link to what the descriptor has open. The targets are compared
        // as text, so path must be absolute and contain no links itself.
        for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
            if (QFile::symLinkTarget(fds.filePath(fd)) == path)
                return true;
        return false;
    }

    // Deleted with the fixture, after TearDown has closed the window, so the files last as long as
    // the program may use them.
    QTemporaryDir files_;
};

TEST_F(ImportClear, APictureSmallerThanThePanelIsShownCentredAtItsOwnSize) {
    QString path = save_picture("small.png", filled({100, 50}, Qt::red));
    import_file(path);
    const QImage& screen = panel().screen();
    // Integer division puts the odd pixel on the right: (629 - 100) / 2 is 264 and (594 - 50) / 2
    // is 272. The picture then covers 264 to 363 across and 272 to 321 down, and the four checks
    // sit just inside and just outside two opposite corners.
    QPoint at((629 - 100) / 2, (594 - 50) / 2);
    EXPECT_EQ(screen.pixelColor(at), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(at + QPoint(99, 49)), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(at - QPoint(1, 1)), button_face);
    EXPECT_EQ(screen.pixelColor(at + QPoint(100, 50)), button_face);
    EXPECT_TRUE(widget(unit::按钮1)->isHidden());
    EXPECT_EQ(top()->windowTitle(), title + "  " + path);
}

TEST_F(ImportClear, ALargerPictureIsShrunkToFitAndCentred) {
    import_file(save_picture("wide.png", filled({1258, 100}, Qt::blue)));
    const QImage& screen = panel().screen();
    // Twice as wide as the client area: half size, 629 × 50, centred vertically.
    EXPECT_EQ(screen.pixelColor(0, 272), QColor(Qt::blue));
    // The 50 rows run from (594 - 50) / 2 = 272 to 321, so rows 271 and 322 are the nearest
    // background.
    EXPECT_EQ(screen.pixelColor(628, 321), QColor(Qt::blue));
    EXPECT_EQ(screen.pixelColor(300, 271), button_face);
    EXPECT_EQ(screen.pixelColor(300, 322), button_face);
}

TEST_F(ImportClear, TransparentPartsOfAPngShowTheBackgroundColour) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y) {
        image.setPixelColor(0, y, QColor(0, 0, 0, 255));
        image.setPixelColor(1, y, QColor(0, 0, 0, 128));
    }
    import_file(save_picture("alpha.png", image));
    QPoint at((629 - 20) / 2, (594 - 10) / 2);
    EXPECT_EQ(panel().screen().pixelColor(at), QColor(Qt::black));
    // Black at alpha 128 leaves 127/255 of the background: 240 * 127 / 255 is 119 in whole
    // numbers.
    EXPECT_EQ(panel().screen().pixelColor(at + QPoint(1, 0)).red(), 0xF0 * 127 / 255);
    EXPECT_EQ(panel().screen().pixelColor(at + QPoint(10, 5)), button_face);
}

TEST_F(ImportClear, AWrittenPictureIsDecodedAtTheRepaintThatFollows) {
    const QByteArray text("not a picture at all");
    // The 20 is the length of the text without its closing zero, so the two must change together.
    auto bytes =
        rt::OwnedByteSet(rt::heap_byte_set({reinterpret_cast<const uint8_t*>(text.data()), 20}));
    rt::write_unit_property(窗口, unit::画板1, prop::panel_picture, rt::whole_value, bytes.get());
    EXPECT_TRUE(panel().repaint_pending()) << "stored, not yet decoded";
    EXPECT_EQ(stored(), text);
    rt::OwnedByteSet read =
        rt::read_unit_property<rt::ByteSet>(窗口, unit::画板1, prop::panel_picture);
    ASSERT_TRUE(read);
    EXPECT_NE(read.get(), bytes.get()) << "a read hands out a copy";
    let_panel_repaint();
    EXPECT_TRUE(stored().isEmpty()) << "bytes that do not decode are dropped";
}

// A chosen file that shows no picture says so at once and leaves the button and the
// title as they were; the panel is left as after a clear.
TEST_F(ImportClear, AFileThatShowsNoPictureSaysSo) {
    // A good picture comes first so that the title already holds a file name, which a failed
    // import must not replace. The clear then brings the import button back for the cases below.
    QString shown = save_picture("red.png", filled({10, 10}, Qt::red));
    import_file(shown);
    click_unit(unit::按钮3);
    form::on_clear_clicked();
    let_panel_repaint();
    const QString title_before = top()->windowTitle();

    QString sparse = save_picture("sparse.bmp", filled({4, 4}, Qt::blue), "BMP");
    // The file keeps its valid bitmap at the front and is only stretched, so nothing but its
    // length of 2147483647 bytes can be the reason to refuse it.
    ASSERT_TRUE(QFile::resize(sparse, (qint64(1) << 31) - 1));
    KnockingFifo fifo(files_.filePath("fifo.png").toStdString());
    ASSERT_TRUE(fifo.made());
    const QString cases[] = {
        save_bytes("text.txt", "not a picture at all"),
        save_bytes("empty.png", {}),
        save_bytes("cut.png", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)),
        QString::fromStdString(fifo.path()),
        sparse,  // longer than any picture file: not read
    };
    for (const QString& path : cases) {
        // Puts ink on the panel before each import, so that the plain background expected below
        // proves the failed import wiped it.
        click_unit(unit::按钮3);
        QString message;
        long memory = resident_kib();
        QElapsedTimer clock;
        clock.start();
        // The two answers are for two boxes in turn: the file dialog, then the message that
        // reports the failure.
        when_modal({choose_file(path), read_message(&message)});
        click_unit(unit::按钮1);
        EXPECT_LT(clock.elapsed(), 1000) << path.toStdString();
        // Loading the sparse file whole would add about 2 GiB, far beyond the 100 MiB allowed
        // here.
        EXPECT_LT(resident_kib() - memory, 100 * 1024) << path.toStdString() << ": kiB more";
        EXPECT_EQ(message, QStringLiteral("失败")) << path.toStdString();
        EXPECT_TRUE(import_button_visible()) << path.toStdString();
        EXPECT_EQ(top()->windowTitle(), title_before) << path.toStdString();
        let_panel_repaint();
        EXPECT_EQ(panel().screen(), filled({629, 594}, button_face))
            << path.toStdString() << ": as after a clear";
        // The clear reports a failure because the refused file left no picture bytes behind.
        EXPECT_EQ(failed_clear(), QStringLiteral("清空失败")) << path.toStdString();
    }
}

// The open dialog opens a folder instead of choosing it; a file chosen there that a
// folder has replaced by the time it is read fails as well, and at once.
TEST_F(ImportClear, AFolderShowsNoPicture) {
    QString path = save_picture("red.png", filled({10, 10}, Qt::red));
    QString message;
    // The swap happens inside the answer to the dialog. The import waits for the dialog to return,
    // so by the time it can open the path a folder is there.
    when_modal({[path](QWidget* modal) {
                    choose_file(path)(modal);
                    QFile::remove(path);
                    QDir().mkdir(path);
                },
                read_message(&message)});
    click_unit(unit::按钮1);
    EXPECT_EQ(message, QStringLiteral("失败"));
    EXPECT_TRUE(import_button_visible());
    EXPECT_EQ(top()->windowTitle(), title);
}

TEST_F(ImportClear, ImportInsertClearLeavesThePanelAsAtStart) {
    // The picture fills the whole panel, so text, picture and bare background cannot be mistaken
    // for one another in the comparisons below.
    QString path = save_picture("red.png", filled({629, 594}, Qt::red));
    import_file(path);
    click_unit(unit::按钮3);
    // The handler is called directly because a simulated click processes events, and the repaint
    // could then come before the checks of the state in between.
    form::on_clear_clicked();
    EXPECT_TRUE(import_button_visible());
    EXPECT_EQ(panel().screen(), filled({629, 594}, Qt::red))
        << "the clear paints the picture over the text";
    EXPECT_EQ(stored(), QByteArray(1, '\0')) << "cleared, not yet repainted";
    form::on_clear_clicked();
    EXPECT_EQ(stored(), QByteArray(1, '\0')) << "the byte counts as a picture: no message";
    let_panel_repaint();
    EXPECT_EQ(panel().screen(), filled({629, 594}, button_face));
    EXPECT_EQ(top()->windowTitle(), title + "  " + path) << "the title keeps the file";
    // The repaint has dropped the single zero byte, which does not decode, so this clear finds no
    // picture and reports it.
    EXPECT_EQ(failed_clear(), QStringLiteral("清空失败"));
}

TEST_F(ImportClear, AClearWithoutMemoryToSpareDoesNotEndTheProgram) {
    import_file(save_picture("red.png", filled({629, 594}, Qt::red)));
    // Set only after the import, whose own allocations would otherwise use up the failure.
    rt::testing::fail_next_allocation();
    form::on_clear_clicked();
    rt::heap_free(
        rt::heap_try_alloc(1));  // the failure ends here, should the clear not have met it
    EXPECT_TRUE(import_button_visible());
    let_panel_repaint();
    EXPECT_EQ(panel().screen(), filled({629, 594}, button_face));
}

TEST_F(ImportClear, AClearRightAfterStartFailsAndPaintsNothing) {
    click_unit(unit::按钮3);
    // This copy keeps the pixels of this moment, as QImage detaches when the panel paints again.
    // With no picture stored, a clear must leave even the inserted text alone.
    QImage with_text = panel().screen();
    EXPECT_EQ(failed_clear(), QStringLiteral("清空失败"));
    EXPECT_EQ(panel().screen(), with_text);
    EXPECT_TRUE(import_button_visible());
}

TEST_F(ImportClear, CancellingTheDialogChangesNothing) {
    when_modal(cancel());
    click_unit(unit::按钮1);
    let_panel_repaint();
    EXPECT_TRUE(import_button_visible());
    EXPECT_EQ(top()->windowTitle(), title);

    // The second half repeats the cancel after a file has been chosen once, when there is an
    // earlier path that could be used by mistake.
    QString path = save_picture("red.png", filled({10, 10}, Qt::red));
    import_file(path);
    click_unit(unit::按钮4);
    when_modal(cancel());
    click_unit(unit::按钮1);
    let_panel_repaint();
    EXPECT_TRUE(import_button_visible()) << "the last file is not imported again";
    EXPECT_TRUE(panel().picture_bytes().empty());
}

TEST_F(ImportClear, AReadOnlyPictureImportsAndNoFileStaysOpen) {
    QString path = save_picture("ro.jpg", filled({40, 40}, Qt::green), "JPG");
    ::chmod(QFile::encodeName(path).constData(), 0444);
    import_file(path);
    EXPECT_FALSE(holds_open(path));
    // The middle of the panel lies inside the picture, which covers 294 to 333 across and 277 to
    // 316 down. JPEG is lossy, so the colour is checked by limits and not exactly.
    QColor shown = panel().screen().pixelColor(314, 297);
    EXPECT_LT(shown.red(), 20);
    EXPECT_GT(shown.green(), 230);
    click_unit(unit::按钮4);
    import_file(path);
    EXPECT_FALSE(panel().picture_bytes().empty()) << "the same file imports again";
    EXPECT_FALSE(holds_open(path));
}

}  // namespace
