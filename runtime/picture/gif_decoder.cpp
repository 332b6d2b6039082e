// GIF files through giflib: the first frame, drawn at its place on the logical
// screen; the rest of the screen and transparent pixels have alpha 0.
#include <gif_lib.h>

#include <QColor>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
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

// Rows of an interlaced frame come in four passes.
std::vector<int> row_order(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(std::size_t(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    constexpr std::array<std::pair<int, int>, 4> passes{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
    for (const auto& [start, step] : passes)
        for (int y = start; y < height; y += step)
            rows.push_back(y);
    return rows;
}

DecodeResult decode(std::span<const uint8_t> bytes, QSize) {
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

    auto image = allocate_picture(screen_width, screen_height);
    if (!image)
        return DecodeError::too_large;
    image->fill(Qt::transparent);

    std::vector<GifPixelType> line(std::size_t(frame.Width));
    // The part of the frame that lies on the screen.
    const int first_x = std::clamp(frame.Left, 0, screen_width);
    const int end_x = std::clamp(frame.Left + frame.Width, 0, screen_width);
    for (const int row : row_order(frame.Height, frame.Interlace)) {
        if (DGifGetLine(gif.get(), line.data(), frame.Width) == GIF_ERROR)
            return error_of(gif->Error);
        const int y = frame.Top + row;
        if (y < 0 || y >= screen_height)
            continue;
        auto* dst = reinterpret_cast<QRgb*>(image->scanLine(y));
        for (int x = first_x; x < end_x; ++x)
            dst[x] = colours[line[std::size_t(x - frame.Left)]];
    }
    return DecodedPicture{image->size(), std::move(*image), Alpha::composite};
}

}  // namespace

const Decoder gif_decoder{Format::gif, sniff, decode};

}  // namespace rt::picture
