// BMP files: a 14-byte file header, then a device-independent bitmap.
#include <optional>
#include <variant>

#include "picture/byte_cursor.h"
#include "picture/decoder.h"
#include "picture/dib_info.h"
#include "picture/dib_rows.h"
#include "picture/picture_memory.h"

namespace rt::picture {
namespace {

constexpr std::size_t file_header_size = 14;

// A run-length byte pair gives at most 255 pixels, and skips may leave whole rows
// out, but a picture over 1024 pixels per byte of data is taken to be nonsense.
constexpr uint64_t rle_pixels_per_byte = 1024;

bool sniff(Head head) { return head[0] == 'B' && head[1] == 'M'; }

std::optional<DecodeError> stream(std::span<const uint8_t> bytes, QSize, PictureSink& sink) {
    ByteCursor in(bytes);
    in.skip(2);  // "BM"
    in.skip(4);  // the file size: writers disagree on it, and nothing needs it
    in.skip(4);  // reserved
    const uint32_t bits_offset = in.u32();
    if (!in.ok())
        return DecodeError::truncated;

    auto read = read_dib_info(bytes_from(bytes, file_header_size));
    if (auto* error = std::get_if<DecodeError>(&read))
        return *error;
    const DibInfo& info = std::get<DibInfo>(read);
    if (bits_offset < file_header_size + info.size)
        return DecodeError::damaged;
    if (bits_offset > bytes.size())
        return DecodeError::truncated;
    if (!within_picture_cap(info.width, info.height))
        return DecodeError::too_large;

    const auto bits = bytes.subspan(bits_offset);
    const bool rle = is_rle(info.compression);
    if (rle) {
        if (!plausible_for_data(info.width, info.height, bits.size(), rle_pixels_per_byte))
            return DecodeError::damaged;
    } else {
        const auto needed = dib_pixel_bytes(info);
        if (!needed || *needed > bits.size())
            return DecodeError::truncated;
    }

    const QSize size(info.width, info.height);
    if (!rle) {
        if (!sink.begin(size, size, Alpha::opaque))
            return DecodeError::too_large;
        return stream_dib_rows(info, bits, sink);
    }
    // Run-length data come bottom-up and may skip pixels, which stay black.
    if (!sink.begin_any_order(size, size, Alpha::opaque, RowFormat::argb32, qRgb(0, 0, 0)))
        return DecodeError::too_large;
    return stream_dib_rle(info, bits, sink);
}

}  // namespace

const Decoder bmp_decoder{Format::bmp, sniff, stream};

}  // namespace rt::picture
