/*
 * Reads integers from GBK text, writes them as text and scales them through a 64-bit product.
 * to_integer folds full-width characters to ASCII, then takes leading blanks, one sign and the
 * digits up to the first other character, so "12a3" gives 12 and a text without digits gives 0.
 */
#include "number_text.h"

#include <cstdlib>
#include <string>

namespace rt {
namespace {

// Full-width forms and a few look-alikes become their ASCII character.
std::string ascii_forms(std::string_view in) {
    std::string out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        auto lead = static_cast<uint8_t>(in[i]);
        if (lead < 0x80) {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size())
            break;
        auto trail = static_cast<uint8_t>(in[++i]);
        // The second byte lies 0x80 above its ASCII character: A3 B5 becomes 35, the digit 5.
        if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE)
            out += static_cast<char>(trail - 0x80);
        else if (lead == 0xA1 && trail == 0xA1)
            out += ' ';
        else if (lead == 0xA1 && trail == 0xAB)
            out += '~';
        else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF))
            out += '*';
        else {
            out += static_cast<char>(lead);
            out += static_cast<char>(trail);
        }
    }
    return out;
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int32_t to_integer(const Text* text) {
    std::string s = ascii_forms(text_view(text));
    std::size_t i = 0;
    while (i < s.size() && is_space(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // Unsigned, so a long number wraps modulo 2^32 without undefined behaviour: 4294967297 gives
    // 1.
    uint32_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint32_t>(s[i] - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}

OwnedText to_text(int32_t value) { return OwnedText(heap_text(std::to_string(value))); }

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    int64_t product = static_cast<int64_t>(a) * b;
    // Half the divisor is added to the magnitude before dividing: 5 * 1 / 2 gives (5 + 1) / 2 = 3,
    // and -5 gives -3.
    int64_t half = std::llabs(c) / 2;
    // Round half away from zero.
    bool negative = (product < 0) != (c < 0);
    int64_t q = (std::llabs(product) + half) / std::llabs(c);
    if (negative)
        q = -q;
    // A quotient outside 32 bits, such as 65536 * 65536 / 1, gives -1.
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return static_cast<int32_t>(q);
}

}  // namespace rt
