#include "png_reference.h"

#include <png.h>

#include <QtEndian>
#include <cstring>

#include "picture/decoder.h"
#include "picture/picture_memory.h"

namespace fuzz {
namespace {

using namespace rt::picture;

// Deflate gives at most 1032 bytes per input byte, and a byte holds at most 8 pixels.
constexpr uint64_t png_pixels_per_byte = 8 * 1032;

// QImage::Format_ARGB32 as bytes in memory.
constexpr png_uint_32 argb32_format =
    Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

struct SimplifiedRead {
    png_image image{};
    SimplifiedRead() { image.version = PNG_IMAGE_VERSION; }
    ~SimplifiedRead() { png_image_free(&image); }
    SimplifiedRead(const SimplifiedRead&) = delete;
    SimplifiedRead& operator=(const SimplifiedRead&) = delete;
};

// libpng's simplified API, with the security fixes Debian 12 carries, reads an Adam7 file
// of 16 bits through one row buffer that forgets the earlier passes: only the rows the last
// pass fills whole, the odd ones, come out right there.
bool loses_earlier_passes(std::span<const uint8_t> bytes) {
    constexpr std::size_t bit_depth = 24, interlace = 28;  // in IHDR, after the signature
    return bytes.size() > interlace && bytes[bit_depth] == 16 && bytes[interlace] == 1;
}

// The simplified API sets aside and clears a buffer of a chunk's declared length before it
// reads the chunk: one before the image data that runs past the end of the file takes up to
// 2 GiB there, for a read that fails all the same. Such a file is not read that way.
bool has_chunk_past_the_end(std::span<const uint8_t> bytes) {
    std::size_t at = 8;
    while (at + 8 <= bytes.size() && std::memcmp(bytes.data() + at + 4, "IDAT", 4) != 0) {
        const uint64_t length = qFromBigEndian<uint32_t>(bytes.data() + at);
        if (at + 12 + length > bytes.size())
            return true;
        at += std::size_t(12 + length);
    }
    return false;
}

// Holds the rows and runs a decoder hands on against the reference, keeping the first difference.
class ComparingSink final : public PictureSink {
public:
    ComparingSink(const QImage& reference, bool odd_rows_only)
        : reference_(reference), odd_rows_only_(odd_rows_only) {}

    void add_row(const void* row) override {
        if (difference_)
            return;
        if (next_row_ >= reference_.height()) {
            difference_ = "more rows than the picture has";
            return;
        }
        const int y = next_row_++;
        if (odd_rows_only_ && y % 2 == 0)
            return;
        const auto bytes = std::size_t(reference_.width()) * (reference_.depth() / 8);
        if (std::memcmp(row, reference_.constScanLine(y), bytes) != 0)
            difference_ = "pixels differ from the simplified API's";
    }

    std::optional<std::string_view> difference() const {
        const uint64_t area = uint64_t(reference_.width()) * uint64_t(reference_.height());
        if (!difference_ && (any_order_ ? pixels_ != area : next_row_ != reference_.height()))
            return "another number of pixels than the picture has";
        return difference_;
    }

protected:
    bool start(QSize size, QSize rows, Alpha alpha, RowFormat format,
               std::optional<QRgb> unset) override {
        any_order_ = unset.has_value();
        const bool has_alpha = reference_.format() == QImage::Format_ARGB32;
        if (size != reference_.size() || rows != size)
            difference_ = "another size than the simplified API's";
        else if (alpha != (has_alpha ? Alpha::blend : Alpha::opaque))
            difference_ = "alpha drawn otherwise than the simplified API's picture asks";
        else if (format != (has_alpha ? RowFormat::argb32 : RowFormat::bgr24))
            difference_ = "rows laid out otherwise than the simplified API's";
        return true;
    }

    // A run outside the picture never comes here: its pixels go uncounted.
    void put_pixels(int y, int x, int step, int count, const void* pixels) override {
        pixels_ += uint64_t(count);
        if (difference_ || (odd_rows_only_ && y % 2 == 0))
            return;
        const int pixel_bytes = reference_.depth() / 8;
        const auto* ours = static_cast<const uint8_t*>(pixels);
        const uint8_t* theirs = reference_.constScanLine(y) + std::size_t(pixel_bytes) * x;
        bool same = true;
        if (step == 1)
            same = std::memcmp(ours, theirs, std::size_t(pixel_bytes) * std::size_t(count)) == 0;
        else
            for (int i = 0; i < count; ++i, ours += pixel_bytes, theirs += pixel_bytes * step)
                for (int b = 0; b < pixel_bytes; ++b)
                    same = same && ours[b] == theirs[b];
        if (!same)
            difference_ = "pixels differ from the simplified API's";
    }

private:
    const QImage& reference_;
    bool odd_rows_only_;
    bool any_order_ = false;
    int next_row_ = 0;
    uint64_t pixels_ = 0;  // added in any order
    std::optional<std::string_view> difference_;
};

}  // namespace

std::variant<QImage, DecodeError> simplified_png_read(std::span<const uint8_t> bytes) {
    if (has_chunk_past_the_end(bytes))
        return DecodeError::damaged;
    SimplifiedRead read;
    png_image& image = read.image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return DecodeError::damaged;
    if (!within_picture_cap(image.width, image.height))
        return DecodeError::too_large;
    if (!plausible_for_data(image.width, image.height, bytes.size(), png_pixels_per_byte))
        return DecodeError::damaged;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    auto pixels = allocate_picture(int(image.width), int(image.height),
                                   alpha ? QImage::Format_ARGB32 : QImage::Format_BGR888);
    if (!pixels)
        return DecodeError::too_large;
    image.format = alpha ? argb32_format : png_uint_32(PNG_FORMAT_BGR);
    if (!png_image_finish_read(&image, nullptr, pixels->bits(), png_int_32(pixels->bytesPerLine()),
                               nullptr))
        return DecodeError::damaged;
    return std::move(*pixels);
}

std::optional<std::string_view> png_differs_from_reference(std::span<const uint8_t> bytes) {
    const auto reference = simplified_png_read(bytes);
    const auto* error = std::get_if<DecodeError>(&reference);
    const QImage none;
    ComparingSink sink(error ? none : std::get<QImage>(reference), loses_earlier_passes(bytes));
    const auto failure = png_decoder.decode(bytes, QSize(), sink);
    if (error || failure) {
        if (!error || !failure || *error != *failure)
            return "ends otherwise than the simplified API";
        return std::nullopt;
    }
    return sink.difference();
}

}  // namespace fuzz
