// Many imports and clears in one process leave no file open and use no more memory.
#include <QDir>
#include <QTemporaryDir>

#include "form_window.h"
#include "handlers.h"
#include "resident_memory.h"

using namespace form;

namespace {

int open_descriptors() {
    return QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size();
}

TEST_F(FormWindow, AThousandImportsAndClearsLeaveNoFileOpenAndMemoryFlat) {
    QTemporaryDir folder;
    // Noise, so that a leaked copy of the file's bytes would show.
    QImage image(600, 400, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 ^ y * 13, x * y, x + y * 3));
    QString path = folder.filePath("form.png");
    ASSERT_TRUE(image.save(path));
    auto cycle = [&] {
        when_modal(choose_file(path));
        on_import_clicked();
        let_panel_repaint();
        ASSERT_FALSE(panel().picture_bytes().empty());
        on_clear_clicked();
        let_panel_repaint();
    };
    for (int i = 0; i < 100; ++i)
        cycle();
    int descriptors = open_descriptors();
    long memory = resident_kib();
    for (int i = 0; i < 900; ++i)
        cycle();
    EXPECT_LE(open_descriptors(), descriptors);
    // The file dialog itself keeps a little per showing; a leaked picture would be hundreds of
    // megabytes.
    if (resident_memory_tells) {
        EXPECT_LT(resident_kib() - memory, 4 * 1024) << "kiB grown over 900 cycles";
    }
}

}  // namespace
