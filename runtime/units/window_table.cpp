/*
 * Turns the ids that the program's code passes into units of the one loaded window. Both lookups
 * share the single table: the property lookup checks the window and finds the unit, and the method
 * lookup goes through it and then compares the unit's type.
 */
#include "window_table.h"

#include "core/fatal.h"
#include "unit_type.h"

namespace rt {

Unit* LoadedWindow::find(UnitId id) const {
    for (const auto& u : units)
        if (u->id() == id)
            return u.get();
    return nullptr;
}

WindowTable& window_table() {
    static WindowTable table;
    return table;
}

Unit& unit_for_property(WindowId window, UnitId unit, bool writing) {
    WindowTable& table = window_table();
    if (window != table.layout.window || table.layout.window == 0)
        fatal_error("未载入欲访问窗口组件所在的窗口");
    if (!table.loaded)
        fatal_error(writing ? "修改组件属性时发现指定窗口尚未载入"
                            : "读取组件属性时发现指定窗口尚未载入");
    Unit* u = table.loaded->find(unit);
    if (!u)
        qFatal("no unit 0x%08X in the window", unit);
    return *u;
}

Unit& unit_for_method(const UnitRef& ref) {
    Unit& u = unit_for_property(ref.window, ref.unit, true);
    // The template overload in the header casts to U without a check of its own, so a mismatch has
    // to stop here.
    if (u.type() != ref.type) {
        const std::string_view asked =
            unit_type(ref.type) ? unit_type(ref.type)->english_name : "unknown";
        qFatal("unit 0x%08X is not of type 0x%X (%.*s)", ref.unit, ref.type, int(asked.size()),
               asked.data());
    }
    return u;
}

}  // namespace rt
