#include "picture/picture_memory.h"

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
    return pixels && (!most || *pixels <= *most);
}

std::optional<QImage> allocate_picture(int width, int height) {
    if (!within_picture_cap(width, height))
        return std::nullopt;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    return image;
}

}  // namespace rt::picture
