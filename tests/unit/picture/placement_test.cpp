/*
 * Pins down where a picture is placed in a client rectangle, to the pixel. Each row of the table
 * goes through place_picture once, and the expected rectangles fix both the shrink to the tighter
 * side and the way fractions are dropped.
 */
#include "picture/placement.h"

#include <gtest/gtest.h>

namespace rt::picture {
namespace {

const QRect panel(0, 0, 629, 594);

struct PlacementCase {
    const char* name;
    QSize picture;
    QRect client;
    QRect placed;
};

// Worked through for wider_but_lower: the width sets the scale 629/1000, the height 188.7 is cut
// to 188, and the top is (594 - 300) / 2 + (300 - 188) / 2 = 147 + 56 = 203.
const PlacementCase placement_cases[] = {
    {"smaller_is_centred", {200, 100}, panel, {214, 247, 200, 100}},
    {"smaller_in_offset_client", {200, 100}, {5, 7, 629, 594}, {219, 254, 200, 100}},
    {"odd_margins_truncate", {628, 593}, panel, {0, 0, 628, 593}},
    {"same_size", {629, 594}, panel, panel},
    {"twice_the_client_fills_it", {1258, 1188}, panel, panel},
    {"wider_but_lower", {1000, 300}, panel, {0, 203, 629, 188}},
    {"wider_product_falls_short", {1107, 300}, panel, {0, 212, 628, 170}},
    {"taller_but_narrower", {100, 1188}, panel, {289, 0, 50, 594}},
    {"photo", {6000, 4000}, panel, {0, 87, 629, 419}},
    // (10 - 5) / 2 + (5 - 2) / 2 = 3, not (10 - 2) / 2 = 4.
    {"centring_rounds_twice", {250, 5}, {10, 20, 100, 10}, {10, 23, 100, 2}},
    {"too_thin_to_draw", {100000, 50}, panel, {0, 297, 629, 0}},
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, CentresAndShrinksNeverEnlarges) {
    const auto& c = GetParam();
    EXPECT_EQ(place_picture(c.picture, c.client), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Mode2, PlacementTest, ::testing::ValuesIn(placement_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, TooThinIsEmpty) { EXPECT_TRUE(place_picture({100000, 50}, panel).isEmpty()); }

}  // namespace
}  // namespace rt::picture
