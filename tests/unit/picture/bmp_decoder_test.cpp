/*
 * Decodes BMP files and compares the pixels with known colours. Fixture files are held against
 * reference pictures, whose own colours are checked first; small files built byte by byte cover
 * layouts where each pixel can be worked out by hand. The table at the end overwrites single
 * header fields and names the error each must give.
 */
#include <gtest/gtest.h>

#include "field_damage.h"
#include "test_pictures.h"

namespace rt::picture {
namespace {

using testing::FieldDamageTest;
using testing::FileBuilder;

// The fixture tests trust these pictures, so a wrong reference has to show up here. The sampled
// points lie near the middle of each quarter of the 37 x 23 picture, away from the borders between
// colours.
TEST(ReferencePatterns, HoldTheirColours) {
    for (const char* name : {"quads.ppm", "colours.ppm"}) {
        const QImage image = testing::reference(name);
        ASSERT_EQ(image.size(), QSize(37, 23)) << name;
        EXPECT_EQ(image.pixel(9, 5), qRgb(255, 0, 0)) << name;
        EXPECT_EQ(image.pixel(27, 5), qRgb(0, 255, 0)) << name;
        EXPECT_EQ(image.pixel(9, 16), qRgb(0, 0, 255)) << name;
        EXPECT_EQ(image.pixel(27, 16), qRgb(255, 255, 255)) << name;
    }
    const QImage mono = testing::reference("mono.ppm");
    EXPECT_EQ(mono.pixel(9, 5), qRgb(0, 0, 0));
    EXPECT_EQ(mono.pixel(27, 5), qRgb(255, 255, 255));
    EXPECT_EQ(mono.pixel(27, 16), qRgb(0, 0, 0));
}

struct BmpFixture {
    const char* file;
    const char* reference;
    int tolerance;  // 16-bit pixels keep 5 or 6 bits of each channel
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a failing
// parameter instead of the struct's raw bytes.
void PrintTo(const BmpFixture& c, std::ostream* out) { *out << c.file; }

const BmpFixture bmp_fixtures[] = {
    {"bmp1.bmp", "mono.ppm", 0},
    {"bmp4.bmp", "quads.ppm", 0},
    {"bmp4_core.bmp", "quads.ppm", 0},
    {"bmp8.bmp", "colours.ppm", 0},
    {"bmp8_full_palette.bmp", "colours.ppm", 0},
    {"bmp8_rle.bmp", "colours.ppm", 0},
    {"bmp16_565.bmp", "colours.ppm", 8},
    {"bmp16_555.bmp", "colours.ppm", 8},
    {"bmp24.bmp", "colours.ppm", 0},
    {"bmp24_core.bmp", "colours.ppm", 0},
    {"bmp24_v5.bmp", "colours.ppm", 0},
    // Written from a picture whose blue quarter has alpha 0x80: the alpha byte is ignored.
    {"bmp32.bmp", "quads.ppm", 0},
    {"bmp32_v5.bmp", "quads.ppm", 0},
};

class BmpFixtureTest : public ::testing::TestWithParam<BmpFixture> {};

// The size is checked before the pixels are compared, and each file must report itself opaque, the
// 32-bit ones included. A tolerance of 0 demands exact colours; 8 allows for the step between
// neighbouring 5-bit levels.
TEST_P(BmpFixtureTest, DecodesToTheReference) {
    const auto& c = GetParam();
    const auto picture = testing::decode_ok(testing::fixture(c.file));
    ASSERT_TRUE(picture);
    const QImage expected = testing::reference(c.reference);
    EXPECT_EQ(picture->size, expected.size());
    EXPECT_EQ(picture->alpha, Alpha::opaque);
    EXPECT_LE(testing::max_channel_difference(picture->pixels, expected), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Files, BmpFixtureTest, ::testing::ValuesIn(bmp_fixtures));

// A 40-byte info header; the palette (if any) follows it.
FileBuilder bmp_header(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                       uint32_t colours_used, uint32_t bits_offset, uint32_t file_size) {
    // Callers must pass an offset and a file size that match what they append: 54 header bytes,
    // then masks, palette and pixels. The run-length tests pass 0 as the file size and still
    // expect a picture, so the decoder must not depend on that field there.
    FileBuilder b;
    b.raw({'B', 'M'}).u32(file_size).u32(0).u32(bits_offset);
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(bits).u32(compression);
    b.u32(0).u32(0).u32(0).u32(colours_used).u32(0);
    return b;
}

// Compression 0 carries no masks, so red is bits 10 to 14, green 5 to 9 and blue 0 to 4. Two
// pixels make 4 bytes, so the rows need no padding and the file is 54 + 8 = 62 bytes.
TEST(BmpDecoder, SixteenBitsWithoutMasksAre555) {
    FileBuilder b = bmp_header(2, 2, 16, 0, 0, 54, 62);
    b.u16(0x001F).u16(0x7FFF);  // bottom row: blue, white
    b.u16(0x7C00).u16(0x03E0);  // top row: red, green
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture->pixels.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture->pixels.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(picture->pixels.pixel(1, 1), qRgb(255, 255, 255));
}

TEST(BmpDecoder, MasksAfterAnInfoHeader) {
    // 4-4-4 masks, as no writer here makes them.
    FileBuilder b = bmp_header(2, 1, 16, 3, 0, 66, 70);
    b.u32(0x0F00).u32(0x00F0).u32(0x000F);
    // Four bits widen to eight by multiplying by 17: 0x0F80 has red 15, green 8 and blue 0, giving
    // 255, 136, 0, and 0x001F has green 1 and blue 15, giving 0, 17, 255.
    b.u16(0x0F80).u16(0x001F);
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels.pixel(0, 0), qRgb(255, 136, 0));
    EXPECT_EQ(picture->pixels.pixel(1, 0), qRgb(0, 17, 255));
}

// The rows are stored from the top when the height is negative, yet the reported size stays
// positive. Each row is 6 bytes of pixels and 2 of padding, so the file ends at 54 + 16 = 70.
TEST(BmpDecoder, NegativeHeightIsTopDown) {
    FileBuilder b = bmp_header(2, -2, 24, 0, 0, 54, 70);
    b.raw({0, 0, 255, 0, 255, 0}).u16(0);      // first row: red, green
    b.raw({255, 0, 0, 255, 255, 255}).u16(0);  // second row: blue, white
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->size, QSize(2, 2));
    EXPECT_EQ(picture->pixels.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture->pixels.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(picture->pixels.pixel(0, 1), qRgb(0, 0, 255));
}

// The palette ends at 54 + 8 = 62, but the pixels start at 66. Reading on from the palette would
// take the junk 9s as indexes, which two entries cannot satisfy. The row itself is indexes 1 and
// 0, then two padding bytes.
TEST(BmpDecoder, ShortPaletteAndPixelsWhereTheOffsetSays) {
    // Two palette entries, then four junk bytes the offset skips.
    FileBuilder b = bmp_header(2, 1, 8, 0, 2, 66, 70);
    b.raw({255, 0, 0, 0, 0, 0, 255, 0});  // blue, red
    b.raw({9, 9, 9, 9});
    b.raw({1, 0, 0, 0});
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture->pixels.pixel(1, 0), qRgb(0, 0, 255));
}

TEST(BmpDecoder, Rle4RunsLiteralsAndSkips) {
    // 6 x 3; palette 1 red, 2 green, 3 blue; skipped pixels stay black.
    FileBuilder b = bmp_header(6, 3, 4, 2, 4, 70, 0);
    b.raw({0, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0});
    b.raw({0x05, 0x12, 0x00, 0x00});              // bottom row: run of 5 alternating 1, 2
    // A count of 0 followed by 3 or more starts a literal. Five 4-bit pixels fill three bytes, the
    // last half unused, and the extra 0x00 keeps the next code at an even position.
    b.raw({0x00, 0x05, 0x12, 0x31, 0x20, 0x00});  // literal 1 2 3 1 2, padded to even
    b.raw({0x00, 0x00});
    b.raw({0x00, 0x02, 0x03, 0x00, 0x02, 0x33});  // top row: skip 3, then 3 3
    b.raw({0x00, 0x01});
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    const QRgb k = qRgb(0, 0, 0), r = qRgb(255, 0, 0), g = qRgb(0, 255, 0), bl = qRgb(0, 0, 255);
    const QRgb expected[3][6] = {{k, k, k, bl, bl, k}, {r, g, bl, r, g, k}, {r, g, r, g, r, k}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(picture->pixels.pixel(x, y), expected[y][x]) << x << "," << y;
}

// The skip code 0, 2 moves right 1 and up 2, from the bottom-left start to (1, 0) in the decoded
// picture, where a run of one pixel takes entry 5. The offset 78 is 54 plus six palette entries of
// 4 bytes.
TEST(BmpDecoder, Rle8SkipsUpward) {
    FileBuilder b = bmp_header(3, 3, 8, 1, 6, 78, 0);
    b.fill(20, 0).raw({0, 255, 255, 0});  // entry 5: yellow
    b.raw({0x00, 0x02, 0x01, 0x02, 0x01, 0x05, 0x00, 0x01});
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels.pixel(1, 0), qRgb(255, 255, 0));
    EXPECT_EQ(picture->pixels.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(picture->pixels.pixel(1, 2), qRgb(0, 0, 0));
}

// The run fills all three pixels and the line is ended, so only the end-of-bitmap code 0, 1 is
// absent. A full picture is not enough without it.
TEST(BmpDecoder, RleWithoutEndOfBitmapIsTruncated) {
    FileBuilder b = bmp_header(3, 1, 8, 1, 1, 58, 0);
    b.raw({0, 0, 255, 0});
    b.raw({0x03, 0x00, 0x00, 0x00});
    EXPECT_EQ(testing::decode_error(b.data), DecodeError::truncated);
}

// Positions count from the start of the file: 10 is the pixel offset, 14 the header size, 18 and
// 22 width and height, 26 planes, 28 bits per pixel, 30 compression, 46 colours used and 54 the
// first mask. The fixtures are 23 rows high, so a height of 24 asks for one row more than is
// there. 0xF0F0 fails for its two separate groups of ones, 0x1F0000 for lying wholly above bit 15.
const testing::FieldDamage bmp_damages[] = {
    {"offset_past_end", "bmp24.bmp", 10, 0x10000, 4, DecodeError::truncated},
    {"offset_inside_header", "bmp24.bmp", 10, 20, 4, DecodeError::damaged},
    {"header_size_20", "bmp24.bmp", 14, 20, 4, DecodeError::unsupported},
    {"width_0", "bmp24.bmp", 18, 0, 4, DecodeError::damaged},
    {"width_negative", "bmp24.bmp", 18, 0xFFFFFFF0, 4, DecodeError::damaged},
    {"height_0", "bmp24.bmp", 22, 0, 4, DecodeError::damaged},
    {"planes_0", "bmp24.bmp", 26, 0, 2, DecodeError::damaged},
    {"bit_count_7", "bmp24.bmp", 28, 7, 2, DecodeError::unsupported},
    {"compression_9", "bmp24.bmp", 30, 9, 4, DecodeError::unsupported},
    {"rle8_of_24_bits", "bmp24.bmp", 30, 1, 4, DecodeError::damaged},
    {"rows_past_end", "bmp24.bmp", 22, 24, 4, DecodeError::truncated},
    {"palette_of_300", "bmp8.bmp", 46, 300, 4, DecodeError::damaged},
    {"rle_top_down", "bmp8_rle.bmp", 22, uint32_t(-23), 4, DecodeError::damaged},
    {"rle8_of_4_bits", "bmp8_rle.bmp", 28, 4, 2, DecodeError::damaged},
    {"mask_with_a_gap", "bmp16_565.bmp", 54, 0xF0F0, 4, DecodeError::damaged},
    {"mask_past_16_bits", "bmp16_565.bmp", 54, 0x1F0000, 4, DecodeError::damaged},
};

// Only the table is supplied here; the test body is defined once in field_damage_test.cpp, which
// has to be linked in for these cases to run.
INSTANTIATE_TEST_SUITE_P(Bmp, FieldDamageTest, ::testing::ValuesIn(bmp_damages),
                         testing::damage_name);

}  // namespace
}  // namespace rt::picture
