#pragma once
// Where a background picture is drawn in picture mode 2, and the drawn image.
#include <QColor>
#include <QImage>
#include <QRect>
#include <cstdint>

#include "decoded_picture.h"

namespace rt::picture {

struct PlacedPicture {
    QRect place;    // where in the client rectangle
    QImage pixels;  // as render_placed makes them; null when the place is empty
};

// Centred in the client rectangle, shrunk proportionally when wider or taller, never enlarged.
QRect place_picture(QSize picture, const QRect& client);

// The picture at the placed size, opaque: alpha blended or composited over the
// background colour, shrunk by area averaging.
QImage render_placed(const DecodedPicture& picture, QSize placed, QColor background);

}  // namespace rt::picture
