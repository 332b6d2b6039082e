#include "font_families.h"

#include <fontconfig/fontconfig.h>

#include <QString>
#include <cstring>
#include <map>
#include <set>

#include "gbk.h"
#include "sfnt_names.h"

namespace rt {
namespace {

constexpr std::size_t face_block = 32;  // a face name and its terminator
constexpr uint16_t family_name_id = 1;

namespace platform {
constexpr uint16_t unicode = 0, macintosh = 1, microsoft = 3;
}
constexpr uint16_t mac_roman = 0;
constexpr uint16_t ms_symbol = 0, ms_unicode = 1, ms_ucs4 = 10;

// The name for simplified Chinese where the font has one, else one for another
// Chinese language, else one for English, else any.
int language_preference(const SfntName& name) {
    if (name.platform != platform::microsoft)
        return 4;
    switch (name.language) {
    case 0x0804:  // the People's Republic of China
    case 0x1004:  // Singapore
        return 0;
    case 0x0404:  // Taiwan
    case 0x0C04:  // Hong Kong
    case 0x1404:  // Macao
        return 1;
    case 0x0409:  // the United States
        return 2;
    default: return 3;
    }
}

QString decoded(const SfntName& name) {
    bool utf16 =
        name.platform == platform::unicode ||
        (name.platform == platform::microsoft &&
         (name.encoding == ms_unicode || name.encoding == ms_ucs4 || name.encoding == ms_symbol));
    if (utf16) {
        QString text;
        for (std::size_t i = 0; i + 1 < name.bytes.size(); i += 2)
            text += QChar(static_cast<char16_t>(static_cast<uint8_t>(name.bytes[i]) << 8 |
                                                static_cast<uint8_t>(name.bytes[i + 1])));
        return text;
    }
    if (name.platform == platform::macintosh && name.encoding == mac_roman)
        return QString::fromLatin1(name.bytes);
    return {};
}

// The font's own family name from its name table, in the language preferred; empty
// for a font without one.
QString legacy_family(const FcChar8* file, int index) {
    QString chosen;
    int best = 5;
    for (const SfntName& name :
         sfnt_names(reinterpret_cast<const char*>(file), index, family_name_id)) {
        int preference = language_preference(name);
        if (preference >= best)
            continue;
        QString text = decoded(name);
        if (!text.isEmpty()) {
            chosen = text;
            best = preference;
        }
    }
    return chosen;
}

// Of fontconfig's names, the one for simplified Chinese where the font has one, else
// one for another Chinese language, else its first.
int fontconfig_preference(const std::string& language, int index) {
    if (language == "zh-cn" || language == "zh-sg" || language == "zh-hans")
        return 0;
    if (language.starts_with("zh"))
        return 1;
    return index == 0 ? 2 : 3;
}

QString fontconfig_family(FcPattern* font) {
    FcChar8* chosen = nullptr;
    int best = 3;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        FcChar8* lang = nullptr;
        std::string language;
        if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch)
            language = reinterpret_cast<const char*>(lang);
        if (fontconfig_preference(language, i) < best) {
            best = fontconfig_preference(language, i);
            chosen = name;
        }
    }
    return chosen ? QString::fromUtf8(reinterpret_cast<const char*>(chosen)) : QString();
}

// The fontconfig family names of a font, as one key.
std::string family_key(FcPattern* font) {
    std::string key;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        key += reinterpret_cast<const char*>(name);
        key += '\n';
    }
    return key;
}

// Where fontconfig has two names of one language for a font, one is a typographic
// family that its own table names otherwise (DejaVu Sans beside DejaVu Sans Condensed).
bool has_two_names_in_one_language(FcPattern* font) {
    std::set<std::string> languages;
    FcChar8* lang = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch; ++i)
        if (!languages.insert(reinterpret_cast<const char*>(lang)).second)
            return true;
    return false;
}

std::string listed_name(const QString& family) {
    return whole_characters(to_gbk(family), face_block - 1);
}

}  // namespace

std::vector<QString> installed_font_families() {
    std::vector<QString> families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
        // Faces of one family share their fontconfig names: each family is looked at once,
        // and its name table read only where fontconfig's names leave its family open.
        std::set<std::string> keys;
        std::set<QString> listed;
        for (int i = 0; i < fonts->nfont; ++i) {
            FcPattern* font = fonts->fonts[i];
            if (!keys.insert(family_key(font)).second)
                continue;
            QString family;
            FcChar8* file = nullptr;
            int index = 0;
            if (has_two_names_in_one_language(font) &&
                FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
                FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultTypeMismatch)
                family = legacy_family(file, index);
            if (family.isEmpty())
                family = fontconfig_family(font);
            if (listed.insert(family).second)
                families.push_back(family);
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return families;
}

std::vector<std::string> reported_font_families() {
    std::vector<std::string> names;
    for (const QString& family : installed_font_families())
        names.push_back(listed_name(family));
    return names;
}

namespace {

// Each cut name with the family it was first cut from. Listing the families reads every
// font, so it is done once; a face is set at each text inserted.
const std::map<std::string, QString, std::less<>>& families_by_cut_name() {
    static const std::map<std::string, QString, std::less<>> families = [] {
        std::map<std::string, QString, std::less<>> cut;
        for (const QString& family : installed_font_families())
            if (to_gbk(family).size() >= face_block)
                cut.emplace(listed_name(family), family);
        return cut;
    }();
    return families;
}

}  // namespace

QString family_listed_as(std::string_view gbk) {
    // A name cut to 31 bytes at a whole character keeps at least 28.
    if (gbk.size() + 4 < face_block)
        return {};
    const auto& families = families_by_cut_name();
    auto found = families.find(gbk);
    return found == families.end() ? QString() : found->second;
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
