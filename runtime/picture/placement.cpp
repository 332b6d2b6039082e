/*
 * Fits a picture into a client rectangle and draws it at the size found. The placing is pure
 * arithmetic on sizes; the drawing picks one of three area resamplers by the picture's alpha kind,
 * and only an opaque picture ignores the background.
 */
#include "picture/placement.h"

#include <algorithm>

#include "picture/resample.h"

namespace rt::picture {

QRect place_picture(QSize picture, const QRect& client) {
    const int pw = picture.width();
    const int ph = picture.height();
    const int cw = std::max(client.width(), 0);
    const int ch = std::max(client.height(), 0);
    int x = client.left();
    int y = client.top();
    if (pw <= 0 || ph <= 0)
        return QRect(x, y, 0, 0);
    int w = cw;
    int h = ch;
    if (pw <= cw) {
        x += (cw - pw) / 2;
        w = pw;
    }
    if (ph <= ch) {
        y += (ch - ph) / 2;
        h = ph;
    }
    if (pw <= cw && ph <= ch)
        return QRect(x, y, pw, ph);
    const double sx = double(w) / pw;
    const double sy = double(h) / ph;
    // The smaller ratio keeps both sides inside. A 400 × 100 picture in a 200 × 200 client gets s
    // = 0.5 and becomes 200 × 50, with y moved by 50 above and by 25 below, 75 in all.
    const double s = sx < sy ? sx : sy;
    const int dw = int(pw * s);
    const int dh = int(ph * s);
    x += (w - dw) / 2;
    y += (h - dh) / 2;
    return QRect(x, y, dw, dh);
}

QImage render_placed(const DecodedPicture& picture, QSize placed, QColor background) {
    if (picture.alpha == Alpha::opaque)
        return area_resample(picture.pixels, placed);
    if (picture.alpha == Alpha::mask)
        return area_resample_masked(picture.pixels, placed, background);
    return area_resample_over(picture.pixels, placed, background);
}

}  // namespace rt::picture
