// ICO and CUR files. Of the images in the directory the largest is drawn, and of
// equally large ones the deepest (PNG images count as 32 bits), then the first:
// the picture is shown shrunk if anything, so the most detail wins. When that image
// does not decode, the next one in the same order that does is drawn. An image is a
// DIB followed by its AND mask, or a whole PNG file.
#include <algorithm>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "picture/byte_cursor.h"
#include "picture/decoder.h"
#include "picture/dib_info.h"
#include "picture/dib_rows.h"
#include "picture/picture_memory.h"

namespace rt::picture {
namespace {

constexpr std::size_t directory_header_size = 6;
constexpr std::size_t entry_size = 16;
constexpr std::array<uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::size_t png_size_offset = 16;  // IHDR's width and height, big-endian
constexpr uint64_t png_try_pixels = uint64_t{1} << 16;

bool sniff_type(Head head, uint8_t type) {
    return head[0] == 0 && head[1] == 0 && head[2] == type && head[3] == 0 &&
           (head[4] | head[5] << 8) > 0;
}

bool sniff_icon(Head head) { return sniff_type(head, 1); }

bool sniff_cursor(Head head) { return sniff_type(head, 2); }

struct Image {
    std::span<const uint8_t> data;
    std::optional<DibInfo> dib;  // none for a PNG image
    uint64_t area = 0;           // of two 32-bit sides, so it cannot overflow
    int depth = 0;
};

bool is_png(std::span<const uint8_t> data) {
    return data.size() >= png_signature.size() &&
           std::equal(png_signature.begin(), png_signature.end(), data.begin());
}

std::variant<Image, DecodeError> describe(std::span<const uint8_t> data) {
    if (is_png(data)) {
        ByteCursor in(data, png_size_offset);
        const uint64_t width = in.u32_big_endian();
        const uint64_t height = in.u32_big_endian();
        if (!in.ok())
            return DecodeError::truncated;
        return Image{data, std::nullopt, width * height, 32};
    }
    auto read = read_dib_info(data);
    if (auto* error = std::get_if<DecodeError>(&read))
        return *error;
    DibInfo& dib = std::get<DibInfo>(read);
    // The stored height counts the image rows and the mask rows.
    if (dib.top_down || dib.height % 2 != 0)
        return DecodeError::damaged;
    dib.height /= 2;
    if (dib.compression != DibCompression::none && dib.compression != DibCompression::bitfields)
        return DecodeError::unsupported;
    return Image{data, dib, uint64_t(dib.width) * uint64_t(dib.height), dib.bit_count};
}

// The images in the order they are tried, each described or with the reason it cannot be.
using Candidate = std::variant<Image, DecodeError>;

std::variant<std::vector<Candidate>, DecodeError> read_directory(std::span<const uint8_t> bytes) {
    ByteCursor in(bytes, 4);
    const uint16_t count = in.u16();
    const std::size_t data_start = directory_header_size + entry_size * count;
    std::vector<Candidate> images;
    for (uint16_t i = 0; i < count; ++i) {
        in.skip(8);  // width, height, colours, reserved, planes or hotspot, depth or hotspot
        const uint32_t size = in.u32();
        const uint32_t offset = in.u32();
        if (!in.ok())
            return DecodeError::truncated;
        if (size == 0 || offset < data_start)
            images.emplace_back(DecodeError::damaged);
        else if (uint64_t(offset) + size > bytes.size())
            images.emplace_back(DecodeError::truncated);
        else
            images.push_back(describe(bytes.subspan(offset, size)));
    }
    // Largest, then deepest, then first; images that cannot be described last.
    std::stable_sort(images.begin(), images.end(), [](const Candidate& a, const Candidate& b) {
        const auto* x = std::get_if<Image>(&a);
        const auto* y = std::get_if<Image>(&b);
        return x && (!y || std::pair(x->area, x->depth) > std::pair(y->area, y->depth));
    });
    return images;
}

// Straight 32-bit alpha if any pixel has some; old 32-bit images left it all zero.
bool has_own_alpha(const DibInfo& dib, const DibRowReader& reader, std::vector<QRgb>& row) {
    for (int y = 0; dib.bit_count == 32 && y < dib.height; ++y) {
        reader.read(y, row.data());
        if (std::any_of(row.begin(), row.end(), [](QRgb p) { return qAlpha(p) != 0; }))
            return true;
    }
    return false;
}

// Without alpha of its own, an image is drawn through its AND mask: where a bit is 1
// the colour is XORed onto what lies beneath.
std::optional<DecodeError> decode_dib(const Image& image, PictureSink& sink) {
    const DibInfo& dib = *image.dib;
    if (!within_picture_cap(dib.width, dib.height))
        return DecodeError::too_large;
    const auto colour_bytes = dib_pixel_bytes(dib);
    const uint64_t mask_stride = dib_row_bytes(dib.width, 1);
    const uint64_t mask_bytes = mask_stride * uint64_t(dib.height);
    if (!colour_bytes || dib.size + *colour_bytes + mask_bytes > image.data.size())
        return DecodeError::truncated;

    const auto bits = image.data.subspan(dib.size);
    const DibRowReader reader(dib, bits, true);
    auto allocated = allocate_row(dib.width);
    if (!allocated)
        return DecodeError::too_large;
    std::vector<QRgb>& row = *allocated;
    const bool own_alpha = has_own_alpha(dib, reader, row);
    const QSize size(dib.width, dib.height);
    if (!sink.begin(size, size, own_alpha ? Alpha::composite : Alpha::mask))
        return DecodeError::too_large;
    const uint8_t* mask = bits.data() + *colour_bytes;
    for (int y = 0; y < dib.height; ++y) {
        reader.read(y, row.data());
        const uint8_t* mask_row = mask + uint64_t(dib.height - 1 - y) * mask_stride;
        for (int x = 0; !own_alpha && x < dib.width; ++x) {
            const bool masked = (mask_row[x / 8] >> (7 - x % 8)) & 1;
            QRgb& pixel = row[std::size_t(x)];
            pixel = masked ? pixel & 0x00FFFFFF : pixel | 0xFF000000;
        }
        sink.add_row(row.data());
    }
    return std::nullopt;
}

// Hands a PNG image's pixels on, composited over what lies beneath as icons are.
class IconPngSink final : public PictureSink {
public:
    explicit IconPngSink(PictureSink& sink) : sink_(sink) {}

    void add_row(const void* row) override { sink_.add_row(row); }

protected:
    bool start(QSize size, QSize rows, Alpha, RowFormat format,
               std::optional<QRgb> unset) override {
        return unset ? sink_.begin_any_order(size, rows, Alpha::composite, format, *unset)
                     : sink_.begin(size, rows, Alpha::composite, format);
    }

    void put_pixels(int y, int x, int step, int count, const void* pixels) override {
        sink_.add_pixels(y, x, step, count, pixels);
    }

private:
    PictureSink& sink_;
};

std::optional<DecodeError> decode_image(const Image& image, QSize fit, PictureSink& sink) {
    if (image.dib)
        return decode_dib(image, sink);
    IconPngSink png(sink);
    return png_decoder.decode(image.data, fit, png);
}

std::optional<DecodeError> stream(std::span<const uint8_t> bytes, QSize fit, PictureSink& sink) {
    auto directory = read_directory(bytes);
    if (auto* error = std::get_if<DecodeError>(&directory))
        return *error;
    const auto& images = std::get<std::vector<Candidate>>(directory);
    if (images.empty())
        return DecodeError::damaged;
    // When none decodes, the reason is the first image's. A PNG image may fail only after
    // all its pixels, and a directory may name thousands: once the PNG images tried come
    // to the picture cap in pixels (each counted as at least png_try_pixels), no more are;
    // DIB images are checked whole before any pixel, so they are always tried.
    std::optional<DecodeError> first_failure;
    uint64_t png_pixels_tried = 0;
    for (const Candidate& candidate : images) {
        const auto* image = std::get_if<Image>(&candidate);
        if (image && !image->dib) {
            if (png_pixels_tried >= max_picture_pixels)
                continue;
            png_pixels_tried += std::max(image->area, png_try_pixels);
        }
        const auto failure =
            image ? decode_image(*image, fit, sink) : std::get<DecodeError>(candidate);
        if (!failure)
            return std::nullopt;
        if (!first_failure)
            first_failure = failure;
    }
    return first_failure;
}

}  // namespace

const Decoder ico_decoder{Format::ico, sniff_icon, stream};
const Decoder cur_decoder{Format::cur, sniff_cursor, stream};

}  // namespace rt::picture
