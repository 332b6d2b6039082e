#pragma once
// Little-endian reads from a byte span. A read past the end fails the cursor for
// good and yields zero, so a header is read field by field and checked once.
#include <cstddef>
#include <cstdint>
#include <span>

namespace rt::picture {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const uint8_t> data, std::size_t position = 0);

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int32_t i32();
    uint32_t u32_big_endian();
    void skip(std::size_t count);
    // The next count bytes; empty, and the cursor failed, when fewer remain.
    std::span<const uint8_t> take(std::size_t count);

    bool ok() const { return ok_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return data_.size() - position_; }

private:
    bool available(std::size_t count);

    std::span<const uint8_t> data_;
    std::size_t position_;
    bool ok_ = true;
};

// The bytes from offset on; empty when offset lies past the end.
std::span<const uint8_t> bytes_from(std::span<const uint8_t> data, std::size_t offset);

}  // namespace rt::picture
