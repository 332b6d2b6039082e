#pragma once
// Colours are stored as 0x00BBGGRR; 0xFF000000 stands for the system button-face colour.
#include <QColor>
#include <cstdint>

namespace rt {

constexpr int32_t button_face_colour = static_cast<int32_t>(0xFF000000);

// The system button-face colour that 0xFF000000 stands for.
constexpr QRgb system_button_face = 0xFFF0F0F0;

QColor to_qcolor(int32_t colour);

}  // namespace rt
