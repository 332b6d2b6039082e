/*
 * Converts stored bitmap pixels to QRgb and hands them to a sink. Uncompressed and bit-field data
 * go through DibRowReader one row at a time, after a single check that all rows are present.
 * Run-length data are decoded by stream_dib_rle, which tracks a position and lets RunCollector
 * join neighbouring pixels into runs. Both paths allocate one row of pixels and reuse it
 * throughout.
 */
#include "picture/dib_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "picture/byte_cursor.h"
#include "picture/picture_memory.h"

namespace rt::picture {
namespace {

void indexed_row(const uint8_t* src, QRgb* dst, int width, int bit_count,
                 const std::array<QRgb, 256>& palette) {
    if (bit_count == 8) {
        for (int x = 0; x < width; ++x)
            dst[x] = palette[src[x]];
        return;
    }
    const int per_byte = 8 / bit_count;
    const unsigned mask = (1u << bit_count) - 1;
    for (int x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0; at 1 bit, x = 9 reads byte 1 with shift 6.
        const int shift = 8 - bit_count * (x % per_byte + 1);
        dst[x] = palette[(src[x / per_byte] >> shift) & mask];
    }
}

uint32_t little_endian_32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool holds_rows(const DibInfo& info, std::span<const uint8_t> bits) {
    const auto needed = dib_pixel_bytes(info);
    // A byte count that overflows 64 bits counts as not held.
    return needed && *needed <= bits.size();
}

// The pixels of one row as they are put, handed on as one run when the position jumps.
class RunCollector {
public:
    RunCollector(std::vector<QRgb> row, PictureSink& sink) : pixels_(std::move(row)), sink_(sink) {}

    // Delivers the last run on each way out of the decoder, error returns included, so the sink
    // must outlive the collector.
    ~RunCollector() { flush(); }

    void put(int y, int x, QRgb pixel) {
        // A run grows only while pixels follow each other in one row. It therefore never outgrows
        // the row-wide buffer, given that the caller keeps x below the width.
        if (y != y_ || x != x_ + count_) {
            flush();
            y_ = y;
            x_ = x;
        }
        pixels_[std::size_t(count_++)] = pixel;
    }

    void flush() {
        if (count_ > 0)
            sink_.add_pixels(y_, x_, 1, count_, pixels_.data());
        count_ = 0;
    }

private:
    std::vector<QRgb> pixels_;
    PictureSink& sink_;
    int y_ = -1;
    int x_ = 0;
    int count_ = 0;
};

}  // namespace

// One colour channel of a 16- or 32-bit pixel, scaled to 8 bits.
DibRowReader::Channel::Channel(uint32_t mask)
    : mask(mask), shift(mask ? std::countr_zero(mask) : 0), bits(std::popcount(mask)) {
    // Channels narrower than 8 bits get a rounded table. With 5 bits max is 31, so 16 becomes
    // (4080 + 15) / 31 = 132 and 31 becomes 255. An empty mask has max 0 and maps to 0.
    const uint32_t max = (1u << std::min(bits, 8)) - 1;
    for (uint32_t v = 0; bits < 8 && v <= max; ++v)
        scale[v] = uint8_t(max ? (v * 255 + max / 2) / max : 0);
}

uint32_t DibRowReader::Channel::operator()(uint32_t pixel) const {
    const uint32_t value = (pixel & mask) >> shift;
    // Wider channels keep their top 8 bits: with 10 bits, 1023 >> 2 is 255.
    return bits >= 8 ? value >> (bits - 8) : scale[value];
}

QRgb DibRowReader::channels(uint32_t pixel) const {
    return qRgb(int(channels_[0](pixel)), int(channels_[1](pixel)), int(channels_[2](pixel)));
}

// Keeps a reference to info and a view of bits, so both must outlive the reader.
DibRowReader::DibRowReader(const DibInfo& info, std::span<const uint8_t> bits, bool keep_alpha)
    : info_(info), bits_(bits),
      stride_(dib_row_bytes(info.width, info.bit_count)), channels_{Channel(info.masks[0]),
                                                                    Channel(info.masks[1]),
                                                                    Channel(info.masks[2])},
      alpha_byte_(keep_alpha && info.bit_count == 32 && info.compression == DibCompression::none) {}

void DibRowReader::read(int y, QRgb* dst) const {
    // Bottom-up data store the top row last: with height 3, y = 0 reads stored row 2.
    const int row = info_.top_down ? y : info_.height - 1 - y;
    const uint8_t* src = bits_.data() + std::size_t(row) * stride_;
    const int width = info_.width;
    switch (info_.bit_count) {
    case 1:
    case 4:
    case 8: indexed_row(src, dst, width, info_.bit_count, info_.palette); break;
    case 16:
        for (int x = 0; x < width; ++x)
            dst[x] = channels(uint32_t(src[2 * x]) | uint32_t(src[2 * x + 1]) << 8);
        break;
    case 24:
        for (int x = 0; x < width; ++x)
            dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        break;
    case 32:
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = little_endian_32(src + 4 * x);
            // Bytes in the order blue, green, red, alpha read as a little-endian number already
            // have the QRgb layout, so no conversion is needed.
            dst[x] = alpha_byte_ ? pixel : channels(pixel);
        }
        break;
    }
}

std::optional<DecodeError> stream_dib_rows(const DibInfo& info, std::span<const uint8_t> bits,
                                           PictureSink& sink) {
    // Must come before any read, because DibRowReader does no bounds checks of its own.
    if (!holds_rows(info, bits))
        return DecodeError::truncated;
    auto row = allocate_row(info.width);
    if (!row)
        return DecodeError::too_large;
    QRgb* pixels = row->data();
    const DibRowReader reader(info, bits, false);
    for (int y = 0; y < info.height; ++y) {
        reader.read(y, pixels);
        sink.add_row(pixels);
    }
    return std::nullopt;
}

std::optional<DecodeError> stream_dib_rle(const DibInfo& info, std::span<const uint8_t> bits,
                                          PictureSink& sink) {
    const int width = info.width;
    const int height = info.height;
    const bool four = info.compression == DibCompression::rle4;
    int x = 0;
    int y = 0;  // rows from the bottom
    auto row = allocate_row(width);
    if (!row)
        return DecodeError::too_large;
    RunCollector runs(std::move(*row), sink);
    // Pixels past the right edge or the top are dropped; the position never runs past them.
    auto put = [&](unsigned index) {
        if (x >= width)
            return;
        // y may equal height once the data move past the top; such pixels are not put, but x still
        // advances.
        if (y < height)
            runs.put(height - 1 - y, x, info.palette[index]);
        ++x;
    };

    ByteCursor in(bits);
    for (;;) {
        const uint8_t count = in.u8();
        const uint8_t value = in.u8();
        if (!in.ok())
            return DecodeError::truncated;
        if (count > 0) {
            // At 4 bits the two halves of value alternate, high half first: count 5 with 0x12
            // gives 1, 2, 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            // Only this code starts a new row; a run reaching the right edge does not wrap.
            // Stopping at height keeps y bounded however many line ends follow.
            y = std::min(y + 1, height);
            break;
        case 1:  // end of bitmap
            return std::nullopt;
        case 2: {  // move right and up
            const uint8_t dx = in.u8();
            const uint8_t dy = in.u8();
            x = std::min(x + dx, width);
            y = std::min(y + dy, height);
            break;
        }
        default: {  // literal pixels, padded to an even byte count
            // Five 4-bit pixels take 3 bytes plus 1 of padding; five 8-bit pixels take 5 plus 1.
            const std::size_t size = four ? (value + 1) / 2 : value;
            const auto literal = in.take(size);
            in.skip(size % 2);
            // take returns an empty span when bytes are missing, so this test must precede the
            // indexing below.
            if (!in.ok())
                return DecodeError::truncated;
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 ? literal[i / 2] & 0x0F : literal[i / 2] >> 4) : literal[i]);
            break;
        }
        }
        // Catches a move whose two offsets were cut off; they read as zero until this check.
        if (!in.ok())
            return DecodeError::truncated;
    }
}

}  // namespace rt::picture
