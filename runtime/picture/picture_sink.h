#pragma once
// Where a decoder puts its pixels as they come, rows top to bottom or runs in any order,
// so the panel can shrink a picture while it is decoded instead of holding it whole.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <optional>

#include "picture/decoded_picture.h"
#include "picture/picture_memory.h"

namespace rt::picture {

class PictureSink {
public:
    virtual ~PictureSink() = default;

    // The picture's own size, the size of the rows that follow (smaller when the decoder
    // scales down), how alpha is drawn and how the rows are laid out. False when the rows
    // are over the picture cap or their memory is not there: the decode is then too large.
    // Beginning again starts over (an icon whose first image fails goes on to the next).
    bool begin(QSize size, QSize rows, Alpha alpha, RowFormat format = RowFormat::argb32) {
        return begun(rows, within_picture_cap(rows.width(), rows.height()) &&
                               start(size, rows, alpha, format, std::nullopt));
    }

    // As begin, for pixels that come in any order, by add_pixels only. A pixel never
    // added is `unset` (straight ARGB32, drawn with the alpha begun with).
    bool begin_any_order(QSize size, QSize rows, Alpha alpha, RowFormat format, QRgb unset) {
        return begun(rows, within_picture_cap(rows.width(), rows.height()) &&
                               start(size, rows, alpha, format, unset));
    }

    // After begin: the next row, rows.width() pixels in the format begun with, read
    // during the call only.
    virtual void add_row(const void* row) = 0;

    // After begin_any_order: `count` pixels of row y at x, x + step, x + 2 × step, ...,
    // packed in the format begun with, read during the call only. Each pixel comes at
    // most once; a run that does not lie within the rows is ignored.
    void add_pixels(int y, int x, int step, int count, const void* pixels) {
        if (count > 0 && step > 0 && y >= 0 && y < rows_.height() && x >= 0 &&
            int64_t(x) + int64_t(step) * (count - 1) < rows_.width())
            put_pixels(y, x, step, count, pixels);
    }

protected:
    // unset is engaged when the pixels come in any order.
    virtual bool start(QSize size, QSize rows, Alpha alpha, RowFormat format,
                       std::optional<QRgb> unset) = 0;

    // As add_pixels, for a run that lies within the rows.
    virtual void put_pixels(int y, int x, int step, int count, const void* pixels) = 0;

private:
    bool begun(QSize rows, bool started) {
        rows_ = started ? rows : QSize();
        return started;
    }

    QSize rows_;  // empty until begun, so that no run lies within them
};

}  // namespace rt::picture
