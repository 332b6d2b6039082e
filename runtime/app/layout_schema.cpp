/*
 * Answers the layout parser's questions about names, settings, events and handlers from the unit
 * type tables and the handler list, and reads resources from disk. Once a layout has passed these
 * checks, the window loader can use its types and property rows without testing them again.
 */
#include "layout_schema.h"

#include <QFile>
#include <algorithm>

#include "units/unit_type.h"

namespace rt {
namespace {

// The events shared by all units that the runtime raises.
constexpr EventIndex shared_events[] = {event::left_down, event::left_double_click,
                                        event::key_down};

}  // namespace

std::optional<TypeId> RuntimeLayoutSchema::type_named(std::string_view name) const {
    const UnitType* t = unit_type_named(name);
    return t ? std::optional<TypeId>(t->id) : std::nullopt;
}

bool RuntimeLayoutSchema::is_window_type(TypeId type) const { return type == window_type.id; }

// Returns nullopt when the setting is allowed, otherwise the reason. Indexes below first_own are
// refused even if a row exists.
std::optional<std::string> RuntimeLayoutSchema::check_setting(TypeId type, PropertyIndex index,
                                                              const Value& value) const {
    const PropertyRow* row = property_row(type, index);
    if (!row || !row->write || index < prop::first_own)
        return "no settable property " + std::to_string(index);
    if (row->kind != kind_of(value))
        return "wrong kind of value for property " + std::to_string(index);
    // Runs after the kind check, so accepts only sees values of the row's kind; a row without
    // accepts takes any of them.
    if (row->accepts && !row->accepts(value))
        return "value not allowed for property " + std::to_string(index);
    return std::nullopt;
}

// The type must be a known one, since the looked-up pointer is used unchecked.
bool RuntimeLayoutSchema::has_event(TypeId type, EventIndex event) const {
    const UnitType* t = unit_type(type);
    return std::ranges::find(t->own_events, event) != t->own_events.end() ||
           std::ranges::find(shared_events, event) != std::end(shared_events);
}

bool RuntimeLayoutSchema::has_handler(std::string_view name) const {
    return std::ranges::any_of(handlers_, [&](const HandlerEntry& h) { return h.name == name; });
}

// A file that cannot be opened gives nullopt, an empty one gives empty bytes. Relative paths start
// from the current directory.
std::optional<PropertyBytes> RuntimeLayoutSchema::resource(std::string_view path) const {
    QFile file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    return PropertyBytes(data.begin(), data.end());
}

}  // namespace rt
