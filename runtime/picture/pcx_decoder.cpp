// PCX files: 8 bits in one plane with the 256-colour palette at the end, 8 bits in
// three planes (red, green, blue), and black-and-white version 3 files.
#include <QColor>
#include <algorithm>
#include <array>
#include <vector>

#include "picture/byte_cursor.h"
#include "picture/checked_size.h"
#include "picture/decoder.h"
#include "picture/picture_memory.h"

namespace rt::picture {
namespace {

constexpr std::size_t header_size = 128;
constexpr std::size_t palette_size = 769;  // the 0x0C marker and 256 RGB triples
constexpr uint8_t palette_marker = 0x0C;

struct PcxHeader {
    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t encoding = 0;
    uint8_t bits_per_pixel = 0;
    uint16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
    uint8_t planes = 0;
    uint16_t bytes_per_line = 0;
};

// Takes the fields in file order from the start of the file. A short file shows only through
// in.ok(), which stream asks before it uses any field.
PcxHeader read_header(ByteCursor& in) {
    PcxHeader h;
    h.manufacturer = in.u8();
    h.version = in.u8();
    h.encoding = in.u8();
    h.bits_per_pixel = in.u8();
    h.x_min = in.u16();
    h.y_min = in.u16();
    h.x_max = in.u16();
    h.y_max = in.u16();
    in.skip(4);   // resolution
    in.skip(48);  // 16-colour palette: not used by the variants read here
    in.skip(1);   // reserved
    h.planes = in.u8();
    h.bytes_per_line = in.u16();
    // The fields end at byte 68, so 60 bytes of filler are skipped and the cursor stops at 128,
    // where the pixel data begin.
    in.skip(header_size - in.position());
    return h;
}

// Sees only the first eight bytes, so the plane count at offset 65 is out of reach: an 8-bit file
// with two planes passes here and is turned down later by layout_of.
bool sniff(Head head) {
    if (head[0] != 0x0A || head[2] != 0x01)
        return false;
    return (head[1] <= 5 && head[3] == 8) || (head[1] == 3 && head[3] == 1);
}

enum class Layout { indexed, rgb, mono };

std::optional<Layout> layout_of(const PcxHeader& h) {
    if (h.bits_per_pixel == 8 && h.planes == 1)
        return Layout::indexed;
    if (h.bits_per_pixel == 8 && h.planes == 3)
        return Layout::rgb;
    if (h.bits_per_pixel == 1 && h.planes == 1 && h.version == 3)
        return Layout::mono;
    return std::nullopt;
}

std::array<QRgb, 256> read_palette(std::span<const uint8_t> triples) {
    std::array<QRgb, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = qRgb(triples[3 * i], triples[3 * i + 1], triples[3 * i + 2]);
    return palette;
}

// line holds the planes one after another, bytes_per_line apart. With 4 bytes per line, the red,
// green and blue of pixel 1 are line[1], line[5] and line[9]; padding past width is not read.
void store_row(Layout layout, const std::vector<uint8_t>& line, std::size_t bytes_per_line,
               const std::array<QRgb, 256>& palette, QRgb* dst, int width) {
    switch (layout) {
    case Layout::indexed:
        for (int x = 0; x < width; ++x)
            dst[x] = palette[line[x]];
        break;
    case Layout::rgb:
        for (int x = 0; x < width; ++x)
            dst[x] = qRgb(line[x], line[bytes_per_line + x], line[2 * bytes_per_line + x]);
        break;
    case Layout::mono:
        // The highest bit is the leftmost pixel: x = 10 reads byte 1 shifted right by 5.
        for (int x = 0; x < width; ++x)
            dst[x] = (line[x / 8] >> (7 - x % 8)) & 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        break;
    }
}

std::optional<DecodeError> stream(std::span<const uint8_t> bytes, QSize, PictureSink& sink) {
    ByteCursor in(bytes);
    const PcxHeader h = read_header(in);
    if (!in.ok())
        return DecodeError::truncated;
    if (h.manufacturer != 0x0A || h.encoding != 1 || h.version > 5)
        return DecodeError::damaged;
    const auto layout = layout_of(h);
    if (!layout)
        return DecodeError::unsupported;
    if (h.x_max < h.x_min || h.y_max < h.y_min)
        return DecodeError::damaged;
    // Both corners are inclusive, so 0 to 319 is 320 pixels.
    const int width = h.x_max - h.x_min + 1;
    const int height = h.y_max - h.y_min + 1;
    // A plane's row must hold all its pixels, rounded up to whole bytes: 10 one-bit pixels need 2.
    // store_row relies on this to stay inside line.
    if (h.bytes_per_line < (width * h.bits_per_pixel + 7) / 8)
        return DecodeError::damaged;

    auto data = bytes.subspan(header_size);
    std::array<QRgb, 256> palette{};
    if (*layout == Layout::indexed) {
        if (data.size() < palette_size)
            return DecodeError::truncated;
        const auto tail = data.last(palette_size);
        if (tail[0] != palette_marker)
            return DecodeError::damaged;
        palette = read_palette(tail.subspan(1));
        // The palette is cut off so that its bytes are not read as runs.
        data = data.first(data.size() - palette_size);
    }
    if (!within_picture_cap(width, height))
        return DecodeError::too_large;
    // A two-byte run gives at most 63 bytes, so shorter data cannot hold every row.
    const std::size_t line_size = std::size_t(h.bytes_per_line) * h.planes;
    const auto needed = checked_mul(line_size, uint64_t(height));
    const auto most = checked_mul(data.size(), 63);
    // Twice the need is compared with 63 times the data, so nothing is halved and rounded: 100
    // bytes can fill at most 3150.
    if (!needed || !most || *needed * 2 > *most)
        return DecodeError::truncated;

    const QSize size(width, height);
    if (!sink.begin(size, size, Alpha::opaque))
        return DecodeError::too_large;
    auto row = allocate_row(width);
    if (!row)
        return DecodeError::too_large;
    QRgb* pixels = row->data();

    std::vector<uint8_t> line(line_size);
    ByteCursor runs(data);
    uint8_t run_value = 0;
    std::size_t run_left = 0;  // runs may carry on into the next row
    for (int y = 0; y < height; ++y) {
        // A turn either fetches a code or fills bytes, so i stands still on a fetch. A run of
        // length zero just leads to the next fetch, and the end of the data stops the loop.
        for (std::size_t i = 0; i < line.size();) {
            if (run_left == 0) {
                const uint8_t code = runs.u8();
                const bool run = (code & 0xC0) == 0xC0;
                // 0xC5 followed by 7 means five bytes of 7, while 0x41 stands for itself once. A
                // value of 0xC0 or more therefore has to come as a run.
                run_left = run ? code & 0x3F : 1;
                run_value = run ? runs.u8() : code;
                if (!runs.ok())
                    return DecodeError::truncated;
                continue;
            }
            // A run of 10 with 4 bytes left in the row fills those 4 and keeps 6 for the next row.
            const std::size_t n = std::min(run_left, line.size() - i);
            std::fill_n(line.begin() + std::ptrdiff_t(i), n, run_value);
            i += n;
            run_left -= n;
        }
        store_row(*layout, line, h.bytes_per_line, palette, pixels, width);
        sink.add_row(pixels);
    }
    return std::nullopt;
}

}  // namespace

const Decoder pcx_decoder{Format::pcx, sniff, stream};

}  // namespace rt::picture
