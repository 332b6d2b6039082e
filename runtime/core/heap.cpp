/*
 * Puts a 16-byte header before each block and records the whole length there, header included.
 * Freeing steps back to it, because memory_block_free picks the allocator by length and must get
 * the one used to allocate. Pointers into the registered constant area have no such header and are
 * left alone.
 */
#include "heap.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "fatal.h"
#include "large_blocks.h"

namespace rt {
namespace {

std::span<const std::byte> constant_area;
bool fail_next = false;

// Every block starts with its length, so that heap_free can tell a large block.
struct alignas(16) BlockHeader {
    std::size_t length;
};

}  // namespace

void* heap_try_alloc(std::size_t n) {
    // The exchange clears the flag, so one request fails and the next goes through; the size check
    // keeps the sum below from wrapping to a tiny block.
    if (std::exchange(fail_next, false) || n > SIZE_MAX - sizeof(BlockHeader))
        return nullptr;
    const std::size_t length = sizeof(BlockHeader) + n;
    void* block = memory_block_alloc(length);
    if (!block)
        return nullptr;
    auto* header = static_cast<BlockHeader*>(block);
    header->length = length;
    return header + 1;
}

void* heap_alloc(std::size_t n) {
    void* p = heap_try_alloc(n);
    if (!p)
        fatal_error("分配 " + std::to_string(n) + " 字节内存失败!");
    return p;
}

void heap_free(const void* p) {
    if (!p || in_constant_area(p))
        return;
    auto* header = static_cast<BlockHeader*>(const_cast<void*>(p)) - 1;
    memory_block_free(header, header->length);
}

void register_constant_area(std::span<const std::byte> area) { constant_area = area; }

bool in_constant_area(const void* p) {
    auto at = reinterpret_cast<std::uintptr_t>(p);
    auto begin = reinterpret_cast<std::uintptr_t>(constant_area.data());
    // Testing the lower bound first keeps the subtraction from wrapping.
    return at >= begin && at - begin < constant_area.size();
}

void testing::fail_next_allocation() { fail_next = true; }

}  // namespace rt
