/*
 * Finds a picture's decoder by offering its first bytes to each decoder's sniff in a fixed order
 * and taking the first that accepts. recognise_format runs the same search and passes on only the
 * format, so the two agree.
 */
#include "picture/recognise.h"

#include <array>

#include "picture/decoder.h"

namespace rt::picture {
namespace {

// The order decides when a file could pass more than one test.
constexpr std::array<const Decoder*, 7> in_recognition_order = {
    &bmp_decoder, &jpeg_decoder, &png_decoder, &ico_decoder,
    &cur_decoder, &gif_decoder,  &pcx_decoder,
};

}  // namespace

const Decoder* find_decoder(std::span<const uint8_t> bytes) {
    // The fixed-size head needs all its bytes present, so shorter data match no format.
    if (bytes.size() < head_length)
        return nullptr;
    const Head head = bytes.first<head_length>();
    for (const Decoder* decoder : in_recognition_order)
        if (decoder->sniff(head))
            return decoder;
    return nullptr;
}

std::optional<Format> recognise_format(std::span<const uint8_t> bytes) {
    const Decoder* decoder = find_decoder(bytes);
    if (!decoder)
        return std::nullopt;
    return decoder->format;
}

}  // namespace rt::picture
