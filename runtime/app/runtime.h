#pragma once
// What the program's start routine calls: initialise, load the window, run the loop.
// The map of the code, its layers and the paths through it: docs/architecture.md.
#include <cstddef>
#include <span>
#include <string_view>

#include "units/window_table.h"

namespace rt {

// The program as the runtime sees it: its window layout, its handlers and its constant area.
struct ProgramImage {
    std::string_view layout_text;
    std::span<const HandlerEntry> handlers;
    std::span<const std::byte> constant_area;
};

// What the runtime takes from the program before the program starts.
struct ProgramStart {
    int (*start)();                  // the program's start routine
    WindowId start_window;           // the window its start routine loads
    std::string_view stand_in_face;  // UTF-8; stands in first for a missing Chinese face
};

// Makes the executable's folder the current directory and reads the layout into
// the window table; unreadable layout data is fatal.
void runtime_init(const ProgramImage& program);

// Builds the window and its units, raises the created event, shows the window
// centred and gives the focus to the first unit of the tab order.
void load_window(WindowId window);

// Dispatches messages until the window has been closed.
void run_message_loop();

// Chinese texts for Qt's own dialogs and buttons, the program's start window and face, and
// the default GUI font for every unit.
void prepare_application(const ProgramStart& program);

// The application start-up: the Qt application, prepared; then the program's
// start routine. Returns the exit code.
int application_main(int argc, char** argv, const ProgramStart& program);

}  // namespace rt
