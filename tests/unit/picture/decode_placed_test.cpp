// Decoding straight to the placed size, row by row where the format allows, gives what
// decoding the whole picture and then placing it gives, errors included.
#include <gtest/gtest.h>

#include "test_pictures.h"

namespace rt::picture {
namespace {

const char* const fixtures[] = {
    "bmp1.bmp",          "bmp4.bmp",
    "bmp8.bmp",          "bmp8_rle.bmp",
    "bmp16_565.bmp",     "bmp24.bmp",
    "bmp24_core.bmp",    "bmp32_v5.bmp",
    "jpeg_baseline.jpg", "jpeg_progressive.jpg",
    "jpeg_grey.jpg",     "jpeg_cmyk.jpg",
    "jpeg_large.jpg",    "png_alpha.png",
    "png_rgb.png",       "gif_transparent.gif",
    "gif87a.gif",        "pcx8.pcx",
    "pcx24.pcx",         "icon_mixed.ico",
    "cursor.cur",
};

// Wider than every fixture, narrower than some, and a few pixels.
const QRect clients[] = {QRect(0, 0, 629, 594), QRect(3, 2, 40, 30), QRect(0, 0, 7, 5)};

const QColor background(0xF0, 0xF0, 0xF0);

class DecodePlacedTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DecodePlacedTest, MatchesDecodingWholeThenPlacing) {
    const auto bytes = testing::fixture(GetParam());
    ASSERT_TRUE(testing::decode_ok(bytes));
    for (const QRect& client : clients) {
        SCOPED_TRACE(client.width());
        testing::expect_placed_as_whole(bytes, client, background);
    }
}

TEST_P(DecodePlacedTest, CutCopiesEndAsDecodingWholeEnds) {
    const auto whole = testing::fixture(GetParam());
    for (const std::size_t length : {std::size_t(30), whole.size() / 2, whole.size() - 16}) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        testing::expect_placed_as_whole(cut, clients[0], background);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DecodePlacedTest, ::testing::ValuesIn(fixtures),
                         [](const auto& info) { return testing::test_name(info.param); });

}  // namespace
}  // namespace rt::picture
