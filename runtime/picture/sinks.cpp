/*
 * Both sinks begin each picture in start, which discards what the previous one left, and then take
 * rows or runs of pixels. One writes them into an image of the full decoded size, the other
 * forwards them to a resampler built for the picture's place in the panel.
 */
#include "picture/sinks.h"

#include <cstring>

#include "picture/picture_memory.h"

namespace rt::picture {

void CollectingSink::add_row(const void* row) {
    // Rows past the picture's height are dropped.
    if (next_row_ < picture_.pixels.height())
        add_pixels(next_row_++, 0, 1, picture_.pixels.width(), row);
}

void CollectingSink::put_pixels(int y, int x, int step, int count, const void* pixels) {
    auto* out = reinterpret_cast<QRgb*>(picture_.pixels.scanLine(y)) + x;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    if (format_ == RowFormat::argb32 && step == 1) {
        std::memcpy(out, bytes, 4 * std::size_t(count));
        return;
    }
    // Pixel i lands in column x + i × step: x = 2 and step = 4 fill columns 2, 6, 10. Three-byte
    // pixels come blue first, so bytes 10, 20, 30 give red 30, green 20, blue 10.
    for (int i = 0; i < count; ++i, out += step) {
        if (format_ == RowFormat::argb32)
            std::memcpy(out, bytes + 4 * std::size_t(i), 4);
        else
            *out = qRgb(bytes[3 * i + 2], bytes[3 * i + 1], bytes[3 * i]);
    }
}

bool CollectingSink::start(QSize size, QSize rows, Alpha alpha, RowFormat format,
                           std::optional<QRgb> unset) {
    // Lets go of the old picture before allocating, so a failure leaves an empty one.
    picture_ = {};
    auto pixels = allocate_picture(rows.width(), rows.height());
    if (!pixels)
        return false;
    // Pixels that never arrive keep this value.
    if (unset)
        pixels->fill(*unset);
    picture_ = DecodedPicture{size, std::move(*pixels), alpha};
    format_ = format;
    next_row_ = 0;
    return true;
}

void PlacingSink::add_row(const void* row) {
    if (resampler_)
        resampler_->add_row(row);
}

void PlacingSink::put_pixels(int y, int x, int step, int count, const void* pixels) {
    if (resampler_)
        resampler_->add_pixels(y, x, step, count, pixels);
}

bool PlacingSink::start(QSize size, QSize rows, Alpha alpha, RowFormat format,
                        std::optional<QRgb> unset) {
    // Without a resampler, the early return below leaves later rows and pixels ignored.
    resampler_.reset();
    place_ = place_picture(size, client_);
    if (place_.isEmpty())
        return true;  // nothing to draw, but the pixels must still decode
    // Only opaque pictures are drawn without the background.
    resampler_.emplace(rows, place_.size(),
                       alpha == Alpha::opaque ? std::nullopt : std::optional(background_), format,
                       unset, alpha);
    return resampler_->ok();
}

}  // namespace rt::picture
