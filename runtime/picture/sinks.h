#pragma once
// The two sinks decoders hand their pixels to: one keeps the whole picture, the other
// shrinks the pixels to their place in the panel as they come.
#include <QColor>
#include <QRect>
#include <optional>

#include "picture/decoded_picture.h"
#include "picture/picture_sink.h"
#include "picture/placement.h"
#include "picture/resample.h"

namespace rt::picture {

// Keeps the rows, or the pixels in any order, as a whole picture.
class CollectingSink final : public PictureSink {
public:
    void add_row(const void* row) override;
    DecodedPicture take() { return std::move(picture_); }

protected:
    bool start(QSize size, QSize rows, Alpha alpha, RowFormat format,
               std::optional<QRgb> unset) override;
    void put_pixels(int y, int x, int step, int count, const void* pixels) override;

private:
    DecodedPicture picture_;
    RowFormat format_ = RowFormat::argb32;
    int next_row_ = 0;
};

// Shrinks the pixels to the place in the client rectangle as they come, as place_picture
// and render_placed would.
class PlacingSink final : public PictureSink {
public:
    PlacingSink(const QRect& client, QColor background)
        : client_(client), background_(background) {}

    void add_row(const void* row) override;
    PlacedPicture take() { return {place_, resampler_ ? resampler_->take() : QImage()}; }

protected:
    bool start(QSize size, QSize rows, Alpha alpha, RowFormat format,
               std::optional<QRgb> unset) override;
    void put_pixels(int y, int x, int step, int count, const void* pixels) override;

private:
    QRect client_;
    QColor background_;
    QRect place_;
    std::optional<AreaResampler> resampler_;
};

}  // namespace rt::picture
