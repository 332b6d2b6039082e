// ICO and CUR files. Of the images in the directory the largest is drawn, and of
// equally large ones the deepest (PNG images count as 32 bits), then the first:
// the picture is shown shrunk if anything, so the most detail wins. An image is a
// DIB followed by its AND mask, or a whole PNG file.
#include <algorithm>
#include <array>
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

bool sniff_type(Head head, uint8_t type) {
    return head[0] == 0 && head[1] == 0 && head[2] == type && head[3] == 0 &&
           (head[4] | head[5] << 8) > 0;
}

bool sniff_icon(Head head) {
    return sniff_type(head, 1);
}

bool sniff_cursor(Head head) {
    return sniff_type(head, 2);
}

struct Image {
    std::span<const uint8_t> data;
    std::optional<DibInfo> dib;  // none for a PNG image
    uint64_t area = 0;  // of two 32-bit sides, so it cannot overflow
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

std::variant<std::vector<Image>, DecodeError> read_directory(std::span<const uint8_t> bytes) {
    ByteCursor in(bytes, 4);
    const uint16_t count = in.u16();
    const std::size_t data_start = directory_header_size + entry_size * count;
    std::vector<Image> images;
    for (uint16_t i = 0; i < count; ++i) {
        in.skip(8);  // width, height, colours, reserved, planes or hotspot, depth or hotspot
        const uint32_t size = in.u32();
        const uint32_t offset = in.u32();
        if (!in.ok())
            return DecodeError::truncated;
        if (size == 0 || offset < data_start)
            return DecodeError::damaged;
        if (uint64_t(offset) + size > bytes.size())
            return DecodeError::truncated;
        auto image = describe(bytes.subspan(offset, size));
        if (auto* error = std::get_if<DecodeError>(&image))
            return *error;
        images.push_back(std::get<Image>(image));
    }
    return images;
}

DecodeResult decode_dib(const Image& image) {
    const DibInfo& dib = *image.dib;
    if (!within_picture_cap(dib.width, dib.height))
        return DecodeError::too_large;
    const auto colour_bytes = dib_pixel_bytes(dib);
    const uint64_t mask_stride = dib_row_bytes(dib.width, 1);
    const uint64_t mask_bytes = mask_stride * uint64_t(dib.height);
    if (!colour_bytes || dib.size + *colour_bytes + mask_bytes > image.data.size())
        return DecodeError::truncated;

    auto pixels = allocate_picture(dib.width, dib.height);
    if (!pixels)
        return DecodeError::too_large;
    const auto bits = image.data.subspan(dib.size);
    if (const auto failure = read_dib_rows(dib, bits, true, *pixels))
        return *failure;

    // 32-bit images carry their own alpha; old ones left it all zero and rely on the mask.
    bool own_alpha = false;
    for (int y = 0; dib.bit_count == 32 && !own_alpha && y < dib.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels->constScanLine(y));
        own_alpha = std::any_of(row, row + dib.width, [](QRgb p) { return qAlpha(p) != 0; });
    }
    if (!own_alpha) {
        const uint8_t* mask = bits.data() + *colour_bytes;
        for (int row = 0; row < dib.height; ++row) {
            const uint8_t* mask_row = mask + uint64_t(row) * mask_stride;
            auto* dst = reinterpret_cast<QRgb*>(pixels->scanLine(dib.height - 1 - row));
            for (int x = 0; x < dib.width; ++x) {
                const bool masked = (mask_row[x / 8] >> (7 - x % 8)) & 1;
                dst[x] = masked ? dst[x] & 0x00FFFFFF : dst[x] | 0xFF000000;
            }
        }
    }
    return DecodedPicture{pixels->size(), std::move(*pixels), Alpha::composite};
}

DecodeResult decode(std::span<const uint8_t> bytes, QSize fit) {
    auto directory = read_directory(bytes);
    if (auto* error = std::get_if<DecodeError>(&directory))
        return *error;
    const auto& images = std::get<std::vector<Image>>(directory);
    if (images.empty())
        return DecodeError::damaged;
    const auto chosen = std::max_element(images.begin(), images.end(), [](const Image& a, const Image& b) {
        return std::pair(a.area, a.depth) < std::pair(b.area, b.depth);
    });
    if (chosen->dib)
        return decode_dib(*chosen);
    auto result = png_decoder.decode(chosen->data, fit);
    if (auto* picture = std::get_if<DecodedPicture>(&result))
        picture->alpha = Alpha::composite;
    return result;
}

}  // namespace

const Decoder ico_decoder{Format::ico, sniff_icon, decode};
const Decoder cur_decoder{Format::cur, sniff_cursor, decode};

}  // namespace rt::picture
