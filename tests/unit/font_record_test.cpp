/*
 * Checks how a point size becomes the record's height and which face names the record takes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "units/font_record.h"

namespace {

TEST(FontRecord, SizeBecomesNegativeCharacterHeight) {
    // 23 points at 96 per inch are 23 × 96 / 72 = 30.67, rounded to 31 and negated. For 1610612736
    // the result, 2147483648, no longer fits; the 1 is the negated -1 that MulDiv gives on
    // overflow.
    const std::pair<int32_t, int32_t> cases[] = {
        {23, -31},       {12, -16}, {0, 0}, {-12, 0}, {INT32_MIN, 0}, {1610612735, -2147483647},
        {1610612736, 1},
    };
    for (auto [points, height] : cases) {
        rt::FontRecord f = rt::default_gui_font();
        rt::set_font_size(f, points, 96);
        EXPECT_EQ(f.height, height) << points;
        EXPECT_EQ(f.weight, rt::default_gui_font().weight) << "no other member changes";
    }
}

TEST(FontRecord, FaceOf1To31BytesIsTakenElseSongTi) {
    const std::string thirty_one(31, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"Arial", "Arial"},
        {thirty_one, thirty_one},
        {std::string(32, 'y'), "\xCB\xCE\xCC\xE5"},
        {"", "\xCB\xCE\xCC\xE5"},
        {"\xBA\xDA\xCC\xE5", "\xBA\xDA\xCC\xE5"},  // 黑体
    };
    for (const auto& [given, face] : cases) {
        rt::FontRecord f = rt::default_gui_font();
        // With the field full of z, a missing ending zero would show.
        std::memset(f.face_name, 'z', sizeof f.face_name);
        rt::set_font_face(f, given);
        EXPECT_EQ(std::string(f.face_name), face);
    }
}

}  // namespace
