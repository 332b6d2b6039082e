/*
 * Tests the keyboard: the tab order, the editing keys, Escape, and how the two position fields
 * treat their text. Typed and input method text is filtered as it arrives, while the whole text is
 * turned into a number only when the focus leaves the field. setText goes past the filter, so the
 * tests use it for text that typing could not produce. The fixture counts the change events of the
 * y field.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QInputMethodEvent>

#include "form_window.h"

using namespace form;

namespace {

int y_changes = 0;

class Keys : public FormWindow {
protected:
    void SetUp() override {
        FormWindow::SetUp();
        // Reset and bound after the window has loaded, so changes made while loading are not
        // counted.
        y_changes = 0;
        unit(unit::编辑框_y).bind(0, [](const rt::EventArgs&) { ++y_changes; });
    }
    // An editable combo box gives the focus to the line edit inside it, so the parent is returned
    // as the unit. Without any focus the result is null.
    static QWidget* focused_unit() {
        QWidget* f = QApplication::focusWidget();
        return qobject_cast<QComboBox*>(f ? f->parentWidget() : nullptr) ? f->parentWidget() : f;
    }
};

// Starts with the unit that has the focus when the window opens, as the first check of the cycle
// test relies on.
const rt::UnitId tab_order[] = {unit::按钮2,       unit::按钮3,       unit::编辑框_大小字体,
                                unit::编辑框_文字, unit::组合框_字体, unit::编辑框_x,
                                unit::编辑框_y,    unit::按钮1,       unit::按钮4};

TEST_F(Keys, TabAndShiftTabCycleThroughTheTabOrder) {
    for (rt::UnitId id : tab_order) {
        EXPECT_EQ(focused_unit(), widget(id)) << std::hex << id;
        press_key(Qt::Key_Tab);
    }
    EXPECT_EQ(focused_unit(), widget(unit::按钮2));
    // The Tabs have come full circle to 按钮2, so the first step back must wrap round to 按钮4, the
    // last entry.
    for (auto it = std::rbegin(tab_order); it != std::rend(tab_order); ++it) {
        press_key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused_unit(), widget(*it)) << std::hex << *it;
    }
}

TEST_F(Keys, AHiddenUnitLeavesTheTabOrder) {
    rt::write_unit_property(窗口, unit::按钮1, prop::visible, rt::whole_value, 0);
    edit(unit::编辑框_y)->setFocus();
    press_key(Qt::Key_Tab);
    EXPECT_EQ(focused_unit(), widget(unit::按钮4));
    rt::write_unit_property(窗口, unit::按钮1, prop::visible, rt::whole_value, 1);
    // Shown again, the button is back in its old place, so one step back from 按钮4 reaches it and
    // not 编辑框_y.
    press_key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused_unit(), widget(unit::按钮1));
}

TEST_F(Keys, EnterAndF1DoNothingAndThePanelNeverTakesTheFocus) {
    press_key(Qt::Key_Return);
    press_key(Qt::Key_F1);
    run_events();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(focused_unit(), widget(unit::按钮2));
    click_window_at(window_point(unit::画板1, {300, 100}));
    EXPECT_EQ(focused_unit(), widget(unit::按钮2));
    EXPECT_EQ(widget(unit::画板1)->focusPolicy(), Qt::NoFocus);
}

TEST_F(Keys, ArrowKeysStayWithTheFocusedUnit) {
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Down, Qt::Key_Up})
        press_key(key);
    EXPECT_EQ(focused_unit(), widget(unit::按钮2));
}

TEST_F(Keys, EditingKeysWorkInThePositionFields) {
    edit(unit::编辑框_x)->setFocus();
    edit(unit::编辑框_x)->setText("0123");
    // Home and Delete turn 0123 into 123, Right moves past the 1, and Backspace removes it,
    // leaving 23.
    press_key(Qt::Key_Home);
    press_key(Qt::Key_Delete);
    press_key(Qt::Key_Right);
    press_key(Qt::Key_Backspace);
    EXPECT_EQ(edit_text(unit::编辑框_x), "23");
}

TEST_F(Keys, EscapeInAFileDialogCancelsOnlyTheDialog) {
    when_modal([](QWidget* dialog) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()))
            << "Tab moves within the dialog";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    click_unit(unit::按钮1);
    // Waits for an unload that must not come, which gives an Escape wrongly passed on to the
    // window time to close it.
    wait_until_unloaded();
    ASSERT_TRUE(rt::window_table().loaded);
    EXPECT_FALSE(widget(unit::按钮1)->isHidden()) << "a cancelled import changes nothing";
}

TEST_F(Keys, ShiftEscapeDoesNotClose) {
    press_key(Qt::Key_Escape, Qt::ShiftModifier);
    run_events();
    EXPECT_TRUE(rt::window_table().loaded);
}

TEST_F(Keys, EscapeClosesTheWindowFromAnyUnit) {
    edit(unit::编辑框_文字)->setFocus();
    press_key(Qt::Key_Escape);
    wait_until_unloaded();
    EXPECT_FALSE(rt::window_table().loaded);
}

TEST_F(Keys, EscapeClosesTheWindowWithTheFontListDroppedDown) {
    auto* combo = qobject_cast<QComboBox*>(widget(unit::组合框_字体));
    combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    wait_until_unloaded();
    EXPECT_FALSE(rt::window_table().loaded);
}

TEST_F(Keys, TabAndShiftTabCloseTheDroppedDownFontListAndMoveTheFocus) {
    auto* combo = qobject_cast<QComboBox*>(widget(unit::组合框_字体));
    // The font list stands between 编辑框_文字 and 编辑框_x in the tab order, so both neighbours are
    // tried.
    const std::pair<Qt::Key, rt::UnitId> moves[] = {{Qt::Key_Tab, unit::编辑框_x},
                                                    {Qt::Key_Backtab, unit::编辑框_文字}};
    for (auto [key, next] : moves) {
        combo->setFocus();
        combo->showPopup();
        ASSERT_TRUE(combo->view()->isVisible());
        press_key(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_FALSE(combo->view()->isVisible());
        EXPECT_EQ(focused_unit(), widget(next));
        edit(next)->clear();
        press_key(Qt::Key_7);
        EXPECT_EQ(edit_text(next), "7") << "the next keys reach the unit with the focus";
    }
    EXPECT_EQ(combo->currentText(), QString()) << "no font was picked";
}

TEST_F(Keys, PositionFieldsTakeOnlyDigitsAndMinus) {
    for (rt::UnitId id : {unit::编辑框_x, unit::编辑框_y}) {
        edit(id)->clear();
        type_text(id, QStringLiteral("1a -2+.3中-"));
        // The letter, the space, the plus, the point and 中 are dropped one by one. A minus is let
        // through at any place, since the number is made sense of only on leaving.
        EXPECT_EQ(edit_text(id), "1-23-");
        QInputMethodEvent chinese;
        // An input method delivers several characters at once; the filter drops the unwanted ones
        // and keeps the 4 instead of refusing the whole string.
        chinese.setCommitString(QStringLiteral("中文4"));
        QApplication::sendEvent(edit(id), &chinese);
        EXPECT_EQ(edit_text(id), "1-23-4");
    }
    type_text(unit::编辑框_文字, QStringLiteral("中a 1"));
    EXPECT_TRUE(edit_text(unit::编辑框_文字).endsWith(QStringLiteral("中a 1")));
}

TEST_F(Keys, LeavingAPositionFieldRewritesItsText) {
    // The leading number is kept and the rest dropped, so 12-3 becomes 12. Zero, or no number at
    // all, empties the field. Values outside 32 bits go to the nearer limit; cut to 64 bits,
    // 18446744073709551615 would be -1 instead.
    const std::pair<const char*, const char*> cases[] = {
        {"-", ""},
        {"012", "12"},
        {"-0", ""},
        {"12-3", "12"},
        {"12abc", "12"},
        {"9999999999", "2147483647"},
        {"-9999999999", "-2147483648"},
        // Past 64 bits the number still clamps.
        {"18446744073709551615", "2147483647"},
        {"9223372036854775808", "2147483647"},
        {"-9223372036854775809", "-2147483648"},
    };
    for (auto [typed, shown] : cases) {
        edit(unit::编辑框_y)->setFocus();
        edit(unit::编辑框_y)->setText(QString::fromLatin1(typed));  // as pasted: not filtered
        // Reset after setText, so that only the rewrite on leaving is counted, and it must be a
        // single change.
        y_changes = 0;
        press_key(Qt::Key_Tab);
        EXPECT_EQ(edit_text(unit::编辑框_y), QString::fromLatin1(shown)) << typed;
        EXPECT_EQ(y_changes, 1) << typed;
    }
    edit(unit::编辑框_y)->setFocus();
    edit(unit::编辑框_y)->clear();
    y_changes = 0;
    press_key(Qt::Key_Tab);
    EXPECT_EQ(edit_text(unit::编辑框_y), "");
    EXPECT_EQ(y_changes, 0) << "an empty field stays empty without a change";
}

TEST_F(Keys, TheStartingZeroStaysUntilTheFieldHasHadTheFocus) {
    EXPECT_EQ(edit_text(unit::编辑框_x), "0");
    edit(unit::编辑框_x)->setFocus();
    EXPECT_EQ(edit_text(unit::编辑框_x), "0");
    // Leaving applies the same rule as for typed text, by which a zero becomes an empty field.
    press_key(Qt::Key_Tab);
    EXPECT_EQ(edit_text(unit::编辑框_x), "");
}

}  // namespace
