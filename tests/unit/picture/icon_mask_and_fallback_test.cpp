// Icons as the platform draws them: the screen ANDed with the mask, then the colour XORed
// onto it; and an icon whose best image does not decode shows the next one that does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string_view>

#include "picture/decoder.h"
#include "test_pictures.h"

namespace rt::picture {
namespace {

using testing::FileBuilder;
using testing::icon_file;

const QColor face(0xF0, 0xF0, 0xF0);

// A 24-bit DIB image as an icon holds it: the header's height counts the AND mask too.
// Rows top to bottom; mask bits 1 where the screen shows through.
std::vector<uint8_t> dib_image(const std::vector<std::vector<QRgb>>& rows,
                               const std::vector<std::vector<bool>>& mask,
                               uint32_t compression = 0) {
    const int width = int(rows[0].size());
    const int height = int(rows.size());
    FileBuilder b;
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(2 * height)).u16(1).u16(24).u32(compression);
    b.fill(20, 0);
    for (int y = height - 1; y >= 0; --y) {
        for (const QRgb p : rows[std::size_t(y)])
            b.raw({uint8_t(qBlue(p)), uint8_t(qGreen(p)), uint8_t(qRed(p))});
        b.fill(std::size_t((4 - 3 * width % 4) % 4), 0);
    }
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> bits(std::size_t((width + 31) / 32 * 4), 0);
        for (int x = 0; x < width; ++x)
            if (mask[std::size_t(y)][std::size_t(x)])
                bits[std::size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        b.data.insert(b.data.end(), bits.begin(), bits.end());
    }
    return b.data;
}

QImage shown(const std::vector<uint8_t>& bytes, QSize size) {
    const auto placed = decode_placed(bytes, QRect(QPoint(0, 0), size), face);
    const auto* picture = std::get_if<PlacedPicture>(&placed);
    return picture ? picture->pixels : QImage();
}

TEST(IconMask, TheScreenIsAndedWithTheMaskThenTheColourXored) {
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), colour = qRgb(10, 200, 30);
    for (const uint16_t type : {1, 2}) {
        const auto image = dib_image({{white, black, colour}}, {{true, true, false}});
        const auto bytes = icon_file({image}, type);
        const auto picture = testing::decode_ok(bytes);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->alpha, Alpha::mask);
        const QImage screen = shown(bytes, {3, 1});
        ASSERT_EQ(screen.size(), QSize(3, 1));
        EXPECT_EQ(screen.pixel(0, 0), qRgb(0x0F, 0x0F, 0x0F));  // mask 1 over white: inverted
        EXPECT_EQ(screen.pixel(1, 0), face.rgb());              // mask 1 over black: the screen
        EXPECT_EQ(screen.pixel(2, 0), colour);                  // mask 0: the colour
        testing::expect_placed_as_whole(bytes, QRect(0, 0, 629, 594), face);
    }
}

TEST(IconMask, ShrunkTheSameWayAsWhole) {
    // 6 x 4 of inverting, transparent and coloured pixels, shrunk to odd sizes.
    std::vector<std::vector<QRgb>> rows(4, std::vector<QRgb>(6));
    std::vector<std::vector<bool>> mask(4, std::vector<bool>(6));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            rows[std::size_t(y)][std::size_t(x)] = qRgb(40 * x, 60 * y, 255 - 40 * x);
            mask[std::size_t(y)][std::size_t(x)] = (x + y) % 3 != 0;
        }
    const auto bytes = icon_file({dib_image(rows, mask)});
    for (const QRect client : {QRect(0, 0, 4, 3), QRect(1, 1, 5, 2), QRect(0, 0, 1, 1)})
        testing::expect_placed_as_whole(bytes, client, face);
}

std::vector<uint8_t> small_good_image() {
    const QRgb red = qRgb(255, 0, 0);
    return dib_image({{red, red, red}}, {{false, false, false}});
}

// A whole PNG file with one byte of its image data changed: libpng finds it damaged
// only after it has begun to hand over rows.
std::vector<uint8_t> png_damaged_in_its_data() {
    auto png = testing::fixture("png_rgb.png");
    const std::string_view idat = "IDAT";
    const auto at = std::search(png.begin(), png.end(), idat.begin(), idat.end());
    EXPECT_NE(at, png.end());
    *(at + 40) ^= 0x5A;
    return png;
}

TEST(IconFallback, TheNextBestImageThatDecodesIsShown) {
    const QRgb red = qRgb(255, 0, 0);
    auto cut_png = testing::fixture("png_rgb.png");
    cut_png.resize(cut_png.size() / 2);
    std::vector<std::vector<QRgb>> big(8, std::vector<QRgb>(8, qRgb(0, 0, 255)));
    std::vector<std::vector<bool>> no_mask(8, std::vector<bool>(8, false));
    const std::vector<uint8_t> broken_best[] = {
        png_damaged_in_its_data(), cut_png,
        dib_image(big, no_mask, 1),  // run-length colours: not in icons
    };
    for (const auto& broken : broken_best) {
        for (const auto& bytes : {icon_file({broken, small_good_image()}),
                                  icon_file({small_good_image(), broken}, 2)}) {
            const auto picture = testing::decode_ok(bytes);
            ASSERT_TRUE(picture);
            EXPECT_EQ(picture->size, QSize(3, 1));
            EXPECT_EQ(picture->pixels.pixel(1, 0), red);
            EXPECT_EQ(shown(bytes, {629, 594}), shown(icon_file({small_good_image()}), {629, 594}));
            testing::expect_placed_as_whole(bytes, QRect(0, 0, 629, 594), face);
        }
    }
}

TEST(IconFallback, ThousandsOfBrokenPngImagesAreNotAllTried) {
    // Each entry names the same damaged PNG; the good image is the last tried.
    const auto broken = png_damaged_in_its_data();
    std::vector<std::vector<uint8_t>> images(60000, broken);
    images.push_back(small_good_image());
    const auto start = std::chrono::steady_clock::now();
    const auto picture = testing::decode_ok(icon_file(images));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(3, 1));
    // 4096 of them are tried, a few tenths of a second; all would take some seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(IconFallback, AnEntryOutsideTheFileIsPassedOver) {
    auto bytes = icon_file({small_good_image(), small_good_image()});
    testing::patch32(bytes, 6 + 12, 0x100000);  // the first entry's offset
    const auto picture = testing::decode_ok(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(3, 1));
}

TEST(IconFallback, WhenNoneDecodesTheBestOnesReasonIsGiven) {
    std::vector<std::vector<QRgb>> one(1, std::vector<QRgb>(1));
    std::vector<std::vector<bool>> mask(1, std::vector<bool>(1));
    const auto bytes = icon_file({dib_image(one, mask, 1), png_damaged_in_its_data()});
    EXPECT_EQ(testing::decode_error(bytes), DecodeError::damaged);
    testing::expect_placed_as_whole(bytes, QRect(0, 0, 629, 594), face);
}

}  // namespace
}  // namespace rt::picture
