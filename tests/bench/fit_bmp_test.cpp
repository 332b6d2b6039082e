// fit-bmp writes what a save right after an import writes: the picture placed on the
// panel's button-face background, as a 629 × 594 24-bit BMP.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "knocking_fifo.h"

namespace {

constexpr QRgb button_face = qRgb(0xF0, 0xF0, 0xF0);
constexpr int panel_width = 629;
constexpr int panel_height = 594;

// Gives -1 when the tool can't be run, crashes or takes longer than 20 seconds. The tests expect
// 0, 1 or 2, so a hang or a crash fails as a wrong exit code.
int run_fit_bmp(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral(FIT_BMP), arguments);
    if (!tool.waitForFinished(20000) || tool.exitStatus() != QProcess::NormalExit)
        return -1;
    return tool.exitCode();
}

QImage filled(QSize size, QRgb colour) {
    // QImage's == compares the pixel format too, so expected pictures use the format that the
    // written file is converted to.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The panel as it should come out: the button face with the shown pixels over it.
QImage panel_with(const QImage& shown, QPoint at) {
    // There is no clipping: the shown picture has to fit on the panel at the given point.
    QImage panel = filled({panel_width, panel_height}, button_face);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            panel.setPixel(at.x() + x, at.y() + y, shown.pixel(x, y));
    return panel;
}

// Smaller than the panel: centred, not scaled.
QImage three_colours() {
    // Green sits in the top row and blue in the bottom right corner, so a picture that came out
    // flipped, mirrored or with swapped colour channels would not compare equal.
    QImage p = filled({3, 2}, qRgb(200, 10, 10));
    p.setPixel(1, 0, qRgb(10, 200, 10));
    p.setPixel(2, 1, qRgb(10, 10, 200));
    return p;
}

// One picture to convert: the file name and the format it is saved in, and functions that build
// the input and the panel expected from it.
struct FitCase {
    const char* name;
    const char* format;
    std::function<QImage()> picture;
    std::function<QImage()> expected;
};

TEST(FitBmp, WritesThePanelAsASaveAfterTheImportWould) {
    const FitCase cases[] = {
        {"small.bmp", "BMP", three_colours,
         [] {
             // Centred: (629 - 3) / 2 = 313 and (594 - 2) / 2 = 296.
             return panel_with(three_colours(), {313, 296});
         }},
        // Twice the panel's size: halved, it covers the panel; each half keeps its colour.
        {"large.png", "PNG",
         [] {
             QImage p = filled({2 * panel_width, 2 * panel_height}, qRgb(30, 60, 90));
             // The colour changes at source row 594, an even number, so halving pairs rows 592 and
             // 593, then 594 and 595, and no row of the result mixes the two colours.
             for (int y = panel_height; y < 2 * panel_height; ++y)
                 for (int x = 0; x < 2 * panel_width; ++x)
                     p.setPixel(x, y, qRgb(250, 128, 4));
             return p;
         },
         [] {
             QImage p = filled({panel_width, panel_height}, qRgb(30, 60, 90));
             // Source rows 594 to 1187 end up as rows 297 to 593.
             for (int y = panel_height / 2; y < panel_height; ++y)
                 for (int x = 0; x < panel_width; ++x)
                     p.setPixel(x, y, qRgb(250, 128, 4));
             return p;
         }},
        // A transparent pixel of a PNG shows the background colour.
        {"alpha.png", "PNG",
         [] {
             QImage p(2, 1, QImage::Format_ARGB32);
             // Red with alpha 0: if the alpha were ignored, this pixel would come out red and not
             // as button face.
             p.setPixel(0, 0, qRgba(255, 0, 0, 0));
             p.setPixel(1, 0, qRgba(0, 0, 255, 255));
             return p;
         },
         [] {
             QImage p = filled({2, 1}, button_face);
             p.setPixel(1, 0, qRgb(0, 0, 255));
             // Halves are rounded down: (629 - 2) / 2 gives 313 and (594 - 1) / 2 gives 296.
             return panel_with(p, {313, 296});
         }},
    };
    QTemporaryDir dir;
    for (const FitCase& c : cases) {
        const QString in = dir.filePath(c.name);
        const QString out = dir.filePath(QStringLiteral("out.bmp"));
        ASSERT_TRUE(c.picture().save(in, c.format)) << c.name;
        EXPECT_EQ(run_fit_bmp({in, out}), 0) << c.name;
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray bytes = file.readAll();
        file.close();
        // BMP rows are padded to a multiple of 4 bytes: 629 * 3 = 1887 becomes 1888. With the 54
        // bytes of headers, the file is 54 + 1888 * 594 = 1121526 bytes long.
        const int row_bytes = (panel_width * 3 + 3) / 4 * 4;
        EXPECT_EQ(bytes.size(), 54 + row_bytes * panel_height) << c.name;
        // Stops the test before the read at offset 28 if the file is too short.
        ASSERT_GE(bytes.size(), 30);
        EXPECT_EQ(bytes[28], 24) << c.name << ": bits per pixel";
        const QImage written = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(written, c.expected()) << c.name;
        // The cases share one output path, so a file left here could pass for the result of the
        // next case.
        QFile::remove(out);
    }
}

// Each of these inputs has to end in exit code 1, not a crash or a hang, and leave no output file
// behind.
TEST(FitBmp, NoPictureWritesNothing) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("text.bmp"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The name ends in .bmp but the content is no BMP, so the extension alone must not be enough.
    file.write("not a picture at all");
    file.close();
    // A small BMP that a hole makes 2 GiB long: longer than any picture file, so not read.
    const QString sparse = dir.filePath(QStringLiteral("sparse.bmp"));
    // Starts as a valid BMP, so that its length is the only thing wrong with it.
    ASSERT_TRUE(three_colours().save(sparse, "BMP"));
    // 2^31 - 1 bytes; the shift is done in 64 bits because it would overflow an int.
    ASSERT_TRUE(QFile::resize(sparse, (qint64(1) << 31) - 1));
    KnockingFifo fifo(dir.filePath(QStringLiteral("fifo.bmp")).toStdString());
    ASSERT_TRUE(fifo.made());
    const QString out = dir.filePath(QStringLiteral("out.bmp"));
    for (const QString& in : {text, dir.filePath(QStringLiteral("missing.png")), sparse,
                              QString::fromStdString(fifo.path()), dir.path()}) {
        // A tool that blocked on the FIFO would hit the time limit and give -1 here.
        EXPECT_EQ(run_fit_bmp({in, out}), 1) << in.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << in.toStdString();
    }
}

// The tool takes exactly an input and an output path; none, one or three arguments give 2, which
// sets a wrong call apart from an unreadable picture.
TEST(FitBmp, UsageErrorsExitWithTwo) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"in.png"}, QStringList{"a", "b", "c"}})
        EXPECT_EQ(run_fit_bmp(arguments), 2) << arguments.join(' ').toStdString();
}

}  // namespace
