#pragma once
// The installed font families, as the font list of the window shows them.
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "text_array.h"

namespace rt {

// Each installed family once, in the order fontconfig first reports it: a font's own
// family name from its name table (in simplified Chinese where it has one), else its
// fontconfig family.
std::vector<QString> installed_font_families();

// The installed families as the font list names them: GBK, cut to at most 31 bytes.
std::vector<std::string> reported_font_families();

// The installed family whose name the font list shows cut to this one; empty when
// no family's name was cut to it.
QString family_listed_as(std::string_view gbk);

// From the last report to the first, each run of equal names once; an empty
// name reported last is dropped.
std::vector<std::string> reverse_dropping_repeats(const std::vector<std::string>& reported);

// The families as an array of texts, each in a 32-byte block of its own.
OwnedTextArray list_font_families();

}  // namespace rt
