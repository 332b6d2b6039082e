// Runs the in-process benchmarks on the screen the GUI tests use.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/runtime.h"
#include "program_start.h"
#include "test_screen.h"

int main(int argc, char** argv) {
    QTemporaryFile screens;
    use_test_screen(screens);
    QApplication app(argc, argv);
    rt::prepare_application(form::program_start());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
