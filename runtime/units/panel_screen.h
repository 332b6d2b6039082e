#pragma once
// The drawing panel's client area as the screen shows it, apart from any widget:
// the retained image, the background picture, and how both are painted.
#include <QColor>
#include <QFont>
#include <QImage>
#include <string_view>

#include "core/value.h"

namespace rt {

class PanelScreen {
public:
    PanelScreen(QSize size, QColor background);

    const QImage& image() const { return image_; }

    // The stored picture bytes; writing them drops the decoded picture and paints nothing.
    const Bytes& picture() const { return picture_; }
    void set_picture(Bytes bytes);

    // Paints the picture, placed in the whole client area, and the background
    // colour into the part of the area inside the client area. Bytes not yet
    // decoded are decoded now; bytes that do not decode are dropped.
    QRect paint_background(const QRect& area);

    // Black text with nothing painted behind it; (x, y) is the top-left of the
    // first line's cells, and each further line starts 2 pixels below the one before.
    void write_text(int32_t x, int32_t y, std::string_view gbk, const QFont& font);

private:
    bool ensure_decoded();

    QImage image_;
    QColor background_;
    Bytes picture_;
    bool decoded_ = false;
    QRect placed_;
    QImage placed_image_;  // the picture at its placed size, kept until the next write
};

}  // namespace rt
