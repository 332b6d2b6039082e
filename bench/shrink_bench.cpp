// The area shrink of a 6000 × 4000 photo to its place on the panel, opaque and
// blended over the background, beside one plain read of the same pixels.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>

#include "picture/resample.h"

namespace {

const QSize placed(629, 419);

const QImage& photo() {
    static const QImage image = [] {
        QImage p(6000, 4000, QImage::Format_ARGB32);
        for (int y = 0; y < p.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(p.scanLine(y));
            for (int x = 0; x < p.width(); ++x)
                row[x] = qRgb((x * 7) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF);
        }
        return p;
    }();
    return image;
}

void BM_ShrinkPhoto(benchmark::State& state) {
    const QImage& source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(rt::picture::area_resample(source, placed));
}
BENCHMARK(BM_ShrinkPhoto)->Unit(benchmark::kMillisecond);

void BM_ShrinkPhotoOverBackground(benchmark::State& state) {
    const QImage& source = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            rt::picture::area_resample_over(source, placed, QColor(0xF0, 0xF0, 0xF0)));
}
BENCHMARK(BM_ShrinkPhotoOverBackground)->Unit(benchmark::kMillisecond);

// The reference: every pixel read once.
void BM_ReadPhotoOnce(benchmark::State& state) {
    const QImage& source = photo();
    const auto* pixels = reinterpret_cast<const uint64_t*>(source.constBits());
    const std::size_t count = std::size_t(source.sizeInBytes()) / sizeof(uint64_t);
    for (auto _ : state) {
        uint64_t sum = 0;
        for (std::size_t i = 0; i < count; ++i)
            sum += pixels[i];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadPhotoOnce)->Unit(benchmark::kMillisecond);

}  // namespace
