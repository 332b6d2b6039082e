/*
 * Checks claimed picture sizes and turns accepted ones into pixel memory. Areas come from a
 * checked 64-bit product, so one that overflows is refused. allocate_picture gives a QImage that
 * releases its block through free_block, while allocate_row returns a plain vector; both answer
 * nullopt when the size or the memory fails.
 */
#include "picture/picture_memory.h"

#include <new>

#include "core/large_blocks.h"
#include "picture/checked_size.h"

namespace rt::picture {

bool within_picture_cap(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0)
        return false;
    const auto pixels = checked_mul(uint64_t(width), uint64_t(height));
    return pixels && *pixels <= max_picture_pixels;
}

bool plausible_for_data(int64_t width, int64_t height, std::size_t data_bytes,
                        uint64_t pixels_per_byte) {
    if (width <= 0 || height <= 0)
        return false;
    const auto pixels = checked_mul(uint64_t(width), uint64_t(height));
    const auto most = checked_mul(data_bytes, pixels_per_byte);
    // An overflowing limit is larger than any area that fits 64 bits, so it counts as met; an
    // overflowing area does not pass.
    return pixels && (!most || *pixels <= *most);
}

namespace {

// A picture's pixels follow the block's length, which its release needs.
constexpr std::size_t block_header = 64;

// QImage hands back only the pointer, so the length must already stand at the block's start.
void free_block(void* block) { memory_block_free(block, *static_cast<std::size_t*>(block)); }

}  // namespace

std::optional<QImage> allocate_picture(int width, int height, QImage::Format format) {
    if (!within_picture_cap(width, height))
        return std::nullopt;
    const qsizetype row_bytes =
        qsizetype(width) * (QImage::toPixelFormat(format).bitsPerPixel() / 8);
    const std::size_t length = block_header + std::size_t(row_bytes) * std::size_t(height);
    void* block = memory_block_alloc(length);
    if (!block)
        return std::nullopt;
    *static_cast<std::size_t*>(block) = length;
    QImage image(static_cast<uchar*>(block) + block_header, width, height, row_bytes, format,
                 free_block, block);
    // A null image has not taken over the block, so it is freed here.
    if (image.isNull()) {
        memory_block_free(block, length);
        return std::nullopt;
    }
    return image;
}

std::optional<std::vector<QRgb>> allocate_row(int width) {
    if (!within_picture_cap(width, 1))
        return std::nullopt;
    try {
        return std::vector<QRgb>(std::size_t(width));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace rt::picture
