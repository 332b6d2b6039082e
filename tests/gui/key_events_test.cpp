/*
 * Checks that a key press calls the handler bound to event -9 of the focused unit with the key's
 * code and the modifiers held. The presses are gathered in one list and compared at the end, so
 * their order counts too.
 */
#include "form_window.h"

using namespace form;

namespace {

std::vector<std::pair<int32_t, int32_t>> pressed;

TEST_F(FormWindow, AKeyPressRaisesTheFocusedUnitsKeyEventWithItsCode) {
    pressed.clear();
    unit(unit::编辑框_文字).bind(-9, [](const rt::EventArgs& a) {
        pressed.emplace_back(a[0], a[1]);
    });
    edit(unit::编辑框_文字)->setFocus();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int32_t code, state;
    };
    // Ctrl with Shift gives state 3 and Alt gives 4, while the keypad flag adds nothing: keypad 7
    // has the code of the plain digit, 0x37.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, 0x41, 0},
        {Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier, 0x41, 3},
        {Qt::Key_F5, Qt::AltModifier, 0x74, 4},
        {Qt::Key_7, Qt::KeypadModifier, 0x37, 0},
        {Qt::Key_Minus, Qt::KeypadModifier, 0xBD, 0},
        {Qt::Key_Period, Qt::KeypadModifier, 0xBE, 0},
        {Qt::Key_Slash, Qt::KeypadModifier, 0xBF, 0},
        {Qt::Key_Return, Qt::NoModifier, 0x0D, 0},
        {Qt::Key_Left, Qt::NoModifier, 0x25, 0},
    };
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (const Case& c : cases) {
        press_key(c.key, c.modifiers);
        expected.emplace_back(c.code, c.state);
    }
    // The Shift, Ctrl and Alt keys raise the event themselves as they go down.
    std::erase_if(pressed, [](auto p) { return p.first >= 0x10 && p.first <= 0x12; });
    EXPECT_EQ(pressed, expected);
}

}  // namespace
