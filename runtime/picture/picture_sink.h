#pragma once
// Where a decoder whose rows come top to bottom puts them as they come, so the
// panel can shrink a picture while it is decoded instead of holding it whole.
#include <QImage>
#include <QSize>

#include "picture/decoded_picture.h"
#include "picture/picture_memory.h"

namespace rt::picture {

class PictureSink {
public:
    virtual ~PictureSink() = default;

    // The picture's own size, the size of the rows that follow (smaller when the decoder
    // scales down), how alpha is drawn and how the rows are laid out. False when the rows
    // are over the picture cap or their memory is not there: the decode is then too large.
    bool begin(QSize size, QSize rows, Alpha alpha, RowFormat format = RowFormat::argb32) {
        return within_picture_cap(rows.width(), rows.height()) && start(size, rows, alpha, format);
    }

    // The next row, rows.width() pixels in the format begun with, read during the call only.
    virtual void add_row(const void* row) = 0;

protected:
    virtual bool start(QSize size, QSize rows, Alpha alpha, RowFormat format) = 0;
};

// Every row of an image, for a decoder that has to build the picture whole.
inline void add_rows(const QImage& pixels, PictureSink& sink) {
    for (int y = 0; y < pixels.height(); ++y)
        sink.add_row(pixels.constScanLine(y));
}

}  // namespace rt::picture
