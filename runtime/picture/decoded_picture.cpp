#include "picture/decoded_picture.h"

#include <cstring>

#include "picture/decoder.h"
#include "picture/picture_memory.h"
#include "picture/picture_sink.h"

namespace rt::picture {
namespace {

// Keeps the rows, or the pixels in any order, as a whole picture.
class CollectingSink final : public PictureSink {
public:
    void add_row(const void* row) override {
        if (next_row_ < picture_.pixels.height())
            add_pixels(next_row_++, 0, 1, picture_.pixels.width(), row);
    }

    void add_pixels(int y, int x, int step, int count, const void* pixels) override {
        const QImage& image = picture_.pixels;
        if (count <= 0 || step <= 0 || y < 0 || y >= image.height() || x < 0 ||
            int64_t(x) + int64_t(step) * (count - 1) >= image.width())
            return;
        auto* out = reinterpret_cast<QRgb*>(picture_.pixels.scanLine(y)) + x;
        const auto* bytes = static_cast<const uint8_t*>(pixels);
        if (format_ == RowFormat::argb32 && step == 1) {
            std::memcpy(out, bytes, 4 * std::size_t(count));
            return;
        }
        for (int i = 0; i < count; ++i, out += step) {
            if (format_ == RowFormat::argb32)
                std::memcpy(out, bytes + 4 * std::size_t(i), 4);
            else
                *out = qRgb(bytes[3 * i + 2], bytes[3 * i + 1], bytes[3 * i]);
        }
    }

    DecodedPicture take() { return std::move(picture_); }

protected:
    bool start(QSize size, QSize rows, Alpha alpha, RowFormat format,
               std::optional<QRgb> unset) override {
        auto pixels = allocate_picture(rows.width(), rows.height());
        if (!pixels)
            return false;
        if (unset)
            pixels->fill(*unset);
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
