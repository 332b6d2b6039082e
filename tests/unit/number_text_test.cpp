#include <gtest/gtest.h>

#include "core/number_text.h"

namespace {

struct IntegerCase {
    const char* text;  // GBK bytes
    int32_t value;
};

class ToInteger : public testing::TestWithParam<IntegerCase> {};

TEST_P(ToInteger, ReadsTheLeadingDecimal) {
    EXPECT_EQ(rt::to_integer(GetParam().text), GetParam().value);
}

// Written by hand: clang-format would put a literal split off an escape, as in "\xA1\xA1" "5",
// on a line of its own.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SizeTexts, ToInteger,
    testing::Values(IntegerCase{"12", 12}, IntegerCase{"  12pt", 12}, IntegerCase{"+7", 7},
                    IntegerCase{"9.5", 9},
                    IntegerCase{"\xA3\xB1\xA3\xB2", 12},      // full-width 1 2
                    IntegerCase{"\xA1\xA1" "5", 5},           // ideographic space first
                    IntegerCase{"\xA3\xAD" "8", -8},          // full-width minus
                    IntegerCase{"\xA3\xAB" "3", 3},           // full-width plus
                    IntegerCase{"abc", 0}, IntegerCase{"", 0}, IntegerCase{"- 5", 0},
                    IntegerCase{"-12", -12}, IntegerCase{"\t\n\v\f\r 4", 4},
                    IntegerCase{"4294967308", 12},            // 2^32 + 12 wraps
                    IntegerCase{"2147483648", INT32_MIN}, IntegerCase{"-2147483648", INT32_MIN},
                    IntegerCase{"7\xB0", 7},                  // a lone lead byte ends the text
                    IntegerCase{"\xB0" "7", 0},               // a Chinese character is no digit
                    IntegerCase{"\xA1\xAB" "1", 0}));         // full-width tilde becomes "~"
// clang-format on

TEST(ToInteger, NullIsTheEmptyText) { EXPECT_EQ(rt::to_integer(nullptr), 0); }

TEST(ToText, FormatsAsSignedDecimal) {
    for (auto [value, text] :
         {std::pair{0, "0"}, {-5, "-5"}, {1234, "1234"}, {INT32_MIN, "-2147483648"}}) {
        rt::OwnedText t = rt::to_text(value);
        EXPECT_STREQ(t.get(), text);
    }
}

TEST(MulDiv, RoundsToNearestAndReportsOverflow) {
    EXPECT_EQ(rt::MulDiv(23, 96, 72), 31);
    EXPECT_EQ(rt::MulDiv(1, 96, 72), 1);  // 1.33
    EXPECT_EQ(rt::MulDiv(3, 1, 2), 2);    // halves away from zero
    EXPECT_EQ(rt::MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(rt::MulDiv(1610612735, 96, 72), 2147483647);
    EXPECT_EQ(rt::MulDiv(1610612736, 96, 72), -1);
    EXPECT_EQ(rt::MulDiv(5, 5, 0), -1);
}

}  // namespace
