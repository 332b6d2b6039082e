/*
 * Makes texts and byte sets on the runtime heap and gives views of them in which a null pointer
 * reads as empty. The heap_ functions return raw blocks that the caller must give back with
 * heap_free or hand to an Owned. The copying forms allocate through the length forms, then fill
 * the bytes.
 */
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace rt {

std::string_view text_view(const Text* text) {
    return text ? std::string_view(text) : std::string_view();
}

std::span<const uint8_t> byte_view(const ByteSet* bytes) {
    if (!bytes)
        return {};
    return {bytes->data(), bytes->length};
}

Text* heap_text(std::string_view gbk) {
    // The view need not be NUL-terminated; the extra byte is for the terminator written below.
    auto* t = static_cast<Text*>(heap_alloc(gbk.size() + 1));
    std::memcpy(t, gbk.data(), gbk.size());
    t[gbk.size()] = '\0';
    return t;
}

namespace {

// Passes a null block through, so that heap_try_byte_set can return a failed allocation as null.
ByteSet* as_byte_set(void* block, std::size_t length) {
    auto* b = static_cast<ByteSet*>(block);
    if (b) {
        b->dimensions = 1;
        b->length = static_cast<uint32_t>(length);
    }
    return b;
}

}  // namespace

ByteSet* heap_byte_set(std::size_t length) {
    return as_byte_set(heap_alloc(sizeof(ByteSet) + length), length);
}

ByteSet* heap_try_byte_set(std::size_t length) {
    if (length > UINT32_MAX)
        return nullptr;
    return as_byte_set(heap_try_alloc(sizeof(ByteSet) + length), length);
}

ByteSet* heap_try_byte_set(std::span<const uint8_t> bytes) {
    ByteSet* b = heap_try_byte_set(bytes.size());
    // An empty span may have a null data pointer, which memcpy must not be given even for 0 bytes.
    if (b && !bytes.empty())
        std::memcpy(b->data(), bytes.data(), bytes.size());
    return b;
}

ByteSet* heap_byte_set(std::span<const uint8_t> bytes) {
    ByteSet* b = heap_byte_set(bytes.size());
    if (!bytes.empty())
        std::memcpy(b->data(), bytes.data(), bytes.size());
    return b;
}

Text* heap_joined_text(const Text* a, const Text* b) {
    std::string joined(text_view(a));
    joined += text_view(b);
    return heap_text(joined);
}

bool byte_sets_equal(const ByteSet* a, const ByteSet* b) {
    auto x = byte_view(a), y = byte_view(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
}

}  // namespace rt
