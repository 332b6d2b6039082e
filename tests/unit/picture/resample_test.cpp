#include "picture/resample.h"

#include <gtest/gtest.h>

#include <chrono>

namespace rt::picture {
namespace {

QImage row_of(std::initializer_list<QRgb> pixels) {
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (const QRgb p : pixels)
        image.setPixel(x++, 0, p);
    return image;
}

bool all_pixels_are(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

TEST(AreaResample, UniformStaysUniformShrunkOrEnlarged) {
    QImage source(97, 61, QImage::Format_RGB32);
    source.fill(qRgb(17, 130, 250));
    for (const QSize target : {QSize(13, 7), QSize(96, 60), QSize(1, 1), QSize(200, 150), QSize(97, 61)}) {
        const QImage result = area_resample(source, target);
        EXPECT_EQ(result.size(), target);
        EXPECT_EQ(result.format(), QImage::Format_RGB32);
        EXPECT_TRUE(all_pixels_are(result, qRgb(17, 130, 250))) << target.width() << "x" << target.height();
    }
}

TEST(AreaResample, TwoByTwoToOneIsTheMean) {
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(10, 20, 30));
    source.setPixel(0, 1, qRgb(20, 40, 60));
    source.setPixel(1, 1, qRgb(30, 60, 90));
    EXPECT_EQ(area_resample(source, {1, 1}).pixel(0, 0), qRgb(15, 30, 45));
}

TEST(AreaResample, WeighsPartlyCoveredPixels) {
    // Target pixels cover one and a half source pixels each.
    const QImage shrunk = area_resample(row_of({qRgb(0, 0, 0), qRgb(90, 90, 90), qRgb(180, 180, 180)}), {2, 1});
    EXPECT_EQ(shrunk.pixel(0, 0), qRgb(30, 30, 30));
    EXPECT_EQ(shrunk.pixel(1, 0), qRgb(150, 150, 150));
}

TEST(AreaResample, EnlargesByTheSameAreaRule) {
    const QImage source = row_of({qRgb(0, 0, 0), qRgb(200, 100, 40)});
    const QImage doubled = area_resample(source, {4, 2});
    EXPECT_EQ(doubled.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(doubled.pixel(2, 0), qRgb(200, 100, 40));
    // The middle of three covers half of each.
    EXPECT_EQ(area_resample(source, {3, 1}).pixel(1, 0), qRgb(100, 50, 20));
}

TEST(AreaResample, EmptyTargetGivesNullImage) {
    EXPECT_TRUE(area_resample(row_of({qRgb(1, 2, 3)}), {0, 5}).isNull());
}

TEST(AreaResample, LargePhotoShrinksQuickly) {
    QImage source(6000, 4000, QImage::Format_RGB32);
    source.fill(qRgb(90, 60, 30));
    const auto start = std::chrono::steady_clock::now();
    const QImage result = area_resample(source, {629, 419});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(all_pixels_are(result, qRgb(90, 60, 30)));
    // Tens of milliseconds in a release build; the bound leaves room for sanitizers.
    EXPECT_LT(elapsed, std::chrono::seconds(2));
}

}  // namespace
}  // namespace rt::picture
