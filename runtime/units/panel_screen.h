#pragma once
// The drawing panel's client area as the screen shows it, apart from any widget:
// the retained image, the background picture, and how both are painted.
#include <QColor>
#include <QFont>
#include <QImage>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/text.h"
#include "picture/decoded_picture.h"

namespace rt {

class PanelScreen {
public:
    PanelScreen(QSize size, QColor background);

    const QImage& image() const { return image_; }

    // The stored picture bytes; writing them drops the decoded picture and paints nothing.
    std::span<const uint8_t> picture() const { return byte_view(picture_.get()); }
    void set_picture(OwnedByteSet bytes);
    OwnedByteSet take_picture();

    // Decodes the stored bytes, unless that is done; whether they hold a picture.
    // Bytes that do not decode are dropped, and why is put in *why when asked.
    bool decode(picture::DecodeError* why = nullptr);
    bool decoded() const { return decoded_; }

    // Paints the picture, placed in the whole client area, and the background
    // colour into the part of the area inside the client area. Bytes not yet
    // decoded are decoded now.
    QRect paint_background(const QRect& area);

    // Black text with nothing painted behind it; (x, y) is the top-left of the
    // first line's cells, and each further line starts 2 pixels below the one before.
    void write_text(int32_t x, int32_t y, std::string_view gbk, const QFont& font);

private:
    QImage image_;
    QColor background_;
    OwnedByteSet picture_;
    bool decoded_ = false;
    QRect placed_;
    QImage placed_image_;  // the picture at its placed size, kept until the next write
};

}  // namespace rt
