/*
 * Feeds fuzz input to the picture decoders and reports the first rule that the outcome breaks.
 * Most targets run one decoder alone and check the result's size limits; the PNG one compares with
 * a reference reader, and "picture" takes the import's whole path. That path is run twice, by
 * decoding whole and then rendering, and by decoding straight to the place, and both must agree.
 * Callers look a target up by name and call its run function, where nullopt means that no rule was
 * broken.
 */
#include "fuzz_targets.h"

#include <QColor>
#include <QRect>
#include <algorithm>
#include <array>
#include <variant>

#include "picture/decoder.h"
#include "picture/picture_memory.h"
#include "picture/placement.h"
#include "png_reference.h"

namespace fuzz {
namespace {

using namespace rt::picture;

constexpr QSize panel_client(629, 594);
// Has no alpha bits, but QColor built from a QRgb ignores alpha and is opaque.
constexpr QRgb button_face = 0xF0F0F0;

// An error result breaks no rule here: refusing the input is a valid outcome.
std::optional<std::string_view> broken_rule(const DecodeResult& result) {
    const auto* picture = std::get_if<DecodedPicture>(&result);
    if (!picture)
        return std::nullopt;
    const QImage& pixels = picture->pixels;
    if (pixels.isNull())
        return "decoded picture without pixels";
    // Pixels may be smaller than the picture when the decoder shrinks to the fit, but not larger.
    if (pixels.width() > picture->size.width() || pixels.height() > picture->size.height())
        return "pixels larger than the picture's own size";
    // Widened before multiplying, so that the product of two large sides cannot overflow int.
    if (uint64_t(pixels.width()) * uint64_t(pixels.height()) > max_picture_pixels)
        return "pixels beyond the allocation cap";
    return std::nullopt;
}

// The decoder is a template argument so that each instance is a plain function that fits
// FuzzTarget::run.
template <const Decoder& decoder>
std::optional<std::string_view> decode_alone(std::span<const uint8_t> input) {
    // Fitted to the panel, and at full size, which JPEG decodes another way.
    for (const QSize fit : {panel_client, QSize()})
        if (const auto rule = broken_rule(decode_whole(decoder, input, fit)))
            return rule;
    return std::nullopt;
}

// Adds left and width because QRect::right() is one less: a place 629 wide at 0 ends at 629 and
// just fits a 629 client. Empty places pass.
bool inside(const QRect& place, const QSize& client) {
    return place.width() >= 0 && place.height() >= 0 && place.left() >= 0 && place.top() >= 0 &&
           place.left() + place.width() <= client.width() &&
           place.top() + place.height() <= client.height();
}

// What an import does: recognise, decode, place in the panel and render there; and the
// panel's own way, the decoder's rows or runs in any order shrunk as they come, which must
// come to the same, to the bit.
std::optional<std::string_view> show_in(std::span<const uint8_t> input, QSize client_size) {
    const QRect client(QPoint(0, 0), client_size);
    const auto whole = decode_picture(input, client_size);
    const auto direct = decode_placed(input, client, QColor(button_face));
    if (const auto rule = broken_rule(whole))
        return rule;
    const auto* picture = std::get_if<DecodedPicture>(&whole);
    // When decoding whole fails, the direct way must fail too, and with the same error.
    if (!picture) {
        const auto* error = std::get_if<DecodeError>(&direct);
        if (!error || *error != std::get<DecodeError>(whole))
            return "decoding to the place ends otherwise than decoding whole";
        return std::nullopt;
    }
    const QRect place = place_picture(picture->size, client);
    if (!inside(place, client_size))
        return "placed outside the client area";
    const QImage shown = render_placed(*picture, place.size(), QColor(button_face));
    // A place with a zero side must give a null image; otherwise the sizes must match exactly.
    if (place.isEmpty() ? !shown.isNull() : shown.size() != place.size())
        return "rendered at another size than placed";
    const auto* placed = std::get_if<PlacedPicture>(&direct);
    if (!placed || placed->place != place || placed->pixels != shown)
        return "decoding to the place differs from decoding whole";
    return std::nullopt;
}

// In the panel, and in a small client that shrinks most inputs by odd factors.
std::optional<std::string_view> import_and_show(std::span<const uint8_t> input) {
    for (const QSize client : {panel_client, QSize(29, 17)})
        if (const auto rule = show_in(input, client))
            return rule;
    return std::nullopt;
}

constexpr std::array<FuzzTarget, 8> targets{{
    {"bmp", decode_alone<bmp_decoder>},
    {"jpeg", decode_alone<jpeg_decoder>},
    {"png", png_differs_from_reference},
    {"ico", decode_alone<ico_decoder>},
    {"cur", decode_alone<cur_decoder>},
    {"gif", decode_alone<gif_decoder>},
    {"pcx", decode_alone<pcx_decoder>},
    {"picture", import_and_show},
}};

}  // namespace

// The table has static storage, so the span and the pointers from find_fuzz_target stay valid
// throughout the run.
std::span<const FuzzTarget> fuzz_targets() { return targets; }

const FuzzTarget* find_fuzz_target(std::string_view name) {
    const auto found = std::find_if(targets.begin(), targets.end(),
                                    [&](const FuzzTarget& t) { return t.name == name; });
    return found != targets.end() ? &*found : nullptr;
}

}  // namespace fuzz
