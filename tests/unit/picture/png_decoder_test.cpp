#include <gtest/gtest.h>

#include "test_pictures.h"

namespace rt::picture {
namespace {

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
