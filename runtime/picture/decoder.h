#pragma once
// The face every format decoder shows, the decoders in recognition order, and the one
// decode path that every caller takes: the decoder hands its pixels to a sink, which
// either shrinks them to the panel's place (decode_placed) or keeps them whole
// (decode_picture, for the tests and the fuzzers).
// The map of the code, its layers and the paths through it: docs/architecture.md.
#include <QColor>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "picture/decoded_picture.h"
#include "picture/picture_sink.h"
#include "picture/placement.h"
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

// The first format whose test the first 8 bytes pass, tried in the order of
// Format (BMP, JPEG, PNG, ICO, CUR, GIF, PCX); data shorter than 8 bytes are
// never recognised.
std::optional<Format> recognise_format(std::span<const uint8_t> bytes);

// Recognises the format by the leading bytes and decodes the whole picture (the tests and
// the fuzzers compare the panel's way with it). fit is the area the picture will be shown
// in; a decoder may use it to decode at a reduced scale.
DecodeResult decode_picture(std::span<const uint8_t> bytes, QSize fit);

// Decodes and places in one go, as place_picture and render_placed would: the decoder's
// pixels are shrunk as they come, rows or runs in any order, without the whole picture.
std::variant<PlacedPicture, DecodeError> decode_placed(std::span<const uint8_t> bytes,
                                                       const QRect& client, QColor background);

}  // namespace rt::picture
