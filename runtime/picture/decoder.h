#pragma once
// The face every format decoder shows, and the decoders in recognition order.
#include <QSize>
#include <cstdint>
#include <span>

#include "picture/decoded_picture.h"
#include "picture/recognise.h"

namespace rt::picture {

struct Decoder {
    Format format;
    bool (*sniff)(Head head);  // the format's test on the first 8 bytes
    DecodeResult (*decode)(std::span<const uint8_t> bytes, QSize fit);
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

}  // namespace rt::picture
