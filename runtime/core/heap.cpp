#include "heap.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fatal.h"

namespace rt {
namespace {

std::span<const std::byte> constant_area;
bool fail_next = false;

}  // namespace

void* heap_try_alloc(std::size_t n) {
    void* p = fail_next ? nullptr : std::malloc(n == 0 ? 1 : n);
    fail_next = false;
    return p;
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
    std::free(const_cast<void*>(p));
}

void register_constant_area(std::span<const std::byte> area) { constant_area = area; }

bool in_constant_area(const void* p) {
    auto at = reinterpret_cast<std::uintptr_t>(p);
    auto begin = reinterpret_cast<std::uintptr_t>(constant_area.data());
    return at >= begin && at - begin < constant_area.size();
}

void testing::fail_next_allocation() { fail_next = true; }

}  // namespace rt
