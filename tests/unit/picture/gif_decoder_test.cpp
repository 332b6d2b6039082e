/*
 * Checks GIF decoding against fixtures and against files made in memory with giflib's encoder. The
 * encoder hands its output to write_to_vector, which collects it in a byte vector for the decoder.
 * The made files vary the frame's place, its interlacing and its colour map, and expected pictures
 * are worked out from the same index formula.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

#include "test_pictures.h"

namespace rt::picture {
namespace {

TEST(GifDecoder, FirstFrameOnTheScreenWithTransparency) {
    // Interlaced; the 37 x 23 frame lies at (5, 3) on a 50 x 40 screen; blue is transparent.
    const auto picture = testing::decode_ok(testing::fixture("gif_transparent.gif"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(50, 40));
    EXPECT_EQ(picture->alpha, Alpha::composite);
    const QImage quads = testing::reference("quads.ppm");
    // The expected picture has the size of the screen, not of the frame, and starts out
    // transparent, so the border around the frame is compared as well. Blue pixels become zero in
    // all channels, alpha included.
    QImage expected(50, 40, QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const QRgb p = quads.pixel(x, y);
            expected.setPixel(x + 5, y + 3, p == qRgb(0, 0, 255) ? qRgba(0, 0, 0, 0) : p);
        }
    EXPECT_EQ(testing::max_channel_difference(picture->pixels, expected), 0);
}

TEST(GifDecoder, Gif87a) {
    const auto bytes = testing::fixture("gif87a.gif");
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
    const auto picture = testing::decode_ok(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(testing::max_channel_difference(picture->pixels, testing::reference("quads.ppm")), 0);
}

// UserData is the vector's address given to EGifOpen, so the vector must outlive the encoder.
// Returning the full length tells giflib that the write succeeded.
int write_to_vector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

TEST(GifDecoder, LocalColourMapWithoutAGlobalOne) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write_to_vector, &error);
    ASSERT_NE(gif, nullptr);
    const GifColorType colours[4] = {{10, 20, 30}, {200, 0, 0}, {0, 0, 200}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // The null map leaves the file without global colours, so the decoder can find them only in
    // the map that goes with the image below.
    EXPECT_EQ(EGifPutScreenDesc(gif, 3, 2, 2, 0, nullptr), GIF_OK);
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, 3, 2, false, map), GIF_OK);
    GifPixelType rows[2][3] = {{0, 1, 2}, {3, 2, 1}};
    for (auto& row : rows)
        EXPECT_EQ(EGifPutLine(gif, row, 3), GIF_OK);
    // Closing writes the end of the file, so the bytes are complete only after this call. The map
    // made above is still the test's own to free.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);

    const auto picture = testing::decode_ok(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(picture->pixels.pixel(1, 0), qRgb(200, 0, 0));
    EXPECT_EQ(picture->pixels.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(picture->pixels.pixel(2, 1), qRgb(200, 0, 0));
}

// A frame of colours (x + 2y) % 4 at its place on a screen, through giflib's encoder.
std::vector<uint8_t> frame_on_screen(QSize screen, QRect frame, bool interlaced) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write_to_vector, &error);
    const GifColorType colours[4] = {{10, 20, 30}, {200, 0, 0}, {0, 0, 200}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifPutScreenDesc(gif, screen.width(), screen.height(), 2, 0, map);
    EGifPutImageDesc(gif, frame.x(), frame.y(), frame.width(), frame.height(), interlaced, nullptr);
    // An interlaced frame's lines are written in the order of its four passes.
    std::vector<int> rows;
    // The encoder stores lines in the order it is given them, so the passes must be laid out here.
    // For a height of 9 the interlaced order is 0, 8, 4, 2, 6, 1, 3, 5, 7.
    if (!interlaced)
        for (int y = 0; y < frame.height(); ++y)
            rows.push_back(y);
    else
        for (const auto& [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < frame.height(); y += step)
                rows.push_back(y);
    for (const int y : rows) {
        std::vector<GifPixelType> line(std::size_t(frame.width()));
        // The colour depends on the row's place in the picture, not on when it is written, so the
        // interlaced and plain files must decode alike. The remainder keeps indexes within the
        // map's four colours.
        for (int x = 0; x < frame.width(); ++x)
            line[std::size_t(x)] = GifPixelType((x + 2 * y) % 4);
        EGifPutLine(gif, line.data(), frame.width());
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

// Parts of a frame outside the screen must be dropped without shifting the rest. On the 6 x 5
// screen the frame at (4, 3) loses its column at x 6 and its row at y 5, and the 9-row frame loses
// its last four rows.
TEST(GifDecoder, TheFrameLiesAtItsPlaceAndTheRestIsTransparent) {
    const QRgb colours[4] = {qRgb(10, 20, 30), qRgb(200, 0, 0), qRgb(0, 0, 200),
                             qRgb(255, 255, 255)};
    const QSize screen(6, 5);
    // Inside the screen, and over its right and bottom edges; each in order and interlaced.
    for (const QRect frame : {QRect(2, 1, 3, 2), QRect(4, 3, 3, 3), QRect(0, 0, 6, 9)})
        for (const bool interlaced : {false, true}) {
            const auto picture = testing::decode_ok(frame_on_screen(screen, frame, interlaced));
            ASSERT_TRUE(picture);
            QImage expected(screen, QImage::Format_ARGB32);
            expected.fill(Qt::transparent);
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    if (expected.rect().contains(frame.x() + x, frame.y() + y))
                        expected.setPixel(frame.x() + x, frame.y() + y, colours[(x + 2 * y) % 4]);
            EXPECT_EQ(testing::max_channel_difference(picture->pixels, expected), 0)
                << frame.x() << "," << frame.y() << (interlaced ? " interlaced" : "");
        }
}

TEST(GifDecoder, ShrunkAsItComesAsWhole) {
    // Interlaced frames go to the shrink as runs in the order of their passes.
    const QSize screen(23, 19);
    // The second frame reaches past the screen's right and bottom edges. The clients cover
    // shrinking by different amounts across and down, and one, 50 x 40, that is larger than the
    // screen.
    for (const QRect frame : {QRect(2, 1, 13, 12), QRect(9, 7, 20, 20), QRect(0, 0, 23, 19)})
        for (const bool interlaced : {false, true})
            for (const QRect client : {QRect(0, 0, 7, 6), QRect(0, 0, 16, 3), QRect(0, 0, 50, 40)})
                testing::expect_placed_as_whole(frame_on_screen(screen, frame, interlaced), client,
                                                QColor(0xF0, 0xF0, 0xF0));
}

TEST(GifDecoder, EmptyScreenIsDamaged) {
    auto bytes = testing::fixture("gif87a.gif");
    // The screen width follows the six signature bytes, so only the width becomes 0 while the
    // height stays as it was.
    testing::patch16(bytes, 6, 0);
    EXPECT_EQ(testing::decode_error(bytes), DecodeError::damaged);
}

}  // namespace
}  // namespace rt::picture
