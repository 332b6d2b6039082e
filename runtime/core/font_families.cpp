#include "font_families.h"

#include <fontconfig/fontconfig.h>

#include <QString>
#include <cstring>

#include "gbk.h"

namespace rt {
namespace {

constexpr std::size_t face_block = 32;  // a face name and its terminator

// The name for simplified Chinese where the font has one, else one for another
// Chinese language, else its first.
int preference(const std::string& language, int index) {
    if (language == "zh-cn" || language == "zh-sg" || language == "zh-hans")
        return 0;
    if (language.starts_with("zh"))
        return 1;
    return index == 0 ? 2 : 3;
}

std::string family_of(FcPattern* font) {
    FcChar8* chosen = nullptr;
    int best = 3;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        FcChar8* lang = nullptr;
        std::string language;
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch)
            language = reinterpret_cast<const char*>(lang);
        if (preference(language, i) < best) {
            best = preference(language, i);
            chosen = name;
        }
    }
    if (!chosen)
        return {};
    return whole_characters(to_gbk(QString::fromUtf8(reinterpret_cast<const char*>(chosen))), face_block - 1);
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
