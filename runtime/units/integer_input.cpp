#include "integer_input.h"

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
    uint64_t value = 0;  // wraps modulo 2^64, as the 64-bit reading does
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + static_cast<uint64_t>(text[i].unicode() - u'0');
    if (negative)
        value = 0 - value;
    auto signed_value = static_cast<int64_t>(value);
    int64_t clamped = signed_value > INT32_MAX ? INT32_MAX : signed_value < INT32_MIN ? INT32_MIN : signed_value;
    return clamped == 0 ? QString() : QString::number(clamped);
}

}  // namespace rt
