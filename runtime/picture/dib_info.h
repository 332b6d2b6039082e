#pragma once
// The header, colour masks and palette of a device-independent bitmap, as BMP
// files and BMP entries of icons hold them.
#include <QColor>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "picture/decoded_picture.h"

namespace rt::picture {

enum class DibCompression { none, rle8, rle4, bitfields };

inline bool is_rle(DibCompression compression) {
    return compression == DibCompression::rle8 || compression == DibCompression::rle4;
}

struct DibInfo {
    int width = 0;
    int height = 0;  // rows, positive; a negative header height sets top_down
    bool top_down = false;
    int bit_count = 0;
    DibCompression compression = DibCompression::none;
    std::array<uint32_t, 3> masks{};  // red, green, blue of 16- and 32-bit pixels
    std::array<QRgb, 256> palette{};  // opaque; entries the file does not give are black
    std::size_t size = 0;             // bytes of header, masks and palette
};

// Reads and checks the header at the start of dib and the masks and palette after it:
// 12-byte core, 40-byte info, 108-byte V4 and 124-byte V5 headers.
std::variant<DibInfo, DecodeError> read_dib_info(std::span<const uint8_t> dib);

// Bytes in one stored row; rows are padded to 32 bits.
uint64_t dib_row_bytes(int width, int bit_count);

// Bytes of all uncompressed rows; nullopt when that does not fit in 64 bits.
std::optional<uint64_t> dib_pixel_bytes(const DibInfo& info);

}  // namespace rt::picture
