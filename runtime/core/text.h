#pragma once
// Texts and byte sets as the handlers hold them, and their move-only owners.
// The map of the code, its layers and the paths through it: docs/architecture.md.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "heap.h"

namespace rt {

// One byte of a GBK text; arrays of them hold fixed texts.
using TextByte = char;
// A text is reached by a pointer to its first byte, Text* or const Text*: NUL-terminated
// GBK bytes, a null pointer being the empty text.
using Text = TextByte;

// A length-counted run of bytes, laid out as a one-dimensional array value:
// the dimension count 1, the length, then the bytes.
struct ByteSet {
    uint32_t dimensions;
    uint32_t length;

    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(this + 1); }
    uint8_t* data() { return reinterpret_cast<uint8_t*>(this + 1); }
};

std::string_view text_view(const Text* text);
std::span<const uint8_t> byte_view(const ByteSet* bytes);

// Fresh copies on the runtime heap.
Text* heap_text(std::string_view gbk);
ByteSet* heap_byte_set(std::span<const uint8_t> bytes);
// A byte set of the given length whose bytes the caller fills.
ByteSet* heap_byte_set(std::size_t length);
// The same, null when the memory is not there or the length is over 32 bits.
ByteSet* heap_try_byte_set(std::size_t length);
// A copy of the bytes, or null as above.
ByteSet* heap_try_byte_set(std::span<const uint8_t> bytes);

// A fresh text: a followed by b.
Text* heap_joined_text(const Text* a, const Text* b);

// Equal lengths and, above length 0, equal bytes; null counts as length 0.
bool byte_sets_equal(const ByteSet* a, const ByteSet* b);

// Holds one heap block and gives it back with heap_free when it goes out of scope.
template <class T>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* p) : p_(p) {}
    Owned(Owned&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() { reset(); }

    T* get() const { return p_; }
    T* release() { return std::exchange(p_, nullptr); }
    void reset() { heap_free(std::exchange(p_, nullptr)); }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

using OwnedText = Owned<Text>;
using OwnedByteSet = Owned<ByteSet>;

}  // namespace rt
