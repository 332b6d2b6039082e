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
    void add_row(const QRgb* row) override {
        std::memcpy(picture_.pixels.scanLine(next_row_++), row, 4 * std::size_t(picture_.pixels.width()));
    }

    DecodedPicture take() { return std::move(picture_); }

protected:
    bool start(QSize size, QSize rows, Alpha alpha) override {
        auto pixels = allocate_picture(rows.width(), rows.height());
        if (!pixels)
            return false;
        picture_ = DecodedPicture{size, std::move(*pixels), alpha};
        return true;
    }

private:
    DecodedPicture picture_;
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
