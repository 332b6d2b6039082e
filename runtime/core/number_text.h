#pragma once
// The runtime's conversions between texts and integers.
#include <cstdint>

#include "text.h"

namespace rt {

// Reads a decimal integer after turning full-width forms into ASCII;
// accumulates in 32 bits with wrap-around, 0 when no digit stands there.
int32_t to_integer(const Text* text);

// The integer in signed decimal, as "%d" writes it.
OwnedText to_text(int32_t value);

// a * b / c rounded to the nearest integer; -1 when c is 0 or the result overflows 32 bits.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace rt
