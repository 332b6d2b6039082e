// The panel's way of decoding, every format's pixels shrunk as they come (rows, or runs
// in any order for interlaced PNG and GIF and run-length BMP), gives to the bit what decoding
// the whole picture and then shrinking it gives: for every fixture file, at sizes that
// shrink by odd factors, and for hand-made run-length data that skips about.
#include <gtest/gtest.h>

#include "test_pictures.h"

namespace rt::picture {
namespace {

using testing::FileBuilder;

// Wider than every fixture, and shrinking by odd factors down to a few pixels.
const QRect clients[] = {QRect(0, 0, 629, 594), QRect(3, 2, 29, 17), QRect(0, 0, 13, 11),
                         QRect(0, 0, 3, 2)};

void expect_placed_as_whole_everywhere(const std::vector<uint8_t>& bytes) {
    for (const QRect& client : clients)
        for (const QColor background : {QColor(0xF0, 0xF0, 0xF0), QColor(0x12, 0x80, 0xFF)}) {
            SCOPED_TRACE(::testing::Message() << client.width() << "x" << client.height()
                                              << " over " << background.name().toStdString());
            testing::expect_placed_as_whole(bytes, client, background);
        }
}

TEST(AccumulatingPath, EveryFixtureFileAsDecodedWhole) {
    int pictures = 0;
    for (const std::string& name : testing::picture_fixture_names()) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = testing::fixture(name);
        pictures += !testing::decode_error(bytes).has_value();
        expect_placed_as_whole_everywhere(bytes);
    }
    EXPECT_GE(pictures, 40);
}

// A bottom-up run-length BMP with a grey palette of 16 entries.
std::vector<uint8_t> rle_bmp(int width, int height, bool four,
                             std::initializer_list<uint8_t> data) {
    const uint32_t offset = 14 + 40 + 16 * 4;
    FileBuilder b;
    b.raw({'B', 'M'}).u32(uint32_t(offset + data.size())).u32(0).u32(offset);
    b.u32(40).u32(uint32_t(width)).u32(uint32_t(height)).u16(1).u16(four ? 4 : 8);
    b.u32(four ? 2 : 1).u32(uint32_t(data.size())).u32(0).u32(0).u32(16).u32(0);
    for (int i = 0; i < 16; ++i)
        b.raw({uint8_t(16 * i), uint8_t(255 - 16 * i), uint8_t(8 * i), 0});
    b.raw(data);
    return b.data;
}

TEST(AccumulatingPath, RunLengthDataThatSkipsAbout) {
    const std::vector<uint8_t> cases[] = {
        // Runs, a literal, a move right and up, an end of line past the right edge, and
        // the end before the top: the skipped pixels stay black.
        rle_bmp(9, 7, false, {5, 3, 0,  3,  7, 8, 9, 0, 0, 2, 3, 1,  4, 11,
                              0, 0, 20, 12, 0, 0, 0, 2, 0, 2, 2, 15, 0, 1}),
        // The same in four bits: alternating runs, odd literals, moves past the top.
        rle_bmp(9, 7, true, {5,  0x3C, 0, 3, 0x78, 0x90, 0, 0,    0, 2, 3, 1,  4, 0xBE, 0, 0,
                             12, 0x12, 0, 2, 1,    9,    3, 0xFF, 0, 2, 0, 40, 2, 0x55, 0, 1}),
        // Only a move: every pixel black.
        rle_bmp(9, 7, false, {0, 2, 4, 3, 0, 1}),
    };
    for (const auto& bytes : cases) {
        ASSERT_TRUE(testing::decode_ok(bytes));
        expect_placed_as_whole_everywhere(bytes);
    }
}

}  // namespace
}  // namespace rt::picture
