#pragma once
// The fuzz targets: what each feeds its input to, and the rules the outcome must keep.
// The libFuzzer entry and the unit tests' replay of saved inputs share them.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace fuzz {

struct FuzzTarget {
    std::string_view name;  // also its folder under fuzz/regressions/
    // The rule the outcome broke; nullopt when the input decoded or was refused cleanly.
    std::optional<std::string_view> (*run)(std::span<const uint8_t> input);
};

std::span<const FuzzTarget> fuzz_targets();

// Null when no target has that name.
const FuzzTarget* find_fuzz_target(std::string_view name);

}  // namespace fuzz
