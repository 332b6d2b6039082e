#pragma once
// libpng's simplified reading API, which reads a PNG whole: the reference that the PNG
// decoder's rows must equal, for the tests and the png fuzz target.
#include <QImage>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "picture/decoded_picture.h"

namespace fuzz {

// The picture the simplified API reads, 8-bit BGRA as Format_ARGB32 when the file has
// alpha and BGR as Format_BGR888 otherwise, within the decoder's size limits; or the error
// the decoder must end with. A file with a chunk before the image data that runs past its
// end is damaged without a read: the simplified API would first set aside its whole length.
std::variant<QImage, rt::picture::DecodeError> simplified_png_read(std::span<const uint8_t> bytes);

// How the PNG decoder's rows differ from the simplified API's picture; nullopt when both end
// alike: with the same error, or with the same size, alpha, row layout and every pixel (of
// an interlaced 16-bit file, every pixel of the rows that API reads right: the odd ones).
std::optional<std::string_view> png_differs_from_reference(std::span<const uint8_t> bytes);

}  // namespace fuzz
