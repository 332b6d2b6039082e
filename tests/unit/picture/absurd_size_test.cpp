// Tiny files claiming huge pictures: refused at once, before any pixel buffer.
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "png_writer.h"
#include "test_pictures.h"

namespace rt::picture {
namespace {

using testing::FileBuilder;
using testing::icon_file;
using testing::put32;
using testing::put_chunk;

// A well-formed chunk sequence whose IHDR claims side x side RGBA pixels of 8 bits a channel while
// IDAT holds only eight bytes. The side is split by hand because PNG stores its numbers
// big-endian, unlike the little-endian formats below.
std::vector<uint8_t> png(uint32_t side) {
    FileBuilder b;
    b.raw({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    const uint8_t s[4] = {uint8_t(side >> 24), uint8_t(side >> 16), uint8_t(side >> 8),
                          uint8_t(side)};
    put_chunk(b.data, "IHDR", {s[0], s[1], s[2], s[3], s[0], s[1], s[2], s[3], 8, 6, 0, 0, 0});
    put_chunk(b.data, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    put_chunk(b.data, "IEND", {});
    return b.data;
}

// A text chunk before the image data declaring far more bytes than follow.
std::vector<uint8_t> png_long_chunk() {
    FileBuilder b;
    b.raw({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
    put_chunk(b.data, "IHDR", {0, 0, 0, 16, 0, 0, 0, 16, 8, 6, 0, 0, 0});
    // The length is over two thousand million but still under PNG's limit of 2^31 - 1, so it can
    // be refused only by comparing it with the seven bytes that follow.
    put32(b.data, 0x7E000000);
    b.raw({'t', 'E', 'X', 't', 'a', 0, 'b'});
    return b.data;
}

// The pixel offset 58 is 14 + 40 + 4: file header, info header and one palette entry. With 24 bits
// there is no palette and the offset skips those four bytes, leaving two bytes for all the rows.
std::vector<uint8_t> bmp(int32_t side, uint16_t bits, uint32_t compression) {
    FileBuilder b;
    b.raw({'B', 'M'}).u32(0).u32(0).u32(58);
    b.u32(40).u32(uint32_t(side)).u32(uint32_t(side)).u16(1).u16(bits).u32(compression);
    b.u32(0).u32(0).u32(0).u32(1).u32(0);
    b.raw({0, 0, 0, 0});  // one palette entry, or pixels
    b.raw({0x00, 0x01});  // end of bitmap, when run-length coded
    return b.data;
}

// Screen and frame sizes are separate arguments so that either claim can be the absurd one while
// the other stays small. The flag 0x80 announces a global map of two colours, the six bytes that
// follow.
std::vector<uint8_t> gif(uint16_t screen, uint16_t frame) {
    FileBuilder b;
    b.raw({'G', 'I', 'F', '8', '9', 'a'}).u16(screen).u16(screen).raw({0x80, 0, 0});
    b.raw({0, 0, 0, 255, 255, 255});
    b.u8(0x2C).u16(0).u16(0).u16(frame).u16(frame).u8(0);
    b.raw({2, 2, 0x4C, 0x01, 0, 0x3B});
    return b.data;
}

// PCX stores the last column and row, not the size, hence side - 1. The header fields add up to
// 128 bytes; then comes a single run, and the 769-byte palette block ends the file.
std::vector<uint8_t> pcx(uint16_t side) {
    FileBuilder b;
    b.raw({0x0A, 5, 1, 8}).u16(0).u16(0).u16(uint16_t(side - 1)).u16(uint16_t(side - 1));
    b.u16(72).u16(72).fill(48, 0).u8(0).u8(1).u16(side).u16(1).fill(58, 0);
    b.raw({0xFF, 0x00});
    b.u8(0x0C).fill(768, 0);
    return b.data;
}

// In an icon the DIB height covers the colour rows and the mask rows, so it is twice the side;
// 60000 is written as 120000.
std::vector<uint8_t> dib(int32_t side) {
    FileBuilder b;
    b.u32(40).u32(uint32_t(side)).u32(uint32_t(2 * side)).u16(1).u16(32).u32(0).fill(20, 0);
    b.fill(16, 0);
    return b.data;
}

// Patches the size in the first baseline frame header of a real file: height at marker + 5, width
// at marker + 7, both big-endian, so 60000 becomes 0xEA 0x60. The loop bound keeps i + 8 inside
// the data. Unlike the other formats at this side, the table expects damaged here, not too_large.
std::vector<uint8_t> jpeg(uint16_t side) {
    auto bytes = testing::fixture("jpeg_baseline.jpg");
    for (std::size_t i = 0; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            bytes[i + 5] = bytes[i + 7] = uint8_t(side >> 8);
            bytes[i + 6] = bytes[i + 8] = uint8_t(side);
            break;
        }
    return bytes;
}

// The file is made by a function, so that it is built, or its fixture read, when the test runs and
// not while the table is initialised.
struct AbsurdCase {
    const char* name;
    std::function<std::vector<uint8_t>()> make;
    DecodeError error;
};

void PrintTo(const AbsurdCase& c, std::ostream* out) { *out << c.name; }

// 60000² is over the 2^28-pixel cap; 16000² is under it but far more than the data can fill.
const AbsurdCase absurd_cases[] = {
    {"bmp_over_cap", [] { return bmp(60000, 24, 0); }, DecodeError::too_large},
    {"bmp_rows_not_in_file", [] { return bmp(16000, 24, 0); }, DecodeError::truncated},
    {"bmp_rle_beyond_data", [] { return bmp(16000, 8, 1); }, DecodeError::damaged},
    {"png_over_cap", [] { return png(60000); }, DecodeError::too_large},
    {"png_beyond_data", [] { return png(16000); }, DecodeError::damaged},
    {"png_chunk_beyond_data", png_long_chunk, DecodeError::damaged},
    {"gif_screen_over_cap", [] { return gif(60000, 1); }, DecodeError::too_large},
    {"gif_screen_beyond_data", [] { return gif(16000, 1); }, DecodeError::damaged},
    {"gif_frame_beyond_data", [] { return gif(10, 16000); }, DecodeError::damaged},
    {"pcx_over_cap", [] { return pcx(60000); }, DecodeError::too_large},
    {"pcx_beyond_data", [] { return pcx(16000); }, DecodeError::truncated},
    {"ico_dib_over_cap", [] { return icon_file({dib(60000)}); }, DecodeError::too_large},
    {"ico_dib_beyond_data", [] { return icon_file({dib(16000)}); }, DecodeError::truncated},
    {"ico_png_over_cap", [] { return icon_file({png(60000)}); }, DecodeError::too_large},
    {"jpeg_beyond_data", [] { return jpeg(60000); }, DecodeError::damaged},
};

// On Linux ru_maxrss is in KiB and is the high-water mark of the whole process. It never falls, so
// a difference of two readings shows only growth beyond the earlier peak.
long peak_resident_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class AbsurdSizeTest : public ::testing::TestWithParam<AbsurdCase> {};

// The input is built before the first reading, so its own cost is not counted. A buffer of 16000 x
// 16000 pixels at 4 bytes would take about 977 MiB, far over the 64 MiB allowed, if its pages were
// touched.
TEST_P(AbsurdSizeTest, RefusedQuicklyWithoutABigBuffer) {
    const auto bytes = GetParam().make();
    const long peak_before = peak_resident_kib();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(testing::decode_error(bytes, {629, 594}), GetParam().error);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_LT(peak_resident_kib() - peak_before, 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Claims, AbsurdSizeTest, ::testing::ValuesIn(absurd_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rt::picture
