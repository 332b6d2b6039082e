// Large blocks behind the runtime heap, byte values and decoded pictures: usable to
// their last byte and given back whole.
#include <gtest/gtest.h>

#include "core/heap.h"
#include "core/large_blocks.h"
#include "core/value.h"
#include "picture/picture_memory.h"
#include "resident_memory.h"

namespace {

// Sizes about the point where blocks become large ones.
const std::size_t sizes[] = {rt::large_block_min - 64, rt::large_block_min, rt::large_block_min + 1,
                             (std::size_t(9) << 20) + 3};

TEST(LargeBlocks, HeapBlocksAndBytesHoldEveryByte) {
    for (const std::size_t n : sizes) {
        auto* block = static_cast<uint8_t*>(rt::heap_try_alloc(n));
        ASSERT_NE(block, nullptr) << n;
        block[0] = 1;
        block[n - 1] = 2;
        EXPECT_EQ(block[0] + block[n - 1], 3);
        rt::heap_free(block);

        rt::PropertyBytes bytes(n, 7);
        bytes.back() = 9;
        const rt::PropertyBytes copy = bytes;
        EXPECT_EQ(copy.front() + copy.back(), 16) << n;
    }
}

TEST(LargeBlocks, APictureOfManyMegabytesIsWritableAndSurvivesCopies) {
    auto picture = rt::picture::allocate_picture(1500, 1100);
    ASSERT_TRUE(picture);
    picture->fill(qRgb(1, 2, 3));
    picture->setPixel(1499, 1099, qRgb(4, 5, 6));
    const QImage copy = *picture;
    picture.reset();
    EXPECT_EQ(copy.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(copy.pixel(1499, 1099), qRgb(4, 5, 6));
}

TEST(LargeBlocks, GivingBlocksBackReturnsTheirMemory) {
    const long before = resident_kib();
    for (int i = 0; i < 100; ++i) {
        const std::size_t n = (std::size_t(8) << 20) + 100;
        auto* block = static_cast<uint8_t*>(rt::heap_try_alloc(n));
        ASSERT_NE(block, nullptr);
        for (std::size_t at = 0; at < n; at += 4096)
            block[at] = 1;
        rt::heap_free(block);
        auto picture = rt::picture::allocate_picture(1500, 1500);
        ASSERT_TRUE(picture);
        picture->fill(0);
    }
    // Each cycle touches 17 MiB; a part of a block kept per cycle would come to hundreds.
    if (resident_memory_tells) {
        EXPECT_LT(resident_kib() - before, 32 * 1024);
    }
}

}  // namespace
