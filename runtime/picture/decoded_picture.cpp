#include "picture/decoded_picture.h"

#include <cstring>

#include "picture/decoder.h"
#include "picture/picture_memory.h"
#include "picture/picture_sink.h"

namespace rt::picture {
namespace {

// Keeps the rows as a whole picture.
class CollectingSink final : public PictureSink {
public:
    void add_row(const void* row) override {
        auto* out = reinterpret_cast<QRgb*>(picture_.pixels.scanLine(next_row_++));
        const int width = picture_.pixels.width();
        if (format_ == RowFormat::argb32) {
            std::memcpy(out, row, 4 * std::size_t(width));
            return;
        }
        const auto* bgr = static_cast<const uint8_t*>(row);
        for (int x = 0; x < width; ++x)
            out[x] = qRgb(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]);
    }

    DecodedPicture take() { return std::move(picture_); }

protected:
    bool start(QSize size, QSize rows, Alpha alpha, RowFormat format) override {
        auto pixels = allocate_picture(rows.width(), rows.height());
        if (!pixels)
            return false;
        picture_ = DecodedPicture{size, std::move(*pixels), alpha};
        format_ = format;
        return true;
    }

private:
    DecodedPicture picture_;
    RowFormat format_ = RowFormat::argb32;
    int next_row_ = 0;
};

}  // namespace

std::string_view to_string(DecodeError error) {
    switch (error) {
    case DecodeError::not_recognised: return "not a recognised picture format";
    case DecodeError::truncated: return "picture data cut short";
    case DecodeError::damaged: return "picture data damaged";
    case DecodeError::unsupported: return "picture variant not supported";
    case DecodeError::too_large: return "picture too large";
    }
    return "picture error";
}

DecodeResult decode_rows(StreamDecode stream, std::span<const uint8_t> bytes, QSize fit) {
    CollectingSink sink;
    if (const auto failure = stream(bytes, fit, sink))
        return *failure;
    return sink.take();
}

DecodeResult decode_picture(std::span<const uint8_t> bytes, QSize fit) {
    const Decoder* decoder = find_decoder(bytes);
    if (!decoder)
        return DecodeError::not_recognised;
    return decoder->decode(bytes, fit);
}

}  // namespace rt::picture
