/*
 * Maps a Qt key to a virtual-key code: digits, letters and function keys are computed from their
 * ranges, other keys are looked up in a table, and a key found in neither gives 0.
 */
#include "key_codes.h"

#include <utility>

namespace rt {
namespace {

// Keys that share a code have a row each, such as Return and Enter.
constexpr std::pair<int, int32_t> named_keys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},       {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},       {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},  {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_Minus, 0xBD},     {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},     {Qt::Key_Plus, 0xBB},      {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Asterisk, 0x6A},
};

}  // namespace

int32_t virtual_key(const QKeyEvent& event) {
    int key = event.key();
    bool keypad = event.modifiers() & Qt::KeypadModifier;
    // Must come before the table lookup, which gives 0xBB for a plus.
    if (keypad && key == Qt::Key_Plus)
        return 0x6B;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 0x30 + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 0x41 + (key - Qt::Key_A);
    // Works by offset, as Qt numbers these keys in sequence: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    for (auto [qt_key, code] : named_keys)
        if (qt_key == key)
            return code;
    return 0;
}

}  // namespace rt
