/*
 * Checks the two halves of integer entry: which typed characters are let through, and how a text
 * is rewritten as a 32-bit decimal.
 */
#include <gtest/gtest.h>

#include "units/integer_input.h"

namespace {

TEST(IntegerInput, TakesDigitsMinusAndControlCharactersOnly) {
    // \b is backspace and \x16 is what Ctrl+V types, so such editing keys must get through along
    // with the digits.
    for (QChar c : QStringLiteral("0123456789-\b\x16\r\x7f"))
        EXPECT_TRUE(rt::integer_input_accepts(c)) << int(c.unicode());
    // The full-width １ is refused although Unicode counts it as a digit.
    for (QChar c : QStringLiteral("a +.中１"))
        EXPECT_FALSE(rt::integer_input_accepts(c)) << int(c.unicode());
}

TEST(IntegerInput, RewritesAsAClampedDecimal) {
    // Zero is shown as the empty text, and reading stops at the first character that can't
    // continue the number: 12-3 gives 12.
    const std::pair<const char*, const char*> cases[] = {
        {"-", ""},
        {"012", "12"},
        {"-0", ""},
        {"12-3", "12"},
        {"12abc", "12"},
        {"", ""},
        {"0", ""},
        {"  +7", "7"},
        {"-45", "-45"},
        {"2147483648", "2147483647"},
        {"-2147483649", "-2147483648"},
        // Numbers past 64 bits clamp as well instead of wrapping.
        {"99999999999999999999", "2147483647"},
        {"18446744073709551615", "2147483647"},
        {"9223372036854775808", "2147483647"},
        {"-9223372036854775809", "-2147483648"},
        {"-18446744073709551617", "-2147483648"},
        {"000000000000000000000012", "12"},
    };
    for (auto [text, shown] : cases)
        EXPECT_EQ(rt::integer_rewrite(QString::fromLatin1(text)), QString::fromLatin1(shown))
            << text;
}

}  // namespace
