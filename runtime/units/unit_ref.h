#pragma once
#include "layout/window_layout.h"

namespace rt {

// The unit that a unit method acts on.
struct UnitRef {
    WindowId window;
    UnitId unit;
    TypeId type;
};

}  // namespace rt
