#pragma once
// A font as a 60-byte record of the shape the layout's font properties use,
// its member writes, and the QFont it stands for.
#include <QFont>
#include <cstdint>
#include <string_view>

namespace rt {

struct FontRecord {
    int32_t height;  // < 0: character height in pixels; > 0: cell height; 0: the default height
    int32_t width;
    int32_t escapement;
    int32_t orientation;
    int32_t weight;
    uint8_t italic;
    uint8_t underline;
    uint8_t strike_out;
    uint8_t char_set;
    uint8_t out_precision;
    uint8_t clip_precision;
    uint8_t quality;
    uint8_t pitch_and_family;
    char face_name[32];  // GBK, NUL-terminated
};
static_assert(sizeof(FontRecord) == 60);

// The system's default GUI font, which every unit uses.
const FontRecord& default_gui_font();

// Member 5: a size in points becomes the negative character height in pixels at
// the screen's pixels per inch; a negative size counts as 0, an overflow gives height 1.
void set_font_size(FontRecord& font, int32_t points, int32_t pixels_per_inch);

// Member 6: a face of 1 to 31 bytes is taken; an empty or longer one gives "宋体".
void set_font_face(FontRecord& font, std::string_view gbk);

// Pixels per logical inch of the screen's height.
int32_t screen_pixels_per_inch();

// The installed family that stands in first for a common Chinese face that is not installed.
void set_stand_in_family(const QString& family);

QFont to_qfont(const FontRecord& font);

// The font that text is drawn in: the record's, or the default GUI font where no
// font can be made at the record's size.
QFont make_drawing_font(const FontRecord& font);

}  // namespace rt
