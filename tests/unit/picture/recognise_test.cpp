/*
 * Checks how a picture's format is told from its first bytes, and which error follows when that
 * fails or when the rest is broken. The table feeds eight-byte heads, plus a shorter and an empty
 * one, to recognise_format. The last two tests go through the whole decoder and keep apart data of
 * no known format and a known format that ends too soon.
 */
#include "picture/decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_pictures.h"

namespace rt::picture {
namespace {

struct RecogniseCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // nullopt where the head must not be recognised.
    std::optional<Format> format;
};

// Most refused rows differ in one detail from an accepted one, so each pins down a single
// condition. The ICO count is two bytes, low byte first: 0, 1 means 256 images, which a check of
// the first byte alone would take for none. For PCX the bytes after 0x0A are version, encoding and
// bits: 8 bits go with versions 0 and 5 here, 1 bit with version 3 but not 2 or 5.
const RecogniseCase recognise_cases[] = {
    {"bmp", {'B', 'M', 0x36, 0, 0, 0, 0, 0}, Format::bmp},
    {"bmp_seven_bytes", {'B', 'M', 0x36, 0, 0, 0, 0}, std::nullopt},
    {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F'}, Format::jpeg},
    {"png", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, Format::png},
    {"ico", {0, 0, 1, 0, 1, 0, 16, 16}, Format::ico},
    {"ico_count_256", {0, 0, 1, 0, 0, 1, 16, 16}, Format::ico},
    {"ico_no_images", {0, 0, 1, 0, 0, 0, 16, 16}, std::nullopt},
    {"cur", {0, 0, 2, 0, 2, 0, 32, 32}, Format::cur},
    {"cur_no_images", {0, 0, 2, 0, 0, 0, 32, 32}, std::nullopt},
    {"icon_type_3", {0, 0, 3, 0, 1, 0, 16, 16}, std::nullopt},
    {"gif87a", {'G', 'I', 'F', '8', '7', 'a', 1, 0}, Format::gif},
    {"gif89a", {'G', 'I', 'F', '8', '9', 'a', 1, 0}, Format::gif},
    {"gif88a", {'G', 'I', 'F', '8', '8', 'a', 1, 0}, std::nullopt},
    {"gif89b", {'G', 'I', 'F', '8', '9', 'b', 1, 0}, std::nullopt},
    {"pcx8_version0", {0x0A, 0, 1, 8, 0, 0, 0, 0}, Format::pcx},
    {"pcx8_version5", {0x0A, 5, 1, 8, 0, 0, 0, 0}, Format::pcx},
    {"pcx8_version6", {0x0A, 6, 1, 8, 0, 0, 0, 0}, std::nullopt},
    {"pcx8_unencoded", {0x0A, 5, 0, 8, 0, 0, 0, 0}, std::nullopt},
    {"pcx1_version3", {0x0A, 3, 1, 1, 0, 0, 0, 0}, Format::pcx},
    {"pcx1_version5", {0x0A, 5, 1, 1, 0, 0, 0, 0}, std::nullopt},
    {"pcx1_version2", {0x0A, 2, 1, 1, 0, 0, 0, 0}, std::nullopt},
    {"pcx4", {0x0A, 5, 1, 4, 0, 0, 0, 0}, std::nullopt},
    {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'y', 'o'}, std::nullopt},
    {"empty", {}, std::nullopt},
};

void PrintTo(const RecogniseCase& c, std::ostream* out) { *out << c.name; }

class RecogniseTest : public ::testing::TestWithParam<RecogniseCase> {};

TEST_P(RecogniseTest, FirstMatchingRowDecides) {
    EXPECT_EQ(recognise_format(GetParam().bytes), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Heads, RecogniseTest, ::testing::ValuesIn(recognise_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodePicture, UnrecognisedDataIsNotRecognised) {
    const std::vector<uint8_t> text{'h', 'e', 'l', 'l', 'o', ' ', 'y', 'o', 'u'};
    EXPECT_EQ(testing::decode_error(text), DecodeError::not_recognised);
    EXPECT_EQ(testing::decode_error(testing::fixture("pcx1_version5.pcx")),
              DecodeError::not_recognised);
}

TEST(DecodePicture, RecognisedButBrokenFails) {
    // Ten bytes are enough to be recognised but fewer than the 14 of a BMP file header.
    const std::vector<uint8_t> bmp_head{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(testing::decode_error(bmp_head), DecodeError::truncated);
}

}  // namespace
}  // namespace rt::picture
