#pragma once
// Writes PNG files of any colour type, bit depth and interlace, with chosen chunks before
// the image data, so the PNG tests can cover what no single encoder writes.
#include <cstdint>
#include <string>
#include <vector>

namespace rt::picture::testing {

struct PngChunk {
    std::string type;
    std::vector<uint8_t> data;
};

struct PngLayout {
    uint32_t width;
    uint32_t height;
    uint8_t colour_type;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    uint8_t bit_depth;
    bool interlaced;
    // A tRNS chunk: the first pixel's colour transparent (grey, RGB), or drawn alphas for
    // all palette entries but the last.
    bool transparency = false;
};

// Samples of every value a sample can take, in an order drawn from seed; a palette file
// gets a full palette of colours drawn too. extra goes before PLTE.
std::vector<uint8_t> make_png(const PngLayout& layout, const std::vector<PngChunk>& extra,
                              uint32_t seed);

// Appends a big-endian 32-bit word.
void put32(std::vector<uint8_t>& out, uint32_t value);

// Appends a chunk: its length, type, data and CRC.
void put_chunk(std::vector<uint8_t>& out, const std::string& type,
               const std::vector<uint8_t>& data);

// A chunk's data as big-endian 32-bit words.
std::vector<uint8_t> be32(std::initializer_list<uint32_t> words);

}  // namespace rt::picture::testing
