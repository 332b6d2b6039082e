/*
 * Turns stored colours into QColor: 0x00FF8000 gives red 0, green 128, blue 255.
 */
#include "colors.h"

namespace rt {

QColor to_qcolor(int32_t colour) {
    // Tested first, as its low three bytes would give black.
    if (colour == button_face_colour)
        return QColor::fromRgb(system_button_face);
    auto c = static_cast<uint32_t>(colour);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace rt
