#include "font_families.h"

#include <fontconfig/fontconfig.h>

#include <QString>
#include <cstring>

#include "gbk.h"

namespace rt {
namespace {

constexpr std::size_t face_block = 32;  // a face name and its terminator

// The name in a Chinese language where the font has one, else its first.
std::string family_of(FcPattern* font) {
    FcChar8* name = nullptr;
    FcChar8* first = nullptr;
    FcChar8* lang = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (i == 0)
            first = name;
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
            std::strncmp(reinterpret_cast<const char*>(lang), "zh", 2) == 0) {
            first = name;
            break;
        }
    }
    if (!first)
        return {};
    std::string gbk = to_gbk(QString::fromUtf8(reinterpret_cast<const char*>(first)));
    // Cut to 31 bytes without splitting a character.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < gbk.size();) {
        std::size_t width = static_cast<uint8_t>(gbk[i]) < 0x80 ? 1 : 2;
        if (i + width > face_block - 1)
            break;
        i += width;
        keep = i;
    }
    return gbk.substr(0, keep);
}

}  // namespace

std::vector<std::string> reported_font_families() {
    std::vector<std::string> names;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < fonts->nfont; ++i)
            names.push_back(family_of(fonts->fonts[i]));
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return names;
}

std::vector<std::string> reverse_dropping_repeats(const std::vector<std::string>& reported) {
    std::vector<std::string> result;
    std::string previous;
    for (auto it = reported.rbegin(); it != reported.rend(); ++it) {
        if (*it != previous)
            result.push_back(*it);
        previous = *it;
    }
    return result;
}

OwnedTextArray list_font_families() {
    std::vector<std::string> names = reverse_dropping_repeats(reported_font_families());
    OwnedTextArray array(heap_text_array(static_cast<uint32_t>(names.size())));
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* block = static_cast<Text*>(heap_alloc(face_block));
        std::memset(block, 0, face_block);
        std::memcpy(block, names[i].data(), names[i].size());
        array.get()->elements()[i] = block;
    }
    return array;
}

}  // namespace rt
