#pragma once
#include <QKeyEvent>
#include <cstdint>

namespace rt {

// The virtual-key code of a key press; the keypad's digits give the digit keys'
// codes and its minus, decimal point and divide keys 0xBD, 0xBE and 0xBF.
int32_t virtual_key(const QKeyEvent& event);

}  // namespace rt
