#include "fuzz_targets.h"

#include <QColor>
#include <QRect>
#include <algorithm>
#include <array>
#include <variant>

#include "picture/decoder.h"
#include "picture/picture_memory.h"
#include "picture/placement.h"

namespace fuzz {
namespace {

using namespace rt::picture;

constexpr QSize panel_client(629, 594);
constexpr QRgb button_face = 0xF0F0F0;

std::optional<std::string_view> broken_rule(const DecodeResult& result) {
    const auto* picture = std::get_if<DecodedPicture>(&result);
    if (!picture)
        return std::nullopt;
    const QImage& pixels = picture->pixels;
    if (pixels.isNull())
        return "decoded picture without pixels";
    if (pixels.width() > picture->size.width() || pixels.height() > picture->size.height())
        return "pixels larger than the picture's own size";
    if (uint64_t(pixels.width()) * uint64_t(pixels.height()) > max_picture_pixels)
        return "pixels beyond the allocation cap";
    return std::nullopt;
}

template <const Decoder& decoder>
std::optional<std::string_view> decode_alone(std::span<const uint8_t> input) {
    // Fitted to the panel, and at full size, which JPEG decodes another way.
    for (const QSize fit : {panel_client, QSize()})
        if (const auto rule = broken_rule(decoder.decode(input, fit)))
            return rule;
    return std::nullopt;
}

// What an import does: recognise, decode, place in the panel and render there.
std::optional<std::string_view> import_and_show(std::span<const uint8_t> input) {
    const auto result = decode_picture(input, panel_client);
    if (const auto rule = broken_rule(result))
        return rule;
    const auto* picture = std::get_if<DecodedPicture>(&result);
    if (!picture)
        return std::nullopt;
    const QRect client(QPoint(0, 0), panel_client);
    const QRect placed = place_picture(picture->size, client);
    if (placed.width() < 0 || placed.height() < 0 || placed.left() < 0 || placed.top() < 0 ||
        placed.left() + placed.width() > client.width() ||
        placed.top() + placed.height() > client.height())
        return "placed outside the client area";
    const QImage shown = render_placed(*picture, placed.size(), QColor(button_face));
    if (placed.isEmpty() ? !shown.isNull() : shown.size() != placed.size())
        return "rendered at another size than placed";
    return std::nullopt;
}

constexpr std::array<FuzzTarget, 8> targets{{
    {"bmp", decode_alone<bmp_decoder>},
    {"jpeg", decode_alone<jpeg_decoder>},
    {"png", decode_alone<png_decoder>},
    {"ico", decode_alone<ico_decoder>},
    {"cur", decode_alone<cur_decoder>},
    {"gif", decode_alone<gif_decoder>},
    {"pcx", decode_alone<pcx_decoder>},
    {"picture", import_and_show},
}};

}  // namespace

std::span<const FuzzTarget> fuzz_targets() {
    return targets;
}

const FuzzTarget* find_fuzz_target(std::string_view name) {
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const FuzzTarget& t) { return t.name == name; });
    return found != targets.end() ? &*found : nullptr;
}

}  // namespace fuzz
