/*
 * Converts between GB18030 and QString by way of UTF-8, both directions through one iconv loop,
 * and cuts encoded text at character boundaries.
 */
#include "gbk.h"

#include <iconv.h>

#include <QtGlobal>
#include <cerrno>
#include <vector>

namespace rt {
namespace {

// One conversion through iconv; an undecodable byte is replaced and skipped.
std::string convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        qFatal("iconv cannot convert from %s to %s", from, to);
    std::string out;
    std::vector<char> buffer(4 * in.size() + 16);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    while (src_left > 0) {
        char* dst = buffer.data();
        std::size_t dst_left = buffer.size();
        std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buffer.data(), dst - buffer.data());
        // iconv leaves src at the byte it could not convert, so stepping over that one byte lets
        // the rest go on; a lone lead byte at the end is replaced likewise. E2BIG only means a
        // full buffer, and the next pass carries on from src.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out.append(replacement);
            ++src;
            --src_left;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QString from_gbk(std::string_view gbk) {
    std::string utf8 = convert("UTF-8", "GB18030", gbk, "\xEF\xBF\xBD");
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string to_gbk(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return convert("GB18030", "UTF-8", std::string_view(utf8.constData(), utf8.size()), "?");
}

std::string whole_characters(const std::string& text, std::size_t limit) {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<uint8_t>(text[i]);
        // A digit as second byte marks a four-byte character, since the second byte of a two-byte
        // one starts at 0x40.
        bool four_bytes =
            lead >= 0x80 && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        std::size_t width = lead < 0x80 ? 1 : four_bytes ? 4 : 2;
        // With a limit of 31, sixteen two-byte characters are cut to 30 bytes, because the next
        // would end at 32.
        if (i + width > limit)
            break;
        i += width;
        keep = i;
    }
    return text.substr(0, keep);
}

}  // namespace rt
