/*
 * Reads integers and byte runs from a span at an advancing position, with available as the gate in
 * front of each of them. A refused request leaves position_ where it was, and nothing sets ok_
 * back to true. So position_ never exceeds the data size, and remaining cannot wrap below zero.
 */
#include "picture/byte_cursor.h"

namespace rt::picture {

ByteCursor::ByteCursor(std::span<const uint8_t> data, std::size_t position)
    : data_(data), position_(position <= data.size() ? position : data.size()),
      ok_(position <= data.size()) {}

bool ByteCursor::available(std::size_t count) {
    // Comparing count with the bytes left, rather than adding it to position_, keeps a huge count
    // from overflowing.
    if (ok_ && count <= remaining())
        return true;
    ok_ = false;
    return false;
}

uint8_t ByteCursor::u8() {
    if (!available(1))
        return 0;
    return data_[position_++];
}

uint16_t ByteCursor::u16() {
    if (!available(2))
        return 0;
    const uint16_t value = uint16_t(data_[position_] | data_[position_ + 1] << 8);
    position_ += 2;
    return value;
}

uint32_t ByteCursor::u32() {
    if (!available(4))
        return 0;
    const uint8_t* p = data_.data() + position_;
    position_ += 4;
    // Widening each byte first matters: a plain int shifted left by 24 could reach the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int32_t ByteCursor::i32() { return static_cast<int32_t>(u32()); }

uint32_t ByteCursor::u32_big_endian() {
    if (!available(4))
        return 0;
    const uint8_t* p = data_.data() + position_;
    position_ += 4;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void ByteCursor::skip(std::size_t count) {
    if (available(count))
        position_ += count;
}

std::span<const uint8_t> ByteCursor::take(std::size_t count) {
    if (!available(count))
        return {};
    const auto bytes = data_.subspan(position_, count);
    position_ += count;
    return bytes;
}

std::span<const uint8_t> bytes_from(std::span<const uint8_t> data, std::size_t offset) {
    return offset <= data.size() ? data.subspan(offset) : std::span<const uint8_t>{};
}

}  // namespace rt::picture
