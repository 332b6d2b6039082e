#pragma once
// The installed font families, as the font list of the window shows them.
#include <string>
#include <vector>

#include "text_array.h"

namespace rt {

// Every font that fontconfig reports, one family name each (GBK, at most 31 bytes), in the order reported.
std::vector<std::string> reported_font_families();

// From the last report to the first, each run of equal names once; an empty
// name reported last is dropped.
std::vector<std::string> reverse_dropping_repeats(const std::vector<std::string>& reported);

// The families as an array of texts, each in a 32-byte block of its own.
OwnedTextArray list_font_families();

}  // namespace rt
