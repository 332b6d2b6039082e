#include <png.h>

#include <gtest/gtest.h>

#include "test_pictures.h"

namespace rt::picture {
namespace {

// libpng's simplified reading API straight to 8-bit BGRA: the conversion rules kept.
QImage simplified_api_bgra(const std::vector<uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return {};
    QImage pixels(int(image.width), int(image.height), QImage::Format_ARGB32);
    image.format = PNG_FORMAT_BGRA;
    const bool read = png_image_finish_read(&image, nullptr, pixels.bits(), png_int_32(pixels.bytesPerLine()), nullptr);
    png_image_free(&image);
    return read ? pixels : QImage();
}

struct PngKind {
    const char* name;
    Alpha alpha;
};

// Files without alpha are read as three bytes a pixel, the others as four.
TEST(PngDecoder, EveryKindComesOutAsTheSimplifiedApiGivesIt) {
    const PngKind kinds[] = {{"png_rgb.png", Alpha::opaque},   {"png_palette.png", Alpha::opaque},
                             {"png_rgb16.png", Alpha::opaque}, {"png_grey.png", Alpha::opaque},
                             {"png_alpha.png", Alpha::blend}};
    for (const PngKind& kind : kinds) {
        const auto bytes = testing::fixture(kind.name);
        const auto picture = testing::decode_ok(bytes);
        ASSERT_TRUE(picture) << kind.name;
        EXPECT_EQ(picture->alpha, kind.alpha) << kind.name;
        EXPECT_EQ(testing::max_channel_difference(picture->pixels, simplified_api_bgra(bytes)), 0) << kind.name;
    }
    const auto rgb = testing::decode_ok(testing::fixture("png_rgb.png"));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(testing::max_channel_difference(rgb->pixels, testing::reference("colours.ppm")), 0);
}

TEST(PngDecoder, KeepsStraightAlpha) {
    const auto picture = testing::decode_ok(testing::fixture("png_alpha.png"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(37, 23));
    EXPECT_EQ(picture->alpha, Alpha::blend);
    const QImage& p = picture->pixels;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const bool left = x < 18, top = y < 11;
            if (top && left)
                EXPECT_EQ(qAlpha(p.pixel(x, y)), 0) << x << "," << y;
            else if (top)
                EXPECT_EQ(p.pixel(x, y), qRgba(0, 255, 0, 0x80)) << x << "," << y;
            else if (left)
                EXPECT_EQ(p.pixel(x, y), qRgba(0, 0, 255, 0xFF)) << x << "," << y;
            else
                EXPECT_EQ(p.pixel(x, y), qRgba(255, 255, 255, 0x40)) << x << "," << y;
        }
}

TEST(PngDecoder, BadHeaderChecksumIsDamaged) {
    auto bytes = testing::fixture("png_alpha.png");
    ASSERT_GT(bytes.size(), 20u);
    bytes[19] ^= 0x01;  // width's low byte, covered by the IHDR checksum
    EXPECT_EQ(testing::decode_error(bytes), DecodeError::damaged);
}

}  // namespace
}  // namespace rt::picture
