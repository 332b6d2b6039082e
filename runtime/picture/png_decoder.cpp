// PNG files through libpng's simplified reading API, converted to 8-bit straight BGRA,
// or to BGR when the file has no alpha.
#include <png.h>

#include <QtEndian>
#include <optional>

#include "picture/decoder.h"
#include "picture/picture_memory.h"

namespace rt::picture {
namespace {

// Deflate gives at most 1032 bytes per input byte, and a byte holds at most 8 pixels.
constexpr uint64_t png_pixels_per_byte = 8 * 1032;

// QImage::Format_ARGB32 as bytes in memory.
constexpr png_uint_32 argb32_format =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

bool sniff(Head head) {
    return head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
}

// Frees libpng's state on every way out.
struct PngRead {
    png_image image{};
    PngRead() { image.version = PNG_IMAGE_VERSION; }
    ~PngRead() { png_image_free(&image); }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;
};

// A file without alpha is read as three bytes a pixel: the same colours, less to write.
std::optional<DecodeError> stream(std::span<const uint8_t> bytes, QSize, PictureSink& sink) {
    PngRead read;
    png_image& image = read.image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return DecodeError::damaged;
    // PNG_IMAGE_SIZE wraps in 32 bits, so the size is checked here in 64.
    if (!within_picture_cap(image.width, image.height))
        return DecodeError::too_large;
    if (!plausible_for_data(image.width, image.height, bytes.size(), png_pixels_per_byte))
        return DecodeError::damaged;

    const QSize size(int(image.width), int(image.height));
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    if (!sink.begin(size, size, alpha ? Alpha::blend : Alpha::opaque,
                    alpha ? RowFormat::argb32 : RowFormat::bgr24))
        return DecodeError::too_large;
    auto pixels = allocate_picture(size.width(), size.height(),
                                   alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    if (!pixels)
        return DecodeError::too_large;
    image.format = alpha ? argb32_format : png_uint_32(PNG_FORMAT_BGR);
    if (!png_image_finish_read(&image, nullptr, pixels->bits(), png_int_32(pixels->bytesPerLine()),
                               nullptr))
        return DecodeError::damaged;
    add_rows(*pixels, sink);
    return std::nullopt;
}

}  // namespace

const Decoder png_decoder{Format::png, sniff, stream};

}  // namespace rt::picture
