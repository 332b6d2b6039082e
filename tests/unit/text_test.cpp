/*
 * Exercises the runtime's basic data types: heap blocks, byte sets, joined texts, GBK conversion
 * and text arrays. The heap and the constant area are shared by the whole process, so the tests
 * put back what they change and measure heap use as a difference from a starting count.
 */
#include <gtest/gtest.h>

#include <array>

#include "core/gbk.h"
#include "core/heap.h"
#include "core/text.h"
#include "core/text_array.h"

namespace {

TEST(Heap, FreeIgnoresNullAndTheConstantArea) {
    static const std::array<std::byte, 16> area{};
    rt::register_constant_area(area);
    rt::heap_free(nullptr);
    // An address in the middle of the area must be ignored too, not just its start.
    rt::heap_free(area.data() + 5);
    EXPECT_TRUE(rt::in_constant_area(area.data()));
    EXPECT_TRUE(rt::in_constant_area(area.data() + 15));
    // The end is exclusive: with 16 bytes, offset 15 is inside and 16 is not.
    EXPECT_FALSE(rt::in_constant_area(area.data() + 16));
    // An empty area takes the place of this one, so that later tests do not inherit it.
    rt::register_constant_area({});
}

TEST(Heap, TryAllocFailsWhenAskedTo) {
    // The request for failure is used up by one allocation, so the second one below succeeds.
    rt::testing::fail_next_allocation();
    EXPECT_EQ(rt::heap_try_alloc(10), nullptr);
    void* p = rt::heap_try_alloc(10);
    EXPECT_NE(p, nullptr);
    rt::heap_free(p);
}

TEST(ByteSets, CopyAndCompare) {
    const uint8_t bytes[] = {1, 2, 0, 4};
    rt::OwnedByteSet a(rt::heap_byte_set(bytes));
    EXPECT_EQ(a.get()->dimensions, 1u);
    EXPECT_EQ(a.get()->length, 4u);
    EXPECT_TRUE(rt::byte_sets_equal(a.get(), a.get()));
    rt::OwnedByteSet empty(rt::heap_byte_set(std::span<const uint8_t>()));
    // A null pointer counts as a set of no bytes.
    EXPECT_TRUE(rt::byte_sets_equal(nullptr, empty.get()));
    EXPECT_FALSE(rt::byte_sets_equal(nullptr, a.get()));
    const uint8_t other[] = {1, 2, 0, 5};
    rt::OwnedByteSet b(rt::heap_byte_set(other));
    EXPECT_FALSE(rt::byte_sets_equal(a.get(), b.get()));
}

TEST(Texts, JoinKeepsEveryByte) {
    rt::OwnedText joined(rt::heap_joined_text("ab ", nullptr));
    EXPECT_STREQ(joined.get(), "ab ");
    joined = rt::OwnedText(rt::heap_joined_text("x", "\xD6\xD0"));
    EXPECT_STREQ(joined.get(), "x\xD6\xD0");
}

TEST(Gbk, RoundTripsChineseAndReplacesBrokenBytes) {
    EXPECT_EQ(rt::from_gbk("\xD6\xD0\xCE\xC4"), QStringLiteral("中文"));
    EXPECT_EQ(rt::to_gbk(QStringLiteral("中文x")), "\xD6\xD0\xCE\xC4x");
    // Outside GBK, GB18030 still keeps the character.
    EXPECT_EQ(rt::from_gbk(rt::to_gbk(QStringLiteral("€😀"))), QStringLiteral("€😀"));
    // The literal is split because b is a hex digit and would otherwise become part of the \xFF
    // escape.
    EXPECT_EQ(rt::from_gbk(std::string("a\xFF") + "b"), QStringLiteral("a\uFFFDb"));
}

TEST(Gbk, CutsWithoutSplittingACharacter) {
    const std::string mixed = rt::to_gbk(QStringLiteral("ab中😀"));  // 1, 1, 2 and 4 bytes
    ASSERT_EQ(mixed.size(), 8u);
    // A limit of 7 falls inside the emoji, which starts at offset 4, so 4 bytes stay; 3 falls
    // inside 中 and leaves 2.
    const std::pair<std::size_t, std::size_t> cases[] = {{8, 8}, {7, 4}, {4, 4}, {3, 2}, {0, 0}};
    for (auto [limit, kept] : cases)
        EXPECT_EQ(rt::whole_characters(mixed, limit), mixed.substr(0, kept)) << limit;
}

TEST(TextArrays, EmptyArrayIsEightBytesAndOwnerReleasesElements) {
    const std::size_t before = rt::testing::heap_bytes_in_use();
    {
        rt::OwnedTextArray empty(rt::heap_text_array(0));
        EXPECT_EQ(rt::testing::heap_bytes_in_use() - before, 8u);
        EXPECT_EQ(empty.count(), 0u);
        EXPECT_EQ(empty.get()->dimensions, 1u);
    }
    EXPECT_EQ(rt::testing::heap_bytes_in_use(), before);
    {
        rt::OwnedTextArray two(rt::heap_text_array(2));
        two.get()->elements()[1] = rt::heap_text("b");
        EXPECT_EQ(two[0], nullptr);
        EXPECT_STREQ(two[1], "b");
        // The 8 bytes of an empty array, two pointers, and "b" with its terminator: 26 bytes where
        // a pointer takes 8.
        EXPECT_EQ(rt::testing::heap_bytes_in_use() - before, 8 + 2 * sizeof(rt::Text*) + 2);
    }
    EXPECT_EQ(rt::testing::heap_bytes_in_use(), before)
        << "the owner frees the array and its texts";
}

}  // namespace
