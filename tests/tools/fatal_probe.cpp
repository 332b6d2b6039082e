// Starts the program with one failure forced and reports the fatal error box:
// its title, its icon, whether any other window is visible, and its text; then
// presses OK. Modes: "layout" (damaged layout data), "window" (the start-up
// window is missing from the layout), "alloc N" (a heap allocation of N bytes fails).
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/runtime.h"
#include "core/heap.h"
#include "ids.h"
#include "program_image.h"
#include "program_start.h"

namespace {

std::string mode;
long alloc_size = 0;
std::string changed_layout;

void report_the_box() {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        int others = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            others += w != box && w->isVisible();
        std::printf("%s\n%d\n%d\n%s", box->windowTitle().toUtf8().constData(), int(box->icon()),
                    others, box->text().toUtf8().constData());
        std::fflush(stdout);
        box->button(QMessageBox::Ok)->click();
    });
    timer->start(20);
}

int probe_start() {
    report_the_box();
    rt::ProgramImage image = form::program_image();
    if (mode == "layout" || mode == "window") {
        changed_layout = std::string(image.layout_text);
        std::string from = mode == "layout" ? "place = 7, 3, 635, 600" : "window 0x52010001";
        std::string to = mode == "layout" ? "place = 7, 3, 635" : "window 0x52010002";
        changed_layout.replace(changed_layout.find(from), from.size(), to);
        image.layout_text = changed_layout;
    }
    rt::runtime_init(image);
    rt::load_window(form::窗口);
    if (mode == "alloc") {
        rt::testing::fail_next_allocation();
        rt::heap_alloc(static_cast<std::size_t>(alloc_size));
    }
    std::printf("no fatal error\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    mode = argv[1];
    if (argc > 2)
        alloc_size = std::atol(argv[2]);
    rt::ProgramStart probe = form::program_start();
    probe.start = probe_start;
    return rt::application_main(argc, argv, probe);
}
