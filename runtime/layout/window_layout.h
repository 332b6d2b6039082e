#pragma once
// The window layout as the parser leaves it: one window and its units in list order.
// The map of the code, its layers and the paths through it: docs/architecture.md.
#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"

namespace rt {

using WindowId = uint32_t;
using UnitId = uint32_t;
using TypeId = uint32_t;
using PropertyIndex = int32_t;
using EventIndex = int32_t;

struct LayoutSetting {
    PropertyIndex index;
    Value value;
};

struct LayoutBinding {
    EventIndex event;
    std::string handler;
};

struct LayoutUnit {
    int position = 0;  // 0 for the window itself
    UnitId id = 0;
    TypeId type = 0;
    std::string name;  // GBK
    int32_t left = 0, top = 0, width = 0, height = 0;
    UnitId parent = 0;  // 0: the window
    bool visible = false, disabled = false, tab_stop = false;
    int32_t tab_order = 0;
    std::vector<LayoutSetting> settings;
    std::vector<LayoutBinding> bindings;
};

struct WindowLayout {
    WindowId window = 0;
    std::vector<LayoutUnit> units;  // units[0] is the window itself
};

}  // namespace rt
