/*
 * Keeps the list of unit types and the property rows that units share, and finds both by linear
 * search. property_row() ties them together: it goes from a type number to the type, then through
 * the common rows and the type's own. An unknown number, name or index gives null, which callers
 * have to check.
 */
#include <algorithm>

#include "unit_type.h"

namespace rt {

// A const object at namespace scope is local to its source file unless declared extern, so the
// definitions need the word too, as status_bar_type's has.
extern const UnitType edit_box_type, draw_panel_type, label_type, button_type, combo_box_type,
    common_dialog_type, status_bar_type;

namespace {

// A type missing from this list cannot be found by number or by name.
const UnitType* const all_types[] = {&window_type,        &edit_box_type,  &draw_panel_type,
                                     &label_type,         &button_type,    &combo_box_type,
                                     &common_dialog_type, &status_bar_type};

// which picks x, y, width or height as 0 to 3; the other three are written back unchanged. Setting
// 2 to 80 on (10, 20, 50, 30) gives (10, 20, 80, 30).
void set_geometry(Unit& u, int which, int32_t v) {
    QRect r = u.widget()->geometry();
    int32_t fields[] = {r.x(), r.y(), r.width(), r.height()};
    fields[which] = v;
    u.widget()->setGeometry(fields[0], fields[1], fields[2], fields[3]);
}

// The rows read and write the widget itself, with no copy to keep in step. A disabled parent makes
// a unit read as disabled, while visible reflects only the widget's own state.
const PropertyRow common_rows[] = {
    {prop::left, "left", ValueKind::integer, [](Unit& u) -> Value { return u.widget()->x(); },
     [](Unit& u, SubIndex, Value v) { set_geometry(u, 0, std::get<int32_t>(v)); }},
    {prop::top, "top", ValueKind::integer, [](Unit& u) -> Value { return u.widget()->y(); },
     [](Unit& u, SubIndex, Value v) { set_geometry(u, 1, std::get<int32_t>(v)); }},
    {prop::width, "width", ValueKind::integer, [](Unit& u) -> Value { return u.widget()->width(); },
     [](Unit& u, SubIndex, Value v) { set_geometry(u, 2, std::get<int32_t>(v)); }},
    {prop::height, "height", ValueKind::integer,
     [](Unit& u) -> Value { return u.widget()->height(); },
     [](Unit& u, SubIndex, Value v) { set_geometry(u, 3, std::get<int32_t>(v)); }},
    {prop::visible, "visible", ValueKind::integer,
     [](Unit& u) -> Value { return u.widget()->isHidden() ? 0 : 1; },
     [](Unit& u, SubIndex, Value v) { u.widget()->setVisible(std::get<int32_t>(v) != 0); },
     logical},
    {prop::disabled, "disabled", ValueKind::integer,
     [](Unit& u) -> Value { return u.widget()->isEnabled() ? 0 : 1; },
     [](Unit& u, SubIndex, Value v) { u.widget()->setDisabled(std::get<int32_t>(v) != 0); },
     logical},
};

}  // namespace

std::span<const PropertyRow> common_properties() { return common_rows; }

const UnitType* unit_type(TypeId id) {
    auto it = std::find_if(std::begin(all_types), std::end(all_types),
                           [&](auto* t) { return t->id == id; });
    return it == std::end(all_types) ? nullptr : *it;
}

const UnitType* unit_type_named(std::string_view name) {
    auto it = std::find_if(std::begin(all_types), std::end(all_types),
                           [&](auto* t) { return t->name == name; });
    return it == std::end(all_types) ? nullptr : *it;
}

const PropertyRow* property_row(TypeId type, PropertyIndex index) {
    const UnitType* t = unit_type(type);
    if (!t)
        return nullptr;
    // Common rows are searched first, so one would win over a type's own row with the same index.
    // The pointer returned is into the table, not into these temporary spans.
    for (auto rows : {common_properties(), t->properties})
        for (const PropertyRow& row : rows)
            if (row.index == index)
                return &row;
    return nullptr;
}

}  // namespace rt
