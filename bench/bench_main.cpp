// Runs the in-process benchmarks on Qt's offscreen platform with the screen the GUI
// tests use: 1024 × 768 at 96 pixels per inch, no window frames.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryFile>

#include "app/runtime.h"

int main(int argc, char** argv) {
    QTemporaryFile screens;
    screens.open();
    screens.write(R"({"windowFrameMargins":false,"screens":[{"name":"s0","x":0,"y":0,"width":1024,"height":768,)"
                  R"("logicalDpi":96,"dpr":1.0}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    rt::prepare_application();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
