#pragma once
// The one place decoders get pixel buffers from, and the limits on what a header may claim.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rt::picture {

// 2^28 pixels: 1 GiB of ARGB32.
inline constexpr uint64_t max_picture_pixels = uint64_t{1} << 28;

// The longest file read as a picture: five bytes for each pixel under the cap. The
// largest files a picture within the cap needs are uncompressed: a 32-bit BMP or an
// 8-bit RGBA PNG stored without compression takes four bytes a pixel, and the fifth
// leaves more than room for headers, palettes, PNG filter bytes and chunk framing,
// and metadata (colour profiles, comments). JPEG and PNG have no such bound, as any
// amount of metadata may come with them; a 16-bit PNG stored uncompressed, or a JPEG
// of noise at the highest quality, could pass it near the cap, which no encoder
// makes of a real picture.
inline constexpr int64_t max_picture_file_bytes = 5 * int64_t(max_picture_pixels);

// Both sides positive and the area within max_picture_pixels.
bool within_picture_cap(int64_t width, int64_t height);

// Whether width × height pixels can come out of data_bytes bytes of coded data when
// each byte yields at most pixels_per_byte pixels; a header claiming more is absurd.
bool plausible_for_data(int64_t width, int64_t height, std::size_t data_bytes,
                        uint64_t pixels_per_byte);

// An uninitialised buffer, Format_ARGB32 unless told; nullopt (too large) when over
// the cap or the memory is not there.
std::optional<QImage> allocate_picture(int width, int height,
                                       QImage::Format format = QImage::Format_ARGB32);

// One row of ARGB32 pixels to decode into, all 0 (transparent black); nullopt (too large)
// when over the cap or the memory is not there.
std::optional<std::vector<QRgb>> allocate_row(int width);

}  // namespace rt::picture
