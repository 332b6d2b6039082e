// PNG files read row by row through libpng, converted to 8-bit straight BGRA, or to BGR
// when the file has no alpha, with the transforms libpng's simplified reading API sets
// for those formats, so the pixels are the ones it gives; unlike it, this never holds
// the whole picture.
#include <png.h>

#include <QtEndian>
#include <csetjmp>
#include <cstring>
#include <optional>

#include "picture/decoder.h"
#include "picture/picture_memory.h"

namespace rt::picture {
namespace {

// Deflate gives at most 1032 bytes per input byte, and a byte holds at most 8 pixels.
constexpr uint64_t png_pixels_per_byte = 8 * 1032;

// QImage::Format_ARGB32 as bytes in memory: BGRA here, ARGB on a big-endian machine.
constexpr bool alpha_first = Q_BYTE_ORDER != Q_LITTLE_ENDIAN;

bool sniff(Head head) {
    return head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
}

// The simplified API's handlers: an error ends the read, warnings go unheard.
[[noreturn]] void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void on_warning(png_structp, png_const_charp) {}

struct MemorySource {
    std::span<const uint8_t> left;
};

void read_memory(png_structp png, png_bytep out, size_t need) {
    auto& source = *static_cast<MemorySource*>(png_get_io_ptr(png));
    if (source.left.size() < need)
        png_error(png, "read beyond end of data");
    std::memcpy(out, source.left.data(), need);
    source.left = source.left.subspan(need);
}

// Whether a chunk before the image data runs past the end of the file. libpng sets aside
// and clears a buffer of the declared length before it reads an ancillary chunk, up to
// 2 GiB for a few bytes; the read then fails all the same.
bool chunk_past_the_end(std::span<const uint8_t> bytes) {
    constexpr std::size_t signature = 8, header = 8, checksum = 4;
    for (std::size_t at = signature; at <= bytes.size() && bytes.size() - at >= header;) {
        if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0)
            return false;
        const uint64_t end =
            uint64_t(at) + header + qFromBigEndian<uint32_t>(bytes.data() + at) + checksum;
        if (end > bytes.size())
            return true;
        at = std::size_t(end);
    }
    return false;
}

// Frees libpng's state and the row buffer on every way out.
struct PngRead {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_bytep row = nullptr;
    PngRead() = default;
    ~PngRead() {
        if (png) {
            png_free(png, row);
            png_destroy_read_struct(&png, &info, nullptr);
        }
    }
    PngRead(const PngRead&) = delete;
    PngRead& operator=(const PngRead&) = delete;
};

// Alpha in the file: an alpha channel, or a tRNS chunk libpng kept.
bool has_alpha(png_structp png, png_infop info) {
    if (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA)
        return true;
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    return png_get_tRNS(png, info, &alphas, &count, &colour) && count > 0;
}

// What the simplified API sets up for 8-bit colour output (BGRA, or BGR without alpha): the
// same calls in the same order, as libpng's result may depend on it.
void set_transforms(png_structp png, png_infop info, bool alpha) {
    png_set_expand(png);
    if (!(png_get_color_type(png, info) & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    const bool sixteen = png_get_bit_depth(png, info) == 16;
    // The file's gamma when it names none: linear for 16 bits, sRGB otherwise.
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, sixteen ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
    if (sixteen)
        png_set_scale_16(png);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    if (alpha && alpha_first)
        png_set_swap_alpha(png);
    else
        png_set_bgr(png);
}

// Every pass's rows as runs of pixels: libpng leaves a pass's row packed at the start of a
// buffer as wide as the picture. Its own de-interlacing, which the simplified API turns on,
// stays off: it combines the passes in a whole picture.
void read_interlaced(PngRead& read, QSize size, PictureSink& sink) {
    for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(png_uint_32(size.width()), pass);
        const png_uint_32 rows = PNG_PASS_ROWS(png_uint_32(size.height()), pass);
        if (columns == 0 || rows == 0)
            continue;
        for (png_uint_32 r = 0; r < rows; ++r) {
            png_read_row(read.png, read.row, nullptr);
            sink.add_pixels(int(PNG_ROW_FROM_PASS_ROW(r, pass)), int(PNG_PASS_START_COL(pass)),
                            1 << PNG_PASS_COL_SHIFT(pass), int(columns), read.row);
        }
    }
}

// libpng ends an error by a jump back here: nothing in this frame has a destructor.
std::optional<DecodeError> read_picture(PngRead& read, std::size_t data_bytes, PictureSink& sink) {
    if (setjmp(png_jmpbuf(read.png)))
        return DecodeError::damaged;
    png_set_benign_errors(read.png, 1);
    png_read_info(read.png, read.info);
    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);
    if (!within_picture_cap(width, height))
        return DecodeError::too_large;
    if (!plausible_for_data(width, height, data_bytes, png_pixels_per_byte))
        return DecodeError::damaged;

    const bool alpha = has_alpha(read.png, read.info);
    set_transforms(read.png, read.info, alpha);
    const bool interlaced = png_get_interlace_type(read.png, read.info) != PNG_INTERLACE_NONE;
    png_read_update_info(read.png, read.info);

    const QSize size{int(width), int(height)};
    const RowFormat format = alpha ? RowFormat::argb32 : RowFormat::bgr24;
    const Alpha drawn = alpha ? Alpha::blend : Alpha::opaque;
    // Every pixel of a whole decode comes, so what an unset one is never shows.
    if (!(interlaced ? sink.begin_any_order(size, size, drawn, format, 0)
                     : sink.begin(size, size, drawn, format)))
        return DecodeError::too_large;
    read.row = static_cast<png_bytep>(png_malloc(read.png, png_get_rowbytes(read.png, read.info)));
    if (interlaced) {
        read_interlaced(read, size, sink);
        return std::nullopt;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(read.png, read.row, nullptr);
        sink.add_row(read.row);
    }
    return std::nullopt;
}

std::optional<DecodeError> stream(std::span<const uint8_t> bytes, QSize, PictureSink& sink) {
    if (chunk_past_the_end(bytes))
        return DecodeError::damaged;
    PngRead read;
    if (!read.info)
        return DecodeError::damaged;
    MemorySource source{bytes};
    png_set_read_fn(read.png, &source, read_memory);
    return read_picture(read, bytes.size(), sink);
}

}  // namespace

const Decoder png_decoder{Format::png, sniff, stream};

}  // namespace rt::picture
