#pragma once
// A one-dimensional array value of texts: the dimension count 1, the size, then
// one pointer per element, each to a text in a heap block of its own (null: the empty text).
#include <cstdint>
#include <span>

#include "text.h"

namespace rt {

struct TextArray {
    uint32_t dimensions;
    uint32_t size;

    Text** elements() { return reinterpret_cast<Text**>(this + 1); }
    std::span<Text* const> view() const { return {reinterpret_cast<Text* const*>(this + 1), size}; }
};
static_assert(sizeof(TextArray) % alignof(Text*) == 0);

// A fresh array of n null elements.
TextArray* heap_text_array(uint32_t n);

// Owns the array block and every element block; releases the elements, then the array.
class OwnedTextArray {
public:
    explicit OwnedTextArray(TextArray* array) : array_(array) {}
    OwnedTextArray(OwnedTextArray&& other) noexcept
        : array_(std::exchange(other.array_, nullptr)) {}
    OwnedTextArray& operator=(OwnedTextArray&&) = delete;
    OwnedTextArray(const OwnedTextArray&) = delete;
    ~OwnedTextArray();

    TextArray* get() const { return array_; }
    // The element count, the product of the dimension sizes.
    std::size_t count() const { return array_ ? array_->size : 0; }
    const Text* operator[](std::size_t i) const { return array_->view()[i]; }

private:
    TextArray* array_;
};

}  // namespace rt
