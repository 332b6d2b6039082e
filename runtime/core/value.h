#pragma once
// A property value as the runtime stores it: an integer (logical values as 0 or 1),
// a GBK text or a run of bytes.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "large_blocks.h"

namespace rt {

// Picture files run to megabytes: their bytes take large blocks.
using PropertyBytes = std::vector<uint8_t, LargeBlockAllocator<uint8_t>>;
using Value = std::variant<int32_t, std::string, PropertyBytes>;

enum class ValueKind { integer, text, bytes };

inline ValueKind kind_of(const Value& v) { return static_cast<ValueKind>(v.index()); }

}  // namespace rt
