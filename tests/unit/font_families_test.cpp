/*
 * Checks the order and the dropped repeats of a font name list, then compares the machine's real
 * list with installed_font_families.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/font_families.h"
#include "core/gbk.h"

namespace {

using Names = std::vector<std::string>;

TEST(FontList, ReversesAndDropsAdjacentRepeats) {
    // Only neighbours count as repeats: A, B, A keeps both its As, while A, A, A, B, B becomes B,
    // A.
    const std::pair<Names, Names> cases[] = {
        {{"A", "A", "A", "B", "B"}, {"B", "A"}},
        {{"A", "B", "A"}, {"A", "B", "A"}},
        {{"a", "A"}, {"A", "a"}},      // letter case matters
        {{"A", "@A"}, {"@A", "A"}},    // vertical faces are names like any other
        {{"A", "B", ""}, {"B", "A"}},  // an empty name reported last is dropped
        {{"", "A"}, {"A", ""}},
        {{}, {}},
    };
    for (const auto& [reported, listed] : cases)
        EXPECT_EQ(rt::reverse_dropping_repeats(reported), listed);
}

TEST(FontList, NamesAreWholeUpTo31BytesInBlocksOf32) {
    std::vector<QString> families = rt::installed_font_families();
    ASSERT_FALSE(families.empty()) << "the test machine has fonts installed";
    rt::OwnedTextArray list = rt::list_font_families();
    ASSERT_EQ(list.count(), families.size()) << "each family once";
    Names listed;
    for (std::size_t i = 0; i < list.count(); ++i) {
        const char* block = list[i];
        listed.emplace_back(block);
        EXPECT_LE(listed.back().size(), 31u);
        // A name of at most 31 bytes leaves room for its ending zero; what follows must be zero
        // too, not leftovers.
        for (std::size_t at = listed.back().size(); at < 32; ++at)
            EXPECT_EQ(block[at], '\0') << "the rest of its 32-byte block";
    }
    for (const QString& family : families) {
        std::string gbk = rt::to_gbk(family);
        if (gbk.size() <= 31) {
            EXPECT_NE(std::find(listed.begin(), listed.end(), gbk), listed.end())
                << "whole: " << gbk;
            continue;
        }
        // A longer name may lose up to three bytes more so that it ends at a whole character,
        // hence 28 as the least. Half a character would still match byte for byte, so the decoded
        // name is compared with the family as well.
        auto cut = std::find_if(listed.begin(), listed.end(), [&](const std::string& name) {
            return name.size() >= 28 && gbk.starts_with(name) &&
                   family.startsWith(rt::from_gbk(name));
        });
        EXPECT_NE(cut, listed.end()) << "cut at a whole character: " << gbk;
    }
}

}  // namespace
