/*
 * Checks the program's constant texts, kept as GBK bytes, and that the heap leaves them alone once
 * their area is registered.
 */
#include <gtest/gtest.h>

#include "constant_area.h"
#include "core/gbk.h"
#include "core/heap.h"

namespace {

TEST(ConstantArea, HoldsTheProgramsTextsAndByteSets) {
    const auto& c = form::constants;
    EXPECT_EQ(rt::from_gbk(c.clear_failed), QStringLiteral("清空失败"));
    EXPECT_EQ(rt::from_gbk(c.title_prefix), QStringLiteral("墨柚表单图片生成器  "));
    // Nine Chinese characters of two bytes each and two spaces make 20.
    EXPECT_EQ(std::string_view(c.title_prefix).size(), 20u);
    EXPECT_EQ(rt::from_gbk(c.save_succeeded), QStringLiteral("图片生成成功"));
    EXPECT_EQ(rt::from_gbk(c.failed), QStringLiteral("失败"));
    ASSERT_EQ(c.one_byte.length, 1u);
    EXPECT_EQ(c.one_byte.data()[0], 0x00);
}

TEST(ConstantArea, HeapFreeIgnoresIt) {
    rt::register_constant_area(form::constant_area());
    EXPECT_TRUE(rt::in_constant_area(form::constants.title_prefix));
    EXPECT_TRUE(rt::in_constant_area(&form::constants.one_byte));
    rt::heap_free(form::constants.failed);
    // The registration outlives the test, so an empty area is put in its place.
    rt::register_constant_area({});
}

}  // namespace
