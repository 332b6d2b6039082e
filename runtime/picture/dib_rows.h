#pragma once
// Pixel rows of a device-independent bitmap as ARGB32.
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "picture/decoded_picture.h"
#include "picture/dib_info.h"
#include "picture/picture_sink.h"

namespace rt::picture {

// Converts any stored row, uncompressed or with bit fields, into ARGB32. With keep_alpha,
// 32-bit rows without bit fields carry alpha in their fourth byte (icons); otherwise
// every pixel is opaque. The bits must hold every row (dib_pixel_bytes).
class DibRowReader {
public:
    DibRowReader(const DibInfo& info, std::span<const uint8_t> bits, bool keep_alpha);

    // Row y counted from the top of the picture: info.width pixels.
    void read(int y, QRgb* dst) const;

private:
    struct Channel {
        explicit Channel(uint32_t mask);
        uint32_t operator()(uint32_t pixel) const;
        uint32_t mask;
        int shift;
        int bits;
        std::array<uint8_t, 256> scale{};
    };
    QRgb channels(uint32_t pixel) const;

    const DibInfo& info_;
    std::span<const uint8_t> bits_;
    std::size_t stride_;
    std::array<Channel, 3> channels_;
    bool alpha_byte_;
};

// The same rows, opaque, handed to a sink top to bottom; the sink has begun.
std::optional<DecodeError> stream_dib_rows(const DibInfo& info, std::span<const uint8_t> bits,
                                           PictureSink& sink);

// Hands 8- or 4-bit run-length data (bottom-up) to a sink begun in any order, as runs of
// pixels; pixels the data skip are never added, so they stay black, as in a freshly made
// bitmap. The data must end with the end-of-bitmap code.
std::optional<DecodeError> stream_dib_rle(const DibInfo& info, std::span<const uint8_t> bits,
                                          PictureSink& sink);

}  // namespace rt::picture
