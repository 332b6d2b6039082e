/*
 * Checks the PCX decoder in three ways: fixture files must match reference pictures exactly, a
 * small file built byte by byte pins down how runs are read, and damaged fixtures must end in a
 * stated error. The header built here also shows the layout that the damage offsets index into.
 */
#include <gtest/gtest.h>

#include "field_damage.h"
#include "test_pictures.h"

namespace rt::picture {
namespace {

using testing::FieldDamageTest;
using testing::FileBuilder;

struct PcxFixture {
    const char* file;
    const char* reference;
};

void PrintTo(const PcxFixture& c, std::ostream* out) { *out << c.file; }

const PcxFixture pcx_fixtures[] = {
    {"pcx8.pcx", "colours.ppm"},
    {"pcx8_window.pcx", "colours.ppm"},  // window from (3, 2)
    {"pcx24.pcx", "colours.ppm"},
    {"pcx1.pcx", "mono.ppm"},
};

class PcxFixtureTest : public ::testing::TestWithParam<PcxFixture> {};

TEST_P(PcxFixtureTest, DecodesToTheReference) {
    const auto picture = testing::decode_ok(testing::fixture(GetParam().file));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->alpha, Alpha::opaque);
    EXPECT_EQ(
        testing::max_channel_difference(picture->pixels, testing::reference(GetParam().reference)),
        0);
}

INSTANTIATE_TEST_SUITE_P(Files, PcxFixtureTest, ::testing::ValuesIn(pcx_fixtures));

// Lays out the 128 header bytes in file order. Both window ends are inclusive, so x from 10 to 12
// is 3 pixels wide.
FileBuilder pcx_header(uint8_t version, uint8_t bits, uint16_t x_min, uint16_t y_min,
                       uint16_t x_max, uint16_t y_max, uint8_t planes, uint16_t bytes_per_line) {
    FileBuilder b;
    b.u8(0x0A).u8(version).u8(1).u8(bits).u16(x_min).u16(y_min).u16(x_max).u16(y_max);
    b.u16(72).u16(72).fill(48, 0).u8(0).u8(planes).u16(bytes_per_line).u16(1).fill(58, 0);
    return b;
}

TEST(PcxDecoder, RunsCrossRowsAndPaddingIsDropped) {
    // 3 x 2 with 4 bytes a row: one run of 8 fills both rows.
    FileBuilder b = pcx_header(5, 8, 10, 20, 12, 21, 1, 4);
    // The top two bits mark a run and the low six give its length: 0xC8 is 8 times the value 7.
    b.raw({0xC8, 0x07});
    b.u8(0x0C).fill(3 * 7, 0).raw({10, 20, 30}).fill(3 * 248, 0);
    const auto picture = testing::decode_ok(b.data);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->size, QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture->pixels.pixel(x, y), qRgb(10, 20, 30));
}

// Each row overwrites two bytes at an offset. At 64, 0x0200 stored low byte first keeps byte 64 at
// 0 and sets the plane count in byte 65 to 2.
const testing::FieldDamage pcx_damages[] = {
    {"x_max_below_x_min", "pcx8_window.pcx", 8, 2, 2, DecodeError::damaged},
    {"y_max_below_y_min", "pcx8_window.pcx", 10, 1, 2, DecodeError::damaged},
    {"rows_too_short", "pcx8.pcx", 66, 36, 2, DecodeError::damaged},
    {"two_planes", "pcx8.pcx", 64, 0x0200, 2, DecodeError::unsupported},
    {"taller_than_the_data", "pcx24.pcx", 10, 2000, 2, DecodeError::truncated},
};

INSTANTIATE_TEST_SUITE_P(Pcx, FieldDamageTest, ::testing::ValuesIn(pcx_damages),
                         testing::damage_name);

TEST(PcxDecoder, MissingPaletteMarkerIsDamaged) {
    auto bytes = testing::fixture("pcx8.pcx");
    ASSERT_GT(bytes.size(), 769u);
    // The marker stands before 256 palette entries of 3 bytes, so 769 bytes from the end.
    bytes[bytes.size() - 769] = 0x0B;
    EXPECT_EQ(testing::decode_error(bytes), DecodeError::damaged);
}

}  // namespace
}  // namespace rt::picture
