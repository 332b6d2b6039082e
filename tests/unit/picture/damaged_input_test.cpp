// Cut and corrupted copies of every fixture: a cut one is refused (an icon of several
// images may show one that lies before the cut), and no damage crashes.
#include <gtest/gtest.h>

#include <random>

#include "picture/decoder.h"
#include "test_pictures.h"

namespace rt::picture {
namespace {

const char* const decodable_fixtures[] = {
    "bmp1.bmp",
    "bmp4.bmp",
    "bmp4_core.bmp",
    "bmp8.bmp",
    "bmp8_full_palette.bmp",
    "bmp8_rle.bmp",
    "bmp16_565.bmp",
    "bmp16_555.bmp",
    "bmp24.bmp",
    "bmp24_core.bmp",
    "bmp24_v5.bmp",
    "bmp32.bmp",
    "bmp32_v5.bmp",
    "jpeg_baseline.jpg",
    "jpeg_progressive.jpg",
    "jpeg_grey.jpg",
    "jpeg_cmyk.jpg",
    "png_alpha.png",
    "gif_transparent.gif",
    "gif87a.gif",
    "pcx8.pcx",
    "pcx8_window.pcx",
    "pcx24.pcx",
    "pcx1.pcx",
    "icon_mixed.ico",
    "icon_8bit.ico",
    "icon_32bit.ico",
    "icon_same_size.ico",
    "cursor.cur",
};

class DamagedInputTest : public ::testing::TestWithParam<const char*> {};

// The length check keeps the fixed cuts of 9 and 30 and the cut of n - 16 inside the file.
TEST_P(DamagedInputTest, TruncatedCopiesAreRefused) {
    const auto whole = testing::fixture(GetParam());
    ASSERT_GT(whole.size(), 40u);
    const std::size_t n = whole.size();
    // An icon or cursor begins with two zero bytes and has its image count at bytes 4 and 5,
    // little-endian. With two or more images the directory takes at least 6 + 2 x 16 = 38 bytes,
    // so a cut to 30 must still be refused.
    const bool several_images = whole[0] == 0 && whole[1] == 0 && (whole[4] | whole[5] << 8) > 1;
    for (const std::size_t length :
         {std::size_t(9), std::size_t(30), n / 4, n / 2, 3 * n / 4, n - 16}) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
        if (!several_images || length <= 30) {
            EXPECT_TRUE(testing::decode_error(cut)) << "cut to " << length << " of " << n;
        }
    }
}

TEST_P(DamagedInputTest, FlippedBytesNeverCrash) {
    const auto whole = testing::fixture(GetParam());
    ASSERT_FALSE(whole.empty());
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        auto bytes = whole;
        // Mostly in the headers, where the fields are.
        const std::size_t span =
            round % 2 ? bytes.size() : std::min<std::size_t>(bytes.size(), 160);
        const int flips = 1 + int(random() % 4);
        // The mask is 1 to 255, never 0, so each flip changes its byte, though two flips on one
        // byte may cancel out.
        for (int i = 0; i < flips; ++i)
            bytes[random() % span] ^= uint8_t(1 + random() % 255);
        const auto result = decode_picture(bytes, {629, 594});
        // Either outcome is accepted, as damage to a pixel can leave a valid file; only a returned
        // picture has to be well formed.
        if (const auto* picture = std::get_if<DecodedPicture>(&result)) {
            EXPECT_FALSE(picture->pixels.isNull());
            EXPECT_EQ(picture->pixels.format(), QImage::Format_ARGB32);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedInputTest, ::testing::ValuesIn(decodable_fixtures),
                         [](const auto& info) { return testing::test_name(info.param); });

}  // namespace
}  // namespace rt::picture
