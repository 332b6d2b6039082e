// GIF files through giflib: the first frame, drawn at its place on the logical
// screen; the rest of the screen and transparent pixels have alpha 0.
#include <gif_lib.h>

#include <QColor>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "picture/decoder.h"
#include "picture/picture_memory.h"

namespace rt::picture {
namespace {

// An LZW code of 12 bits stands for at most 4096 pixels, so no byte yields more
// than about 2731; the screen is held to the same bound as the frame.
constexpr uint64_t gif_pixels_per_byte = 4096;

bool sniff(Head head) {
    return head[0] == 'G' && head[1] == 'I' && head[2] == 'F' && head[3] == '8' &&
           (head[4] == '7' || head[4] == '9') && head[5] == 'a';
}

struct MemoryInput {
    std::span<const uint8_t> bytes;
    std::size_t position = 0;
};

int read_memory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* input = static_cast<MemoryInput*>(gif->UserData);
    const std::size_t count =
        std::min(std::size_t(std::max(length, 0)), input->bytes.size() - input->position);
    std::memcpy(buffer, input->bytes.data() + input->position, count);
    input->position += count;
    return int(count);
}

struct CloseGif {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, CloseGif>;

DecodeError error_of(int gif_error) {
    switch (gif_error) {
    case D_GIF_ERR_READ_FAILED:
    case D_GIF_ERR_EOF_TOO_SOON: return DecodeError::truncated;
    case D_GIF_ERR_NOT_ENOUGH_MEM: return DecodeError::too_large;
    default: return DecodeError::damaged;
    }
}

// Reads records up to the first image descriptor, keeping the transparent index of
// the graphic control block before it (-1 for none).
std::optional<DecodeError> find_first_frame(GifFileType* gif, int& transparent) {
    transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return error_of(gif->Error);
        switch (type) {
        case IMAGE_DESC_RECORD_TYPE:
            if (DGifGetImageDesc(gif) == GIF_ERROR)
                return error_of(gif->Error);
            return std::nullopt;
        case EXTENSION_RECORD_TYPE: {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
                return error_of(gif->Error);
            GraphicsControlBlock control{};
            if (code == GRAPHICS_EXT_FUNC_CODE && block &&
                DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparent = control.TransparentColor;
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                    return error_of(gif->Error);
            break;
        }
        default: return DecodeError::damaged;  // the end, or junk, before any image
        }
    }
}

// The rows of an interlaced frame in the order its four passes bring them.
std::vector<int> interlaced_order(int height) {
    std::vector<int> rows;
    rows.reserve(std::size_t(height));
    constexpr std::array<std::pair<int, int>, 4> passes{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    for (const auto& [start, step] : passes)
        for (int y = start; y < height; y += step)
            rows.push_back(y);
    return rows;
}

// The frame's lines in the order they come, each with its row on the screen.
class FrameLines {
public:
    FrameLines(GifFileType* gif, int screen_width)
        : gif_(gif), frame_(gif->Image), line_(std::size_t(frame_.Width)),
          first_x_(std::clamp(frame_.Left, 0, screen_width)),
          end_x_(std::clamp(frame_.Left + frame_.Width, 0, screen_width)) {}

    // The next line; nullopt when it decodes.
    std::optional<DecodeError> read() {
        if (DGifGetLine(gif_, line_.data(), frame_.Width) == GIF_ERROR)
            return error_of(gif_->Error);
        return std::nullopt;
    }

    // The part of the line that lies on the screen, in the screen row dst.
    void put(const std::array<QRgb, 256>& colours, QRgb* dst) const {
        for (int x = first_x_; x < end_x_; ++x)
            dst[x] = colours[line_[std::size_t(x - frame_.Left)]];
    }

    // The same part as a run of screen row y, put in row, a screen row wide, first.
    void add_to(const std::array<QRgb, 256>& colours, int y, QRgb* row, PictureSink& sink) const {
        put(colours, row);
        sink.add_pixels(y, first_x_, 1, end_x_ - first_x_, row + first_x_);
    }

private:
    GifFileType* gif_;
    const GifImageDesc& frame_;
    std::vector<GifPixelType> line_;
    int first_x_;
    int end_x_;
};

// Interlaced lines come in four passes: they go to the sink as runs in that order, and
// the rest of the screen is left transparent.
std::optional<DecodeError> interlaced_rows(GifFileType* gif, QSize screen,
                                           const std::array<QRgb, 256>& colours,
                                           PictureSink& sink) {
    const QRgb transparent = qRgba(0, 0, 0, 0);
    if (!sink.begin_any_order(screen, screen, Alpha::composite, RowFormat::argb32, transparent))
        return DecodeError::too_large;
    auto run = allocate_row(screen.width());
    if (!run)
        return DecodeError::too_large;
    const GifImageDesc& frame = gif->Image;
    FrameLines lines(gif, screen.width());
    for (const int row : interlaced_order(frame.Height)) {
        if (const auto failure = lines.read())
            return failure;
        const int y = frame.Top + row;
        if (y >= 0 && y < screen.height())
            lines.add_to(colours, y, run->data(), sink);
    }
    return std::nullopt;
}

// Lines in order go to the sink as they come, between transparent screen rows.
std::optional<DecodeError> sequential_rows(GifFileType* gif, QSize screen,
                                           const std::array<QRgb, 256>& colours,
                                           PictureSink& sink) {
    if (!sink.begin(screen, screen, Alpha::composite))
        return DecodeError::too_large;
    const auto blank = allocate_row(screen.width());
    auto row = allocate_row(screen.width());
    if (!blank || !row)
        return DecodeError::too_large;
    const QRgb* blank_pixels = blank->data();
    QRgb* row_pixels = row->data();
    const GifImageDesc& frame = gif->Image;
    FrameLines lines(gif, screen.width());
    int next_y = 0;
    for (int line = 0; line < frame.Height; ++line) {
        if (const auto failure = lines.read())
            return failure;
        const int y = frame.Top + line;
        if (y < 0 || y >= screen.height())
            continue;
        for (; next_y < y; ++next_y)
            sink.add_row(blank_pixels);
        lines.put(colours, row_pixels);
        sink.add_row(row_pixels);
        ++next_y;
    }
    for (; next_y < screen.height(); ++next_y)
        sink.add_row(blank_pixels);
    return std::nullopt;
}

std::optional<DecodeError> stream(std::span<const uint8_t> bytes, QSize, PictureSink& sink) {
    MemoryInput input{bytes};
    int open_error = 0;
    GifHandle gif(DGifOpen(&input, read_memory, &open_error));
    if (!gif)
        return error_of(open_error);
    const int screen_width = gif->SWidth;
    const int screen_height = gif->SHeight;
    if (screen_width <= 0 || screen_height <= 0)
        return DecodeError::damaged;
    if (!within_picture_cap(screen_width, screen_height))
        return DecodeError::too_large;
    if (!plausible_for_data(screen_width, screen_height, bytes.size(), gif_pixels_per_byte))
        return DecodeError::damaged;

    int transparent = NO_TRANSPARENT_COLOR;
    if (const auto failure = find_first_frame(gif.get(), transparent))
        return *failure;
    const GifImageDesc& frame = gif->Image;
    if (frame.Width <= 0 || frame.Height <= 0 ||
        !plausible_for_data(frame.Width, frame.Height, bytes.size(), gif_pixels_per_byte))
        return DecodeError::damaged;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map)
        return DecodeError::damaged;

    std::array<QRgb, 256> colours;
    colours.fill(qRgb(0, 0, 0));
    for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
        const GifColorType& c = map->Colors[i];
        colours[std::size_t(i)] = qRgb(c.Red, c.Green, c.Blue);
    }
    if (transparent >= 0 && transparent < 256)
        colours[std::size_t(transparent)] = qRgba(0, 0, 0, 0);

    const QSize screen(screen_width, screen_height);
    return frame.Interlace ? interlaced_rows(gif.get(), screen, colours, sink)
                           : sequential_rows(gif.get(), screen, colours, sink);
}

}  // namespace

const Decoder gif_decoder{Format::gif, sniff, stream};

}  // namespace rt::picture
