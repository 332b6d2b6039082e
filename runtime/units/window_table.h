#pragma once
// The runtime's window table: the layout read at start, the handlers it binds,
// and the window while it is loaded.
#include <memory>
#include <string_view>
#include <vector>

#include "layout/window_layout.h"
#include "unit.h"
#include "unit_ref.h"
#include "window_unit.h"

namespace rt {

struct HandlerEntry {
    std::string_view name;
    HandlerFn call;
};

struct LoadedWindow {
    std::vector<std::unique_ptr<Unit>> units;  // list order; units[0] is the window itself

    WindowUnit& window() const { return static_cast<WindowUnit&>(*units[0]); }
    Unit* find(UnitId id) const;
};

struct WindowTable {
    WindowLayout layout;
    std::vector<HandlerEntry> handlers;
    std::unique_ptr<LoadedWindow> loaded;
};

WindowTable& window_table();

// The unit addressed by a property access; an unknown or unloaded window is fatal.
Unit& unit_for_property(WindowId window, UnitId unit, bool writing);

Unit& unit_for_method(const UnitRef& ref);

template <class U>
U& unit_for_method(const UnitRef& ref) {
    return static_cast<U&>(unit_for_method(ref));
}

}  // namespace rt
