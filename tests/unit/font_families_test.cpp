#include <gtest/gtest.h>

#include "core/font_families.h"

namespace {

using Names = std::vector<std::string>;

TEST(FontList, ReversesAndDropsAdjacentRepeats) {
    const std::pair<Names, Names> cases[] = {
        {{"A", "A", "A", "B", "B"}, {"B", "A"}},
        {{"A", "B", "A"}, {"A", "B", "A"}},
        {{"a", "A"}, {"A", "a"}},              // letter case matters
        {{"A", "@A"}, {"@A", "A"}},            // vertical faces are names like any other
        {{"A", "B", ""}, {"B", "A"}},          // an empty name reported last is dropped
        {{"", "A"}, {"A", ""}},
        {{}, {}},
    };
    for (const auto& [reported, listed] : cases)
        EXPECT_EQ(rt::reverse_dropping_repeats(reported), listed);
}

TEST(FontList, NamesAreWholeUpTo31BytesInBlocksOf32) {
    Names reported = rt::reported_font_families();
    ASSERT_FALSE(reported.empty()) << "the test machine has fonts installed";
    for (const std::string& name : reported)
        EXPECT_LE(name.size(), 31u) << name;
    rt::OwnedTextArray list = rt::list_font_families();
    EXPECT_EQ(list.count(), rt::reverse_dropping_repeats(reported).size());
}

}  // namespace
