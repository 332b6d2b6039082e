#include <QComboBox>

#include "core/font_families.h"
#include "core/gbk.h"
#include "form_window.h"

using namespace form;

namespace {

TEST_F(FormWindow, TheFontListHoldsTheInstalledFamiliesWithNothingChosen) {
    auto* combo = qobject_cast<QComboBox*>(widget(unit::组合框_字体));
    std::vector<std::string> expected = rt::reverse_dropping_repeats(rt::reported_font_families());
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(combo->count(), static_cast<int>(expected.size()));
    for (int i = 0; i < combo->count(); ++i) {
        EXPECT_EQ(combo->itemText(i), rt::from_gbk(expected[i]));
        EXPECT_EQ(combo->itemData(i).toInt(), i + 1) << "the position in the font list";
    }
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->currentText(), QString());
}

}  // namespace
