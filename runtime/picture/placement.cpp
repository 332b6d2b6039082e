#include "picture/placement.h"

#include <algorithm>
#include <optional>

#include "picture/decoder.h"
#include "picture/picture_sink.h"
#include "picture/resample.h"

namespace rt::picture {
namespace {

// Blend (PNG) and composite (icons, GIF) both come out opaque over the background.
AreaResampler placing_resampler(QSize rows, QSize placed, Alpha alpha, QColor background,
                                RowFormat format = RowFormat::argb32,
                                std::optional<QRgb> unset = std::nullopt) {
    if (alpha == Alpha::opaque)
        return AreaResampler(rows, placed, std::nullopt, format, unset);
    return AreaResampler(rows, placed, background, format, unset);
}

// Shrinks the rows to the place as they come.
class PlacingSink final : public PictureSink {
public:
    PlacingSink(const QRect& client, QColor background) : client_(client), background_(background) {}

    void add_row(const void* row) override {
        if (resampler_)
            resampler_->add_row(row);
    }

    void add_pixels(int y, int x, int step, int count, const void* pixels) override {
        if (resampler_)
            resampler_->add_pixels(y, x, step, count, pixels);
    }

    PlacedPicture take() { return {place_, resampler_ ? resampler_->take() : QImage()}; }

protected:
    bool start(QSize size, QSize rows, Alpha alpha, RowFormat format,
               std::optional<QRgb> unset) override {
        place_ = place_picture(size, client_);
        if (place_.isEmpty())
            return true;  // nothing to draw, but the rows must still decode
        resampler_.emplace(placing_resampler(rows, place_.size(), alpha, background_, format, unset));
        return resampler_->ok();
    }

private:
    QRect client_;
    QColor background_;
    QRect place_;
    std::optional<AreaResampler> resampler_;
};

}  // namespace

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
    return area_resample_over(picture.pixels, placed, background);
}

std::variant<PlacedPicture, DecodeError> decode_placed(std::span<const uint8_t> bytes,
                                                       const QRect& client, QColor background) {
    const Decoder* decoder = find_decoder(bytes);
    if (!decoder)
        return DecodeError::not_recognised;
    if (decoder->stream) {
        PlacingSink sink(client, background);
        if (const auto failure = decoder->stream(bytes, client.size(), sink))
            return *failure;
        return sink.take();
    }
    const auto result = decoder->decode(bytes, client.size());
    if (const auto* error = std::get_if<DecodeError>(&result))
        return *error;
    const auto& decoded = std::get<DecodedPicture>(result);
    const QRect place = place_picture(decoded.size, client);
    return PlacedPicture{place, render_placed(decoded, place.size(), background)};
}

}  // namespace rt::picture
