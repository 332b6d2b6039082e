/*
 * Checks the area resampler, in which each target pixel is the mean of the source area it covers,
 * for shrinking and enlarging alike. A few small cases are worked out by hand. The larger ones
 * compare random pictures with direct_mean, a slow and plain calculation of the same rule. Rows of
 * three bytes and pixels added in any order must then give the very same images as the
 * whole-picture functions, and a last test bounds the time for a large photo.
 */
#include "picture/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <vector>

namespace rt::picture {
namespace {

QImage row_of(std::initializer_list<QRgb> pixels) {
    QImage image(int(pixels.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (const QRgb p : pixels)
        image.setPixel(x++, 0, p);
    return image;
}

// Compares the whole 32-bit value, alpha included. True for an image without pixels too.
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
    // The targets cover a strong shrink, one pixel less each way, a single pixel, an enlargement
    // and the unchanged size. If the weights did not add up exactly, the colour would drift in
    // some of them.
    for (const QSize target :
         {QSize(13, 7), QSize(96, 60), QSize(1, 1), QSize(200, 150), QSize(97, 61)}) {
        const QImage result = area_resample(source, target);
        EXPECT_EQ(result.size(), target);
        EXPECT_EQ(result.format(), QImage::Format_RGB32);
        EXPECT_TRUE(all_pixels_are(result, qRgb(17, 130, 250)))
            << target.width() << "x" << target.height();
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
    const QImage shrunk =
        area_resample(row_of({qRgb(0, 0, 0), qRgb(90, 90, 90), qRgb(180, 180, 180)}), {2, 1});
    // The first pixel covers all of 0 and half of 90: (0 + 45) / 1.5 = 30. The second covers half
    // of 90 and all of 180: (45 + 180) / 1.5 = 150.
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

// The mean of the covered source area straight from its definition: along each axis a
// source pixel spans `target` units and a target pixel `source` units.
QRgb direct_mean(const QImage& source, QSize target, int tx, int ty, QRgb (*map)(QRgb)) {
    const int64_t sw = source.width(), sh = source.height(), tw = target.width(),
                  th = target.height();
    // Length shared by two spans, each given as start and length, or 0 if they are apart.
    auto overlap = [](int64_t a, int64_t a_len, int64_t b, int64_t b_len) {
        return std::max<int64_t>(0, std::min(a + a_len, b + b_len) - std::max(a, b));
    };
    int64_t sum[3] = {0, 0, 0};
    // Starts at the source pixel that holds the target's edge and stops at the first one past it.
    // From 3 pixels to 2, target 0 spans units 0 to 3: source 0 spans 0 to 2 and weighs 2, source
    // 1 spans 2 to 4 and weighs 1.
    for (int64_t y = ty * sh / th; y < sh && y * th < (ty + 1) * sh; ++y)
        for (int64_t x = tx * sw / tw; x < sw && x * tw < (tx + 1) * sw; ++x) {
            const int64_t weight =
                overlap(tx * sw, sw, x * tw, tw) * overlap(ty * sh, sh, y * th, th);
            // Mapped before weighing, so a blend happens on each source pixel and not on the mean.
            const QRgb p = map(source.pixel(int(x), int(y)));
            sum[0] += weight * qRed(p);
            sum[1] += weight * qGreen(p);
            sum[2] += weight * qBlue(p);
        }
    // The weights of one target pixel add up to this. Adding half of it before the division rounds
    // to the nearest value, with halves going up.
    const int64_t area = sw * sh;
    return qRgb(int((sum[0] + area / 2) / area), int((sum[1] + area / 2) / area),
                int((sum[2] + area / 2) / area));
}

// Blends one pixel over the grey background the tests use, cutting the fraction. The results are
// compared exactly, so this has to cut where the resampler cuts.
QRgb over_grey(QRgb p) {
    const int a = qAlpha(p);
    auto blend = [a](int c, int b) { return (c * a + b * (255 - a)) / 255; };
    return qRgb(blend(qRed(p), 0x80), blend(qGreen(p), 0x80), blend(qBlue(p), 0x80));
}

TEST(AreaResample, EveryPixelIsTheMeanOfItsArea) {
    const std::pair<QSize, QSize> cases[] = {
        {{97, 61}, {13, 7}},  {{600, 400}, {63, 41}},   {{6, 4}, {4, 3}},
        {{5, 3}, {11, 8}},    {{300, 7}, {17, 20}},     {{1, 1}, {3, 2}},
        {{40, 30}, {40, 30}}, {{1258, 100}, {629, 50}},
    };
    // A fixed seed, so each run tests the same pictures.
    std::mt19937 random(7);
    for (const auto& [from, to] : cases) {
        QImage source(from, QImage::Format_ARGB32);
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                source.setPixel(x, y, random() % 3 ? random() | 0xFF000000 : random());
        const QImage opaque = area_resample(source, to);
        const QImage blended = area_resample_over(source, to, QColor(0x80, 0x80, 0x80));
        // The same pixels as rows of three bytes, blue first.
        AreaResampler bgr(from, to, std::nullopt, RowFormat::bgr24);
        for (int y = 0; y < from.height(); ++y) {
            std::vector<uint8_t> row;
            for (int x = 0; x < from.width(); ++x) {
                const QRgb p = source.pixel(x, y);
                row.insert(row.end(), {uint8_t(qBlue(p)), uint8_t(qGreen(p)), uint8_t(qRed(p))});
            }
            bgr.add_row(row.data());
        }
        EXPECT_EQ(bgr.take(), opaque);
        // Counts the mismatches of both images, so a fault gives one message for each case instead
        // of one for each pixel.
        int wrong = 0;
        for (int y = 0; y < to.height(); ++y)
            for (int x = 0; x < to.width(); ++x) {
                wrong +=
                    opaque.pixel(x, y) != direct_mean(source, to, x, y, [](QRgb p) { return p; });
                wrong += blended.pixel(x, y) != direct_mean(source, to, x, y, over_grey);
            }
        EXPECT_EQ(wrong, 0) << from.width() << "x" << from.height() << " to " << to.width() << "x"
                            << to.height();
    }
}

// Pixels added in any order, in runs across and with steps, some never added, shrink as
// the whole picture with the unset colour in their place does, to the bit.
TEST(AreaResample, PixelsInAnyOrderGiveTheSameAsRows) {
    const std::pair<QSize, QSize> cases[] = {
        {{97, 61}, {13, 7}}, {{40, 30}, {40, 30}}, {{6, 4}, {4, 3}},
        {{5, 3}, {11, 8}},   {{300, 7}, {17, 5}},
    };
    // Alpha 0 with some red tells the two modes apart: without a background the red counts as a
    // colour, and with one the pixel shows the background.
    const QRgb unset = qRgba(10, 0, 0, 0);
    std::mt19937 random(11);
    for (const auto& [from, to] : cases) {
        QImage source(from, QImage::Format_ARGB32);
        source.fill(unset);
        // Runs of one row: a start, a step, a length; the pixels they cover once each.
        struct Run {
            int y, x, step;
            std::vector<QRgb> pixels;
        };
        std::vector<Run> all;
        for (int y = 0; y < from.height(); ++y) {
            const int step = 1 + int(random() % 3);
            // Starts 0 to step - 1 share out the row, so each column belongs to exactly one start.
            // Pixel k of a run lies at x + k * step.
            for (int start = 0; start < step; ++start) {
                Run run{y, start, step, {}};
                for (int x = start; x < from.width(); x += step) {
                    if (random() % 5 == 0) {  // a gap: this run ends, the next one starts after it
                        if (!run.pixels.empty())
                            all.push_back(run);
                        // With step 2 and start 1, a gap at column 5 stores the run of columns 1
                        // and 3 and begins the next at 7. The skipped pixel keeps the unset colour
                        // in source, as it must in the resampler.
                        run = Run{y, x + step, step, {}};
                        continue;
                    }
                    const QRgb p = random() % 3 ? QRgb(random()) | 0xFF000000 : QRgb(random());
                    source.setPixel(x, y, p);
                    run.pixels.push_back(p);
                }
                if (!run.pixels.empty())
                    all.push_back(run);
            }
        }
        // Mixes runs of different rows, so a target row's sources arrive scattered and no row can
        // be taken as finished early.
        std::shuffle(all.begin(), all.end(), random);
        const std::optional<QColor> grey = QColor(0x80, 0x80, 0x80);
        // Runs the same shuffled pixels twice, first with alpha ignored and then blended over
        // grey, each against its whole-picture function.
        for (const std::optional<QColor> background : {std::optional<QColor>(), grey}) {
            AreaResampler any(from, to, background, RowFormat::argb32, unset);
            ASSERT_TRUE(any.ok());
            for (const Run& run : all)
                any.add_pixels(run.y, run.x, run.step, int(run.pixels.size()), run.pixels.data());
            const QImage expected = background ? area_resample_over(source, to, *background)
                                               : area_resample(source, to);
            EXPECT_EQ(any.take(), expected) << from.width() << "x" << from.height() << " to "
                                            << to.width() << "x" << to.height();
        }
    }
}

TEST(AreaResample, EmptyTargetGivesNullImage) {
    // A width of 0 is enough for a null result, even though the height is 5.
    EXPECT_TRUE(area_resample(row_of({qRgb(1, 2, 3)}), {0, 5}).isNull());
}

TEST(AreaResample, LargePhotoShrinksQuickly) {
    // 24 million pixels, shrunk to the size the placement test expects for a photo of 6000 x 4000.
    // The fill comes before the clock starts, so only the resampling is timed.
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
