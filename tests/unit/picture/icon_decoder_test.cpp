#include <gtest/gtest.h>

#include "field_damage.h"
#include "test_pictures.h"

namespace rt::picture {
namespace {

using testing::FieldDamageTest;
using testing::FileBuilder;

// Red | green over transparent | white, or with red and green swapped.
QRgb icon_pixel(int x, int y, int size, bool swapped) {
    const bool left = x < size / 2, top = y < size / 2;
    if (top)
        return left != swapped ? qRgb(255, 0, 0) : qRgb(0, 255, 0);
    return left ? qRgba(0, 0, 0, 0) : qRgb(255, 255, 255);
}

struct IconFixture {
    const char* file;
    int size;      // of the image that should be chosen
    bool swapped;  // the second pattern
    Alpha alpha;   // an AND mask, or alpha of its own (PNG, 32 bits)
};

void PrintTo(const IconFixture& c, std::ostream* out) { *out << c.file; }

const IconFixture icon_fixtures[] = {
    // 16 8-bit, 24 24-bit, 32 32-bit, 48 PNG: the PNG
    {"icon_mixed.ico", 48, false, Alpha::composite},
    {"icon_8bit.ico", 16, false, Alpha::mask},        // AND mask
    {"icon_32bit.ico", 32, false, Alpha::composite},  // alpha channel
    // 32 x 32 8-bit, then 32 x 32 32-bit: the deeper
    {"icon_same_size.ico", 32, true, Alpha::composite},
    {"cursor.cur", 32, false, Alpha::mask},  // 4-bit cursor with its mask
};

class IconFixtureTest : public ::testing::TestWithParam<IconFixture> {};

TEST_P(IconFixtureTest, ChoosesLargestThenDeepest) {
    const auto& c = GetParam();
    const auto picture = testing::decode_ok(testing::fixture(c.file));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size, QSize(c.size, c.size));
    EXPECT_EQ(picture->alpha, c.alpha);
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x) {
            const QRgb expected = icon_pixel(x, y, c.size, c.swapped);
            const QRgb actual = picture->pixels.pixel(x, y);
            if (qAlpha(expected) == 0)
                EXPECT_EQ(qAlpha(actual), 0) << x << "," << y;
            else
                EXPECT_EQ(actual, expected) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Files, IconFixtureTest, ::testing::ValuesIn(icon_fixtures));

TEST(IconDecoder, ThirtyTwoBitsWithoutAlphaUseTheMask) {
    FileBuilder b;
    b.u16(0).u16(1).u16(1);
    b.raw({2, 2, 0, 0}).u16(1).u16(32).u32(64).u32(22);
    b.u32(40).u32(2).u32(4).u16(1).u16(32).u32(0).fill(20, 0);
    b.raw({255, 0, 0, 0, 255, 255, 255, 0});  // bottom row: blue, white, alpha bytes 0
    b.raw({0, 0, 255, 0, 0, 255, 0, 0});      // top row: red, green
    b.raw({0x40, 0, 0, 0});                   // mask, bottom row: white masked
    b.raw({0x80, 0, 0, 0});                   // top row: red masked
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(qAlpha(picture->pixels.pixel(0, 0)), 0);
    EXPECT_EQ(picture->pixels.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture->pixels.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(qAlpha(picture->pixels.pixel(1, 1)), 0);
}

// Directory entries start at 6 (size at +8, offset at +12); a single entry's DIB at 22.
const testing::FieldDamage icon_damages[] = {
    {"offset_past_end", "icon_8bit.ico", 18, 0x100000, 4, DecodeError::truncated},
    {"offset_inside_directory", "icon_8bit.ico", 18, 6, 4, DecodeError::damaged},
    {"size_0", "icon_8bit.ico", 14, 0, 4, DecodeError::damaged},
    {"size_past_end", "icon_8bit.ico", 14, 0x100000, 4, DecodeError::truncated},
    {"odd_dib_height", "icon_8bit.ico", 22 + 8, 31, 4, DecodeError::damaged},
    {"rle_dib", "icon_8bit.ico", 22 + 16, 1, 4, DecodeError::unsupported},
    {"mask_past_end", "icon_8bit.ico", 22 + 8, 64, 4, DecodeError::truncated},
};

INSTANTIATE_TEST_SUITE_P(Icon, FieldDamageTest, ::testing::ValuesIn(icon_damages),
                         testing::damage_name);

}  // namespace
}  // namespace rt::picture
