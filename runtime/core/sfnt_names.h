#pragma once
// The names that a TrueType or OpenType font file (or collection) holds in its name
// table, read straight from the file: only the few bytes of the table directory and
// the name table are read.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

struct SfntName {
    uint16_t platform;
    uint16_t encoding;
    uint16_t language;
    std::string bytes;  // as stored: UTF-16BE for the Unicode encodings
};

// The names of one name id of face `index` of the file; none when the file is no
// sfnt font or is damaged.
std::vector<SfntName> sfnt_names(const char* path, int index, uint16_t name_id);

}  // namespace rt
