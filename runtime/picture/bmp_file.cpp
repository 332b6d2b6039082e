/*
 * Writes a picture as an uncompressed 24-bit BMP file into memory that the caller provides. The
 * caller first asks bmp_file_size for the size and must supply at least that many bytes, as
 * write_bmp_file checks no bounds. Both take the row length from row_bytes, which keeps the size
 * and the written data in step.
 */
#include "picture/bmp_file.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace rt::picture {
namespace {

constexpr std::size_t header_size = 14 + 40;

// Rounds a row up to a multiple of four bytes: width 3 has 72 bits, (72 + 31) / 32 = 3, so 12
// bytes for 9 bytes of colour.
std::size_t row_bytes(int width) { return (24 * std::size_t(width) + 31) / 32 * 4; }

// Writes the low byte first on any host and returns the position after it, so that calls can be
// chained.
uint8_t* put16(uint8_t* out, uint32_t value) {
    out[0] = uint8_t(value);
    out[1] = uint8_t(value >> 8);
    return out + 2;
}

uint8_t* put32(uint8_t* out, uint32_t value) {
    return put16(put16(out, value & 0xFFFF), value >> 16);
}

}  // namespace

std::size_t bmp_file_size(int width, int height) {
    // Negative sizes count as 0, which leaves the 54 header bytes.
    return header_size + row_bytes(std::max(width, 0)) * std::size_t(std::max(height, 0));
}

void write_bmp_file(const QImage& image, uint8_t* out) {
    // RGB32 gives four bytes a pixel, which the QRgb reads below rely on.
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const std::size_t stride = row_bytes(width);
    const uint32_t pixel_bytes = uint32_t(stride * std::size_t(height));

    uint8_t* p = out;
    *p++ = 'B';
    *p++ = 'M';
    p = put32(p, uint32_t(header_size) + pixel_bytes);
    p = put32(p, 0);  // reserved
    p = put32(p, uint32_t(header_size));
    p = put32(p, 40);
    p = put32(p, uint32_t(width));
    p = put32(p, uint32_t(height));  // positive: bottom-up
    p = put16(p, 1);                 // planes
    p = put16(p, 24);
    p = put32(p, 0);  // uncompressed
    p = put32(p, pixel_bytes);
    p = put32(p, 0);  // resolution
    p = put32(p, 0);
    p = put32(p, 0);  // colours used
    p = put32(p, 0);  // colours important

    for (int y = height - 1; y >= 0; --y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        // Four bytes a pixel, each write's last byte overwritten by the next pixel's;
        // the last pixel of a row is written in three, as the file may end with it.
        for (int x = 0; x + 1 < width; ++x) {
            const QRgb c = src[x];
            // In memory this is blue, green, red, then a zero byte on any host.
            const uint32_t bgr =
                qToLittleEndian(uint32_t(qBlue(c) | qGreen(c) << 8 | qRed(c) << 16));
            std::memcpy(p + 3 * std::size_t(x), &bgr, 4);
        }
        uint8_t* row = p + 3 * std::size_t(width - 1);
        *row++ = uint8_t(qBlue(src[width - 1]));
        *row++ = uint8_t(qGreen(src[width - 1]));
        *row++ = uint8_t(qRed(src[width - 1]));
        // Zeroes the padding: three bytes for width 3, none for width 4.
        std::fill(row, p + stride, uint8_t(0));
        p += stride;
    }
}

}  // namespace rt::picture
