/*
 * Checks how a requested extent and a source extent give a captured picture's size, and that the
 * file built from a QImage has that size or is not made at all.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include "units/panel_picture_file.h"

namespace {

TEST(PanelPicture, TargetSizeRules) {
    // Zero keeps the source, a positive request is taken as pixels, and a negative one is a
    // percentage of at least 10, rounded half up: -5 of 200 counts as 10 percent and gives 20,
    // while -25 of 2 is 0.5 and gives 1.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {0, 629, 629},  {-50, 629, 315}, {-50, 4, 2},         {-5, 200, 20},
        {-10, 200, 20}, {-150, 10, 15},  {300, 629, 300},     {-1, 4, 0},
        {-25, 2, 1},    {-24, 2, 0},     {INT32_MIN, 629, 0},  // far past 32 bits: no picture
    };
    for (auto [requested, source, target] : cases)
        EXPECT_EQ(rt::capture_extent(requested, source), target) << requested << " of " << source;
}

TEST(PanelPicture, TheFileHasTheTargetSizeOrThereIsNone) {
    QImage shot(40, 30, QImage::Format_RGB32);
    shot.fill(qRgb(10, 20, 30));
    auto size_of = [](const rt::OwnedByteSet& file) {
        const uint8_t* d = file.get()->data();
        return QSize(qFromLittleEndian<int32_t>(d + 18), qFromLittleEndian<int32_t>(d + 22));
    };
    rt::OwnedByteSet same = rt::picture_file(shot, 0, 0);
    ASSERT_TRUE(same);
    EXPECT_EQ(size_of(same), QSize(40, 30));
    // A row of 40 pixels takes 120 bytes, already a multiple of 4, so there is no padding to
    // count.
    EXPECT_EQ(same.get()->length, 54u + 120 * 30);
    EXPECT_EQ(same.get()->data()[54], 30) << "blue first";
    rt::OwnedByteSet stretched = rt::picture_file(shot, 5, -50);
    ASSERT_TRUE(stretched);
    EXPECT_EQ(size_of(stretched), QSize(5, 15));
    EXPECT_EQ(stretched.get()->data()[54 + 2], 10) << "a uniform picture stays uniform";
    EXPECT_FALSE(rt::picture_file(shot.copy(0, 0, 4, 4), -1, 0))
        << "10 percent of 4 pixels comes to 0";
}

}  // namespace
