#pragma once
// Which format a picture file is, told by its first bytes alone.
#include <cstddef>
#include <cstdint>
#include <span>

namespace rt::picture {

enum class Format { bmp, jpeg, png, ico, cur, gif, pcx };

inline constexpr std::size_t head_length = 8;
using Head = std::span<const uint8_t, head_length>;

}  // namespace rt::picture
