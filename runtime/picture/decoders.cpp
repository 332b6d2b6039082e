// The decoder table and the decode entry points: every caller's pixels come through decode.
#include <array>

#include "picture/decoder.h"
#include "picture/sinks.h"

namespace rt::picture {
namespace {

// The order decides when a file could pass more than one test.
constexpr std::array<const Decoder*, 7> in_recognition_order = {
    &bmp_decoder, &jpeg_decoder, &png_decoder, &ico_decoder,
    &cur_decoder, &gif_decoder,  &pcx_decoder,
};

}  // namespace

const Decoder* find_decoder(std::span<const uint8_t> bytes) {
    // first<head_length> requires at least that many bytes, so shorter data must leave before a
    // sniff runs.
    if (bytes.size() < head_length)
        return nullptr;
    const Head head = bytes.first<head_length>();
    for (const Decoder* decoder : in_recognition_order)
        if (decoder->sniff(head))
            return decoder;
    return nullptr;
}

// Only the sniff is consulted, so a format can be named here for data whose decode then fails.
std::optional<Format> recognise_format(std::span<const uint8_t> bytes) {
    const Decoder* decoder = find_decoder(bytes);
    if (!decoder)
        return std::nullopt;
    return decoder->format;
}

std::optional<DecodeError> decode(std::span<const uint8_t> bytes, QSize fit, PictureSink& sink) {
    const Decoder* decoder = find_decoder(bytes);
    if (!decoder)
        return DecodeError::not_recognised;
    return decoder->decode(bytes, fit, sink);
}

// Trusts the caller's choice of decoder and does no sniffing. On failure the rows gathered so far
// go away with the local sink and the error alone is returned.
DecodeResult decode_whole(const Decoder& decoder, std::span<const uint8_t> bytes, QSize fit) {
    CollectingSink sink;
    if (const auto failure = decoder.decode(bytes, fit, sink))
        return *failure;
    return sink.take();
}

DecodeResult decode_picture(std::span<const uint8_t> bytes, QSize fit) {
    const Decoder* decoder = find_decoder(bytes);
    if (!decoder)
        return DecodeError::not_recognised;
    return decode_whole(*decoder, bytes, fit);
}

std::variant<PlacedPicture, DecodeError> decode_placed(std::span<const uint8_t> bytes,
                                                       const QRect& client, QColor background) {
    PlacingSink sink(client, background);
    // The client size serves as fit, so a decoder may already scale down before the sink does its
    // own shrinking. take is reached only after a decode without failure, when every pixel is in.
    if (const auto failure = decode(bytes, client.size(), sink))
        return *failure;
    return sink.take();
}

}  // namespace rt::picture
