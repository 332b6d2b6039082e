#pragma once
// The face every format decoder shows, and the decoders in recognition order.
#include <QSize>
#include <cstdint>
#include <optional>
#include <span>

#include "picture/decoded_picture.h"
#include "picture/picture_sink.h"
#include "picture/recognise.h"

namespace rt::picture {

// A decode that hands its rows to the sink as they come; nullopt once every row is in.
using StreamDecode = std::optional<DecodeError> (*)(std::span<const uint8_t> bytes, QSize fit,
                                                    PictureSink& sink);

struct Decoder {
    Format format;
    bool (*sniff)(Head head);  // the format's test on the first 8 bytes
    DecodeResult (*decode)(std::span<const uint8_t> bytes, QSize fit);
    // Null for the formats only decoded whole (icons, cursors, PCX).
    StreamDecode stream = nullptr;
};

// The decode of a streaming format: its rows kept as a whole picture.
DecodeResult decode_rows(StreamDecode stream, std::span<const uint8_t> bytes, QSize fit);

// decode_rows as a Decoder's decode.
template <StreamDecode stream>
DecodeResult decode_streamed(std::span<const uint8_t> bytes, QSize fit) {
    return decode_rows(stream, bytes, fit);
}

extern const Decoder bmp_decoder;
extern const Decoder jpeg_decoder;
extern const Decoder png_decoder;
extern const Decoder ico_decoder;
extern const Decoder cur_decoder;
extern const Decoder gif_decoder;
extern const Decoder pcx_decoder;

// The decoder of the first format whose test the data pass; null when none does.
const Decoder* find_decoder(std::span<const uint8_t> bytes);

}  // namespace rt::picture
