/*
 * Builds PNG files in memory from a layout and a seed, without a PNG library; zlib supplies only
 * the compression and the checksums. make_png draws the samples in picture order, cuts them into
 * passes and packed rows, deflates those and wraps everything in chunks. Draws come from one
 * generator in a fixed order, so moving or adding one changes the later content of the files for a
 * given seed.
 */
#include "png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace rt::picture::testing {

void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

void put_chunk(std::vector<uint8_t>& out, const std::string& type,
               const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    // The CRC covers the type and the data but not the length, so those two are joined first. This
    // also keeps the CRC input from being empty for IEND, which has no data.
    std::vector<uint8_t> sealed(type.begin(), type.end());
    sealed.insert(sealed.end(), data.begin(), data.end());
    out.insert(out.end(), sealed.begin(), sealed.end());
    put32(out, uint32_t(crc32(0, sealed.data(), uInt(sealed.size()))));
}

namespace {

// Samples stored for each pixel. A palette pixel is a single index, so it falls under the default
// together with grey.
int channels(uint8_t colour_type) {
    switch (colour_type) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// A small linear congruential generator: the same files on every machine.
struct Draw {
    uint32_t state;
    // Returns a number from 0 to below - 1; below must not be 0. The state wraps at 32 bits, and
    // the low 8 bits are dropped because they repeat soonest in such a generator.
    uint32_t next(uint32_t below) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % below;
    }
};

// One row of samples packed at the bit depth, behind filter type 0.
void put_row(std::vector<uint8_t>& raw, const std::vector<uint32_t>& samples, int depth) {
    raw.push_back(0);
    if (depth >= 8) {
        for (const uint32_t s : samples) {
            if (depth == 16)
                raw.push_back(uint8_t(s >> 8));
            raw.push_back(uint8_t(s));
        }
        return;
    }
    // Below 8 bits the first sample takes the highest bits. The depths 1, 2 and 4 divide 8, so
    // filled lands on 8 exactly, and each sample must be less than 1 << depth. At depth 2 the
    // samples 1, 2, 3 give 0x1B with 6 bits filled, and the last line shifts them up to 0x6C.
    uint32_t bits = 0;
    int filled = 0;
    for (const uint32_t s : samples) {
        bits = (bits << depth) | s;
        filled += depth;
        if (filled == 8) {
            raw.push_back(uint8_t(bits));
            bits = 0;
            filled = 0;
        }
    }
    if (filled > 0)
        raw.push_back(uint8_t(bits << (8 - filled)));
}

// The seven Adam7 passes: pass i takes every x_step[i]-th column from x_start[i] and every
// y_step[i]-th row from y_start[i]. Together they visit each pixel exactly once.
constexpr std::array<uint32_t, 7> x_start{0, 4, 0, 2, 0, 1, 0};
constexpr std::array<uint32_t, 7> x_step{8, 8, 4, 4, 2, 2, 1};
constexpr std::array<uint32_t, 7> y_start{0, 0, 4, 0, 2, 0, 1};
constexpr std::array<uint32_t, 7> y_step{8, 8, 8, 4, 4, 2, 2};

}  // namespace

std::vector<uint8_t> be32(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> out;
    for (const uint32_t w : words)
        put32(out, w);
    return out;
}

std::vector<uint8_t> make_png(const PngLayout& layout, const std::vector<PngChunk>& extra,
                              uint32_t seed) {
    Draw draw{seed};
    const int per_pixel = channels(layout.colour_type);
    const uint32_t values = 1u << layout.bit_depth;
    // Each sample's value is its index's in a drawn order of all values, so every value occurs.
    std::vector<uint32_t> order(std::min<uint32_t>(values, 65536));
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Shuffles from the end down, swapping each place with one at or below it, so order stays a
    // permutation.
    for (uint32_t i = uint32_t(order.size()); i > 1; --i)
        std::swap(order[i - 1], order[draw.next(i)]);
    const std::size_t samples_per_row = std::size_t(layout.width) * per_pixel;
    std::vector<uint32_t> samples(samples_per_row * layout.height);
    // With 16 values, sample 3 and a draw of 1 take order[22 % 16], that is order[6]. All samples
    // are drawn before the passes split them, so a file and its interlaced twin hold the same
    // picture.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = order[(i * 7 + draw.next(3)) % order.size()];

    std::vector<uint8_t> raw;
    const int passes = layout.interlaced ? 7 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const bool adam7 = layout.interlaced;
        const uint32_t x0 = adam7 ? x_start[pass] : 0, dx = adam7 ? x_step[pass] : 1;
        const uint32_t y0 = adam7 ? y_start[pass] : 0, dy = adam7 ? y_step[pass] : 1;
        // A pass without columns must write no rows at all; otherwise each of its rows would still
        // leave a filter byte in the data.
        if (x0 >= layout.width || y0 >= layout.height)
            continue;
        for (uint32_t y = y0; y < layout.height; y += dy) {
            std::vector<uint32_t> row;
            for (uint32_t x = x0; x < layout.width; x += dx)
                for (int c = 0; c < per_pixel; ++c)
                    row.push_back(samples[y * samples_per_row + x * per_pixel + c]);
            put_row(raw, row, layout.bit_depth);
        }
    }
    std::vector<uint8_t> packed(compressBound(uLong(raw.size())));
    uLongf packed_size = uLongf(packed.size());
    compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), 9);
    packed.resize(packed_size);

    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> header = be32({layout.width, layout.height});
    header.insert(header.end(),
                  {layout.bit_depth, layout.colour_type, 0, 0, uint8_t(layout.interlaced)});
    put_chunk(out, "IHDR", header);
    for (const PngChunk& chunk : extra)
        put_chunk(out, chunk.type, chunk.data);
    // Readers need this order: colour chunks such as gAMA and iCCP before PLTE, tRNS after it, and
    // both before IDAT. The palette has an entry for each index the depth can hold.
    if (layout.colour_type == 3) {
        std::vector<uint8_t> palette;
        for (uint32_t i = 0; i < 3 * values; ++i)
            palette.push_back(uint8_t(draw.next(256)));
        put_chunk(out, "PLTE", palette);
    }
    if (layout.transparency) {
        // A palette file lists one alpha fewer than its entries, and PNG takes the missing last
        // one as opaque. Grey and RGB files name one colour, two bytes a channel whatever the
        // depth.
        std::vector<uint8_t> chosen;
        if (layout.colour_type == 3) {
            for (uint32_t i = 0; i + 1 < values; ++i)
                chosen.push_back(uint8_t(draw.next(256)));
        } else {
            for (int c = 0; c < per_pixel; ++c)
                chosen.insert(chosen.end(), {uint8_t(samples[c] >> 8), uint8_t(samples[c])});
        }
        put_chunk(out, "tRNS", chosen);
    }
    put_chunk(out, "IDAT", packed);
    put_chunk(out, "IEND", {});
    return out;
}

}  // namespace rt::picture::testing
