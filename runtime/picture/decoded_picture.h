#pragma once
// A background picture as a decoder leaves it.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <string_view>
#include <variant>

namespace rt::picture {

enum class Alpha {
    opaque,     // every pixel drawn as it is
    blend,      // straight alpha blended over the background colour before drawing (PNG)
    composite,  // straight alpha composited over what lies beneath (32-bit icons, GIF)
    mask,       // an icon's mask: alpha 0 XORs the colour onto what lies beneath (black leaves
                // it as it is), alpha 255 draws the colour
};

// How a decoder lays out the rows it hands on: ARGB32 pixels as in DecodedPicture, or
// three bytes a pixel, blue first, for pictures without alpha.
enum class RowFormat { argb32, bgr24 };

struct DecodedPicture {
    QSize size;     // the picture's own size in pixels; placement uses it
    QImage pixels;  // Format_ARGB32 (straight alpha); smaller than size when the decoder scaled it
                    // down
    Alpha alpha = Alpha::opaque;
};

enum class DecodeError { not_recognised, truncated, damaged, unsupported, too_large };

std::string_view to_string(DecodeError error);

using DecodeResult = std::variant<DecodedPicture, DecodeError>;

}  // namespace rt::picture
