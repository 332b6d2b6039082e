#pragma once
// Memory for blocks of megabytes (picture files and their pixels), each mapped on its
// own and offered huge pages: a fresh block then faults once per 2 MiB when first
// touched instead of once per 4 KiB, which is most of the cost of a large picture.
// Header only, so that the picture code still builds on its own.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace rt {

// Below this size a block comes from the ordinary allocator.
inline constexpr std::size_t large_block_min = std::size_t(4) << 20;

namespace large_blocks {

// Under AddressSanitizer every block comes from malloc, whose ends it watches.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool from_malloc = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool from_malloc = true;
#else
inline constexpr bool from_malloc = false;
#endif
#else
inline constexpr bool from_malloc = false;
#endif

inline constexpr std::size_t huge_page = std::size_t(2) << 20;

// Whole huge pages, so that the last part of a block can be one too.
inline std::size_t mapped_length(std::size_t n) {
    return (n + huge_page - 1) / huge_page * huge_page;
}

}  // namespace large_blocks

// n bytes, not cleared; null when the memory is not there.
inline void* large_block_alloc(std::size_t n) {
    using namespace large_blocks;
    if (from_malloc)
        return std::malloc(n);
    if (n == 0 || n > SIZE_MAX - huge_page)
        return nullptr;
    const std::size_t length = mapped_length(n);
    void* p = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return nullptr;
    // A hint only: where the system keeps huge pages from processes, this is an
    // ordinary mapping, as the C library would make for a block this size.
    ::madvise(p, length, MADV_HUGEPAGE);
    return p;
}

// n bytes, cleared: fresh mappings are.
inline void* large_block_alloc_zeroed(std::size_t n) {
    if (large_blocks::from_malloc)
        return std::calloc(n, 1);
    return large_block_alloc(n);
}

// Gives back a block of n bytes from large_block_alloc or large_block_alloc_zeroed.
inline void large_block_free(void* p, std::size_t n) {
    using namespace large_blocks;
    if (from_malloc)
        std::free(p);
    else if (p)
        ::munmap(p, mapped_length(n));
}

// The one choice between the two: n bytes (cleared or not) as a large block when n is
// large, from the ordinary allocator otherwise; null when the memory is not there.
// Blocks go back through memory_block_free with the same n.
inline void* memory_block_alloc(std::size_t n) {
    return n >= large_block_min ? large_block_alloc(n) : std::malloc(n);
}

inline void* memory_block_alloc_zeroed(std::size_t n) {
    return n >= large_block_min ? large_block_alloc_zeroed(n) : std::calloc(n, 1);
}

inline void memory_block_free(void* p, std::size_t n) {
    if (n >= large_block_min)
        large_block_free(p, n);
    else
        std::free(p);
}

// std::allocator, but with large_block_alloc for large blocks.
template <class T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        void* p = memory_block_alloc(n * sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept { memory_block_free(p, n * sizeof(T)); }

    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

}  // namespace rt
