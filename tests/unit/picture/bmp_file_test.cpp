/*
 * Writes small pictures with write_bmp_file and checks the bytes against the BMP layout: header
 * fields, bottom-up rows, blue-green-red order and zero padding. The buffer comes from the caller
 * and is sized by bmp_file_size, so the two functions must agree, which the last test checks with
 * guard bytes.
 */
#include "picture/bmp_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt::picture {
namespace {

// Puts the bytes together by shifts, so the result does not depend on the machine's byte order or
// on alignment. Each byte is widened first, as shifting a promoted int by 24 could reach the sign
// bit.
uint32_t le32(const std::vector<uint8_t>& b, std::size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

uint16_t le16(const std::vector<uint8_t>& b, std::size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// Pixel (x, y) gets red x, green y, blue 100 + x + y, so every pixel is told apart.
QImage numbered(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x, y, 100 + x + y));
    return image;
}

// The buffer starts as 0xAA, not zero, so a header or padding byte that the writer leaves
// untouched is seen as wrong.
std::vector<uint8_t> file_of(const QImage& image) {
    std::vector<uint8_t> file(bmp_file_size(image.width(), image.height()), 0xAA);
    write_bmp_file(image, file.data());
    return file;
}

// The size is 54 plus the height times 3 x width rounded up to a multiple of 4. Width 5 needs 15
// bytes and takes 16, so two rows give 54 + 32 = 86; width 629 needs 1887 and takes 1888.
TEST(BmpFile, SizesFollowPaddedRows) {
    EXPECT_EQ(bmp_file_size(4, 3), 90u);
    EXPECT_EQ(bmp_file_size(5, 2), 86u);
    EXPECT_EQ(bmp_file_size(1, 1), 58u);
    EXPECT_EQ(bmp_file_size(629, 594), 54u + 1888u * 594u);
}

TEST(BmpFile, HeadersDescribeBottomUp24Bit) {
    const auto file = file_of(numbered(5, 2));
    ASSERT_EQ(file.size(), 86u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(le32(file, 2), file.size());  // bfSize
    EXPECT_EQ(le32(file, 6), 0u);           // reserved
    EXPECT_EQ(le32(file, 10), 54u);         // bfOffBits
    EXPECT_EQ(le32(file, 14), 40u);         // biSize
    EXPECT_EQ(le32(file, 18), 5u);          // biWidth
    EXPECT_EQ(le32(file, 22), 2u);          // biHeight, positive
    EXPECT_EQ(le16(file, 26), 1u);          // planes
    EXPECT_EQ(le16(file, 28), 24u);         // bit count
    EXPECT_EQ(le32(file, 30), 0u);          // compression
    EXPECT_EQ(le32(file, 34), 32u);         // biSizeImage: 2 rows of 16
    for (std::size_t at = 38; at < 54; at += 4)
        EXPECT_EQ(le32(file, at), 0u) << "at " << at;
}

// With a stride of 16 the bottom row fills bytes 54 to 69 and the top row 70 to 85, so 69 and 85
// are the padding bytes. Blue in the bottom row is 100 + x + 1.
TEST(BmpFile, FirstRowIsBottomRowInBgrWithZeroPadding) {
    const auto file = file_of(numbered(5, 2));
    // Bottom row (y 1) first: 15 bytes of pixels, then one padding byte.
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(file[54 + 3 * x], 101 + x) << "blue of x " << x;
        EXPECT_EQ(file[54 + 3 * x + 1], 1) << "green of x " << x;
        EXPECT_EQ(file[54 + 3 * x + 2], x) << "red of x " << x;
    }
    EXPECT_EQ(file[69], 0);
    EXPECT_EQ(file[70], 100);  // top row, x 0: blue
    EXPECT_EQ(file[71], 0);
    EXPECT_EQ(file[72], 0);
    EXPECT_EQ(file[85], 0);
}

TEST(BmpFile, OnePixel) {
    const auto file = file_of(numbered(1, 1));
    ASSERT_EQ(file.size(), 58u);
    EXPECT_EQ(le32(file, 2), 58u);
    EXPECT_EQ(le32(file, 34), 4u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 54, file.end()),
              (std::vector<uint8_t>{100, 0, 0, 0}));
}

// Widths 1 to 9 meet every padding length from 0 to 3 more than once. The 8 extra bytes must keep
// their 0xAA, which shows a write past the size that bmp_file_size gave.
TEST(BmpFile, EveryWidthPutsEachPixelInPlaceAndNothingPastTheEnd) {
    for (int width = 1; width <= 9; ++width)
        for (int height = 1; height <= 3; ++height) {
            const std::size_t size = bmp_file_size(width, height);
            std::vector<uint8_t> file(size + 8, 0xAA);
            write_bmp_file(numbered(width, height), file.data());
            const std::size_t stride = (size - 54) / std::size_t(height);
            int wrong = 0;
            for (int y = 0; y < height; ++y) {
                // Picture row y lies height - 1 - y strides after the headers, because the bottom
                // row is stored first.
                const std::size_t row = 54 + std::size_t(height - 1 - y) * stride;
                for (int x = 0; x < width; ++x) {
                    const std::size_t at = row + 3 * std::size_t(x);
                    wrong += file[at] != 100 + x + y || file[at + 1] != y || file[at + 2] != x;
                }
                for (std::size_t pad = row + 3 * std::size_t(width); pad < row + stride; ++pad)
                    wrong += file[pad] != 0;
            }
            for (std::size_t after = size; after < file.size(); ++after)
                wrong += file[after] != 0xAA;
            EXPECT_EQ(wrong, 0) << width << "x" << height;
        }
}

}  // namespace
}  // namespace rt::picture
