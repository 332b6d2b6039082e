// Start-up until the window is shown with its font list filled, beside a bare Qt
// window with the same kinds and number of widgets.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "app/runtime.h"
#include "ids.h"
#include "program_image.h"
#include "units/window_table.h"

namespace {

// Needs a loaded window. The table may still hold the window when close() returns, so events are
// processed until it is empty; load_window treats a window that is still loaded as a fatal error.
void close_loaded_window() {
    rt::window_table().loaded->window().widget()->close();
    while (rt::window_table().loaded)
        QCoreApplication::processEvents();
}

void BM_StartUpToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        // Inside the measured time, so reading the layout counts towards start-up in each round.
        rt::runtime_init(form::program_image());
        rt::load_window(form::窗口);
        QCoreApplication::processEvents();
        state.PauseTiming();
        close_loaded_window();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToShownWindow)->Unit(benchmark::kMillisecond);

void BM_BareQtWindow(benchmark::State& state) {
    for (auto _ : state) {
        auto* window = new QWidget;
        window->setFixedSize(936, 614);
        // With the combo box and labels below, eleven children. The window owns them, so deleting
        // it frees them all.
        for (int i = 0; i < 4; ++i) {
            new QLineEdit(window);
            new QPushButton(QStringLiteral("按钮"), window);
        }
        new QComboBox(window);
        new QLabel(QStringLiteral("标签"), window);
        new QLabel(QStringLiteral("标签"), window);
        window->show();
        // Pending show and paint events run before the clock stops, as in the benchmark above.
        QCoreApplication::processEvents();
        state.PauseTiming();
        delete window;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond);

}  // namespace
