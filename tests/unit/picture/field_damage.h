#pragma once
// Decoders refusing files with one field damaged: each decoder's test file keeps its own
// table of cases and instantiates FieldDamageTest with it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "picture/decoded_picture.h"

namespace rt::picture::testing {

// A fixture with one little-endian field overwritten, and the error its decode ends with.
struct FieldDamage {
    const char* name;
    const char* file;
    std::size_t at;
    uint32_t value;
    int width;  // of the field: 2 or 4 bytes
    DecodeError error;
};

void PrintTo(const FieldDamage& damage, std::ostream* out);

// The case's name as the test's name.
std::string damage_name(const ::testing::TestParamInfo<FieldDamage>& info);

class FieldDamageTest : public ::testing::TestWithParam<FieldDamage> {};

}  // namespace rt::picture::testing
