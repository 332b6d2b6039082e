/*
 * Decides which characters integer input takes and turns a text into a 32-bit decimal: leading
 * white space and one sign are read, then digits up to the first other character.
 */
#include "integer_input.h"

#include <algorithm>
#include <cstdint>

namespace rt {

bool integer_input_accepts(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'-' || (c >= u'0' && c <= u'9');
}

QString integer_rewrite(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Past the 32-bit range the digits that follow cannot bring the number back.
    constexpr int64_t beyond = int64_t{INT32_MAX} + 2;
    // The cap prevents overflow and still lies outside both limits: "-9999999999" stops at
    // 2147483649 and clamps to -2147483648.
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(beyond, magnitude * 10 + (text[i].unicode() - u'0'));
    int64_t value = negative ? -magnitude : magnitude;
    int64_t clamped = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
    return clamped == 0 ? QString() : QString::number(clamped);
}

}  // namespace rt
