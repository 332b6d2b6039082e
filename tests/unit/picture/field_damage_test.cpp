/*
 * Overwrites one field of a fixture, 2 or 4 bytes wide, and expects decoding to end with the error
 * named in the case. The cases come from tables in other test files.
 */
#include "field_damage.h"

#include "test_pictures.h"

namespace rt::picture::testing {

void PrintTo(const FieldDamage& damage, std::ostream* out) { *out << damage.name; }

std::string damage_name(const ::testing::TestParamInfo<FieldDamage>& info) {
    return info.param.name;
}

TEST_P(FieldDamageTest, IsRefused) {
    const auto& c = GetParam();
    auto bytes = fixture(c.file);
    ASSERT_FALSE(bytes.empty());
    if (c.width == 2)
        patch16(bytes, c.at, uint16_t(c.value));
    else
        patch32(bytes, c.at, c.value);
    EXPECT_EQ(decode_error(bytes), c.error);
}

}  // namespace rt::picture::testing
