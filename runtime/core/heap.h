#pragma once
// The runtime heap: every text and byte set handed to a handler comes from here,
// and handlers give them back with heap_free.
#include <cstddef>
#include <span>

namespace rt {

// n bytes, not cleared; a failure is the fatal allocation error.
void* heap_alloc(std::size_t n);

// As heap_alloc, but a failure gives null instead of the fatal error.
void* heap_try_alloc(std::size_t n);

// Ignores null and any pointer into the program's constant area.
void heap_free(const void* p);

// The program's read-only block of fixed texts and byte sets.
void register_constant_area(std::span<const std::byte> area);
bool in_constant_area(const void* p);

namespace testing {
// The next heap_alloc fails as if the system had no memory left.
void fail_next_allocation();
// The bytes asked for by the blocks given out and not yet freed.
std::size_t heap_bytes_in_use();
}  // namespace testing

}  // namespace rt
