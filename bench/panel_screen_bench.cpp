// Repaint and capture of the drawing panel's client area, each beside a plain copy
// of the same client image.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "picture/bmp_file.h"
#include "units/colors.h"
#include "units/panel_picture_file.h"
#include "units/panel_screen.h"

namespace {

constexpr QSize client_area(629, 594);

// A 1500 × 1000 BMP file of a smooth pattern: shown shrunk, with background above and below.
rt::OwnedByteSet wide_picture() {
    QImage image(1500, 1000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    rt::OwnedByteSet file(
        rt::heap_byte_set(rt::picture::bmp_file_size(image.width(), image.height())));
    rt::picture::write_bmp_file(image, file.get()->data());
    return file;
}

// A panel showing the picture, decoded and shrunk by its first repaint.
rt::PanelScreen shown_panel() {
    rt::PanelScreen screen(client_area, rt::to_qcolor(rt::button_face_colour));
    screen.set_picture(wide_picture());
    screen.paint_background(screen.image().rect());
    return screen;
}

void BM_RepaintShownPicture(benchmark::State& state) {
    rt::PanelScreen screen = shown_panel();
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.paint_background(screen.image().rect()));
}
BENCHMARK(BM_RepaintShownPicture);

void BM_CaptureAsBmpFile(benchmark::State& state) {
    const rt::PanelScreen screen = shown_panel();
    for (auto _ : state) {
        rt::OwnedByteSet file = rt::picture_file(screen.image(), 0, 0);
        benchmark::DoNotOptimize(file.get());
    }
}
BENCHMARK(BM_CaptureAsBmpFile);

// The reference for both: a copy of the client image's bytes.
void BM_CopyClientImage(benchmark::State& state) {
    const rt::PanelScreen screen = shown_panel();
    const QImage& image = screen.image();
    std::vector<uchar> copy(std::size_t(image.sizeInBytes()));
    for (auto _ : state) {
        std::memcpy(copy.data(), image.constBits(), copy.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyClientImage);

}  // namespace
