#pragma once
// The face every format decoder shows, the decoders in recognition order, and the one
// decode path that every caller takes: the decoder hands its pixels to a sink, which
// either shrinks them to the panel's place (decode_placed) or keeps them whole
// (decode_picture, for the tests and the fuzzers).
// The map of the code, its layers and the paths through it: docs/architecture.md.
#include <QSize>
#include <cstdint>
#include <optional>
#include <span>

#include "picture/decoded_picture.h"
#include "picture/picture_sink.h"
#include "picture/recognise.h"

namespace rt::picture {

// A decode that hands its pixels to the sink as they come; nullopt once every pixel is in.
using SinkDecode = std::optional<DecodeError> (*)(std::span<const uint8_t> bytes, QSize fit,
                                                  PictureSink& sink);

struct Decoder {
    Format format;
    bool (*sniff)(Head head);  // the format's test on the first 8 bytes
    SinkDecode decode;
};

extern const Decoder bmp_decoder;
extern const Decoder jpeg_decoder;
extern const Decoder png_decoder;
extern const Decoder ico_decoder;
extern const Decoder cur_decoder;
extern const Decoder gif_decoder;
extern const Decoder pcx_decoder;

// The decoder of the first format whose test the data pass; null when none does.
const Decoder* find_decoder(std::span<const uint8_t> bytes);

// Recognises the format and decodes into the sink.
std::optional<DecodeError> decode(std::span<const uint8_t> bytes, QSize fit, PictureSink& sink);

// One decoder's pixels kept as a whole picture.
DecodeResult decode_whole(const Decoder& decoder, std::span<const uint8_t> bytes, QSize fit);

}  // namespace rt::picture
