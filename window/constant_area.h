#pragma once
// The program's fixed texts and byte sets, together in one read-only block whose
// bounds the runtime knows, so that heap_free ignores them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/text.h"

namespace form {

struct ConstantArea {
    rt::TextByte clear_failed[9];
    rt::TextByte title_prefix[21];
    rt::TextByte save_succeeded[13];
    rt::TextByte failed[5];  // a failed save or import
    rt::ByteSet one_byte;
    uint8_t one_byte_data[1];
};

extern const ConstantArea constants;

std::span<const std::byte> constant_area();

}  // namespace form
