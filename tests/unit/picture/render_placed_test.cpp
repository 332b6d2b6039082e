/*
 * Checks how a decoded picture is drawn at its placed size on a background colour, for each of the
 * three alpha kinds. The pictures are a single row of pixels, so the expected colours can be
 * worked out by hand. Together the cases fix the blend formula, its order relative to the shrink,
 * and the null image given when there is nothing to draw.
 */
#include "picture/placement.h"

#include <gtest/gtest.h>

namespace rt::picture {
namespace {

const QColor background(100, 150, 250);

// Builds a picture one pixel high from its colours, left to right, with alpha kept as given.
DecodedPicture picture_of(std::initializer_list<QRgb> pixels, Alpha alpha) {
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (const QRgb p : pixels)
        image.setPixel(x++, 0, p);
    return {image.size(), image, alpha};
}

TEST(RenderPlaced, BlendFormulaAtAlpha0And128And255) {
    const auto picture = picture_of(
        {qRgba(200, 100, 50, 0), qRgba(200, 100, 50, 128), qRgba(200, 100, 50, 255)}, Alpha::blend);
    const QImage result = render_placed(picture, {3, 1}, background);
    EXPECT_EQ(result.format(), QImage::Format_RGB32);
    EXPECT_EQ(result.pixel(0, 0), qRgb(100, 150, 250));
    // 200·128/255 + 100·127/255 = 150.2; 100·128/255 + 150·127/255 = 124.9; 50·128/255 +
    // 250·127/255 = 149.6
    EXPECT_EQ(result.pixel(1, 0), qRgb(150, 124, 149));
    EXPECT_EQ(result.pixel(2, 0), qRgb(200, 100, 50));
}

TEST(RenderPlaced, BlendsBeforeShrinking) {
    // A transparent red pixel must not tint the mean: it counts as the white background.
    const auto picture = picture_of({qRgba(255, 0, 0, 0), qRgba(0, 0, 255, 255)}, Alpha::blend);
    // Blended first, the pixels are white and blue, with a mean of 127.5, 127.5, 255 that rounds
    // up to 128, 128, 255.
    EXPECT_EQ(render_placed(picture, {1, 1}, Qt::white).pixel(0, 0), qRgb(128, 128, 255));
}

TEST(RenderPlaced, CompositeTransparentPixelsGiveTheBackground) {
    const auto picture = picture_of(
        {qRgba(255, 0, 0, 0), qRgba(255, 0, 0, 0), qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255)},
        Alpha::composite);
    const QImage same = render_placed(picture, {4, 1}, background);
    EXPECT_EQ(same.pixel(0, 0), background.rgb());
    EXPECT_EQ(same.pixel(3, 0), qRgb(0, 0, 0));
    const QImage halved = render_placed(picture, {2, 1}, background);
    EXPECT_EQ(halved.pixel(0, 0), background.rgb());
    EXPECT_EQ(halved.pixel(1, 0), qRgb(0, 0, 0));
    // Two background pixels and two black ones average to half the background: 100, 150, 250 gives
    // 50, 75, 125. The red under the transparent pixels adds nothing.
    EXPECT_EQ(render_placed(picture, {1, 1}, background).pixel(0, 0), qRgb(50, 75, 125));
}

TEST(RenderPlaced, OpaqueIsShrunkDirectly) {
    const auto picture = picture_of({qRgb(10, 20, 30), qRgb(30, 40, 50)}, Alpha::opaque);
    const QImage result = render_placed(picture, {1, 1}, background);
    EXPECT_EQ(result.pixel(0, 0), qRgb(20, 30, 40));
}

TEST(RenderPlaced, EmptyPlacedSizeDrawsNothing) {
    const auto picture = picture_of({qRgb(10, 20, 30)}, Alpha::opaque);
    EXPECT_TRUE(render_placed(picture, {1, 0}, background).isNull());
}

TEST(RenderPlaced, NoPixelsDrawNothing) {
    // The size says 4 x 4 but the image is null, so the drawing must look at the image and not
    // trust the size.
    for (const Alpha alpha : {Alpha::opaque, Alpha::blend, Alpha::composite})
        EXPECT_TRUE(render_placed({{4, 4}, QImage(), alpha}, {2, 2}, background).isNull());
}

}  // namespace
}  // namespace rt::picture
