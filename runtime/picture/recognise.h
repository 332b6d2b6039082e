#pragma once
// Which format a picture file is, told by its first bytes alone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace rt::picture {

enum class Format { bmp, jpeg, png, ico, cur, gif, pcx };

inline constexpr std::size_t head_length = 8;
using Head = std::span<const uint8_t, head_length>;

// The first format whose test the first 8 bytes pass, tried in the order of
// Format (BMP, JPEG, PNG, ICO, CUR, GIF, PCX); data shorter than 8 bytes are
// never recognised.
std::optional<Format> recognise_format(std::span<const uint8_t> bytes);

}  // namespace rt::picture
