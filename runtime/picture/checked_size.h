#pragma once
// Size arithmetic in 64 bits that reports overflow instead of wrapping.
#include <cstdint>
#include <optional>

namespace rt::picture {

inline std::optional<uint64_t> checked_mul(uint64_t a, uint64_t b) {
    uint64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return std::nullopt;
    return product;
}

}  // namespace rt::picture
