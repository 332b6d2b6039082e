/*
 * Turns the start of a bitmap into a checked DibInfo. read_dib_info reads the size field, lets
 * read_stored_header collect the raw fields, then tests them before narrowing them to int, and
 * reads the palette last. One ByteCursor runs through all of it, so its final position is the
 * offset at which the palette, or the header and masks, end. Unknown variants give unsupported,
 * contradictory fields damaged, and missing bytes truncated.
 */
#include "picture/dib_info.h"

#include <bit>
#include <limits>

#include "picture/byte_cursor.h"
#include "picture/checked_size.h"

namespace rt::picture {
namespace {

constexpr uint32_t core_header_size = 12;
constexpr uint32_t info_header_size = 40;
constexpr uint32_t v4_header_size = 108;
constexpr uint32_t v5_header_size = 124;

// The fields as stored, before any check.
struct StoredHeader {
    uint32_t size = 0;
    // 64 bits hold both the unsigned 16-bit and the signed 32-bit forms, and let any stored height
    // be negated.
    int64_t width = 0;
    int64_t height = 0;
    uint16_t planes = 0;
    uint16_t bit_count = 0;
    uint32_t compression = 0;
    uint32_t colours_used = 0;
    std::array<uint32_t, 3> masks{};
};

constexpr uint32_t bi_bitfields = 3;

bool known_header_size(uint32_t size) {
    return size == core_header_size || size == info_header_size || size == v4_header_size ||
           size == v5_header_size;
}

// Reads the fields after the 4-byte size.
StoredHeader read_stored_header(ByteCursor& in, uint32_t size) {
    StoredHeader h;
    h.size = size;
    if (h.size == core_header_size) {
        // The core form stores unsigned 16-bit sizes, so its height is never negative;
        // compression, colour count and masks keep their zero defaults.
        h.width = in.u16();
        h.height = in.u16();
        h.planes = in.u16();
        h.bit_count = in.u16();
        return h;
    }
    h.width = in.i32();
    h.height = in.i32();
    h.planes = in.u16();
    h.bit_count = in.u16();
    h.compression = in.u32();
    in.skip(12);  // image size and resolution: nothing here needs them
    h.colours_used = in.u32();
    in.skip(4);  // important colours
    // Masks follow a 40-byte header and open the rest of a V4 or V5 header.
    if (h.compression == bi_bitfields) {
        h.masks[0] = in.u32();
        h.masks[1] = in.u32();
        h.masks[2] = in.u32();
    }
    // The position includes the 4-byte size. A V4 header without masks stands at 40 here and skips
    // 68 more; a 40-byte header with masks stands at 52, where the subtraction would wrap without
    // this test.
    if (in.position() < h.size)
        in.skip(h.size - in.position());
    return h;
}

bool bit_count_allowed(const StoredHeader& h) {
    switch (h.bit_count) {
    case 1:
    case 4:
    case 8:
    case 24: return true;
    case 16:
    case 32: return h.size != core_header_size;
    default: return false;
    }
}

std::optional<DibCompression> compression_of(const StoredHeader& h) {
    switch (h.compression) {
    case 0: return DibCompression::none;
    // Each run-length code is tied to one pixel depth; any other pairing yields nullopt, which the
    // caller reports as damaged.
    case 1: return h.bit_count == 8 ? std::optional(DibCompression::rle8) : std::nullopt;
    case 2: return h.bit_count == 4 ? std::optional(DibCompression::rle4) : std::nullopt;
    case 3:
        if (h.bit_count == 16 || h.bit_count == 32)
            return DibCompression::bitfields;
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool mask_usable(uint32_t mask, int bit_count) {
    if (bit_count == 16 && mask > 0xFFFF)
        return false;
    // An empty mask is accepted and must leave before the shift, since countr_zero would give 32
    // and shifting by that is undefined.
    if (mask == 0)
        return true;
    // 0x7C00 shifts down to 0x1F, and 0x1F & 0x20 is 0, so it passes; a mask of 5 gives 5 & 6 = 4
    // and fails.
    const uint32_t bits = mask >> std::countr_zero(mask);
    return (bits & (bits + 1)) == 0;  // one run of ones
}

std::array<uint32_t, 3> default_masks(int bit_count) {
    if (bit_count == 16)
        return {0x7C00, 0x03E0, 0x001F};
    return {0xFF0000, 0x00FF00, 0x0000FF};
}

}  // namespace

std::variant<DibInfo, DecodeError> read_dib_info(std::span<const uint8_t> dib) {
    ByteCursor in(dib);
    const uint32_t header_size = in.u32();
    if (!in.ok())
        return DecodeError::truncated;
    if (!known_header_size(header_size))
        return DecodeError::unsupported;
    const StoredHeader h = read_stored_header(in, header_size);
    if (!in.ok())
        return DecodeError::truncated;
    if (h.compression > bi_bitfields || !bit_count_allowed(h))
        return DecodeError::unsupported;
    const auto compression = compression_of(h);
    // The lowest 32-bit height is refused because its positive counterpart does not fit in an int.
    if (!compression || h.planes != 1 || h.width <= 0 || h.height == 0 ||
        h.height == std::numeric_limits<int32_t>::min())
        return DecodeError::damaged;

    DibInfo info;
    info.width = int(h.width);
    info.top_down = h.height < 0;
    info.height = int(info.top_down ? -h.height : h.height);
    info.bit_count = h.bit_count;
    info.compression = *compression;
    if (is_rle(info.compression) && info.top_down)
        return DecodeError::damaged;

    info.masks =
        info.compression == DibCompression::bitfields ? h.masks : default_masks(h.bit_count);
    for (const uint32_t mask : info.masks)
        if (!mask_usable(mask, h.bit_count))
            return DecodeError::damaged;

    // Filling all 256 entries first lets a pixel index beyond the stored colours still find a
    // valid entry.
    info.palette.fill(qRgb(0, 0, 0));
    if (h.bit_count <= 8) {
        const uint32_t full = 1u << h.bit_count;
        if (h.colours_used > full)
            return DecodeError::damaged;
        // A stored count of zero means the full palette: 16 colours at 4 bits, 256 at 8.
        const uint32_t count = h.colours_used ? h.colours_used : full;
        const bool core = h.size == core_header_size;
        for (uint32_t i = 0; i < count; ++i) {
            const uint8_t blue = in.u8();
            const uint8_t green = in.u8();
            const uint8_t red = in.u8();
            // Core palettes use three bytes a colour, the other headers four.
            if (!core)
                in.skip(1);
            info.palette[i] = qRgb(red, green, blue);
        }
        if (!in.ok())
            return DecodeError::truncated;
    }
    info.size = in.position();
    return info;
}

uint64_t dib_row_bytes(int width, int bit_count) {
    // Three pixels of 24 bits make 72 bits; (72 + 31) / 32 is 3 words, so 12 bytes. The product is
    // taken in 64 bits because a large width would overflow 32.
    return (uint64_t(width) * uint64_t(bit_count) + 31) / 32 * 4;
}

std::optional<uint64_t> dib_pixel_bytes(const DibInfo& info) {
    return checked_mul(dib_row_bytes(info.width, info.bit_count), uint64_t(info.height));
}

}  // namespace rt::picture
