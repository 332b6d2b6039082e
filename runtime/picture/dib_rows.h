#pragma once
// Pixel rows of a device-independent bitmap into an ARGB32 image.
#include <QImage>
#include <cstdint>
#include <optional>
#include <span>

#include "picture/decoded_picture.h"
#include "picture/dib_info.h"
#include "picture/picture_sink.h"

namespace rt::picture {

// Stores uncompressed or bit-field rows; image has the bitmap's size. With keep_alpha,
// 32-bit rows without bit fields carry alpha in their fourth byte (icons); otherwise
// every pixel is opaque.
std::optional<DecodeError> read_dib_rows(const DibInfo& info, std::span<const uint8_t> bits,
                                         bool keep_alpha, QImage& image);

// The same rows, opaque, handed to a sink top to bottom; the sink has begun.
std::optional<DecodeError> stream_dib_rows(const DibInfo& info, std::span<const uint8_t> bits,
                                           PictureSink& sink);

// Expands 8- or 4-bit run-length data (bottom-up); pixels the data skip stay black,
// as in a freshly made bitmap. The data must end with the end-of-bitmap code.
std::optional<DecodeError> read_dib_rle(const DibInfo& info, std::span<const uint8_t> bits,
                                        QImage& image);

}  // namespace rt::picture
