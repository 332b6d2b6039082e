#pragma once
// Reads the layout's text form. Loading is strict: anything unknown or malformed
// is an error that names its line.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "window_layout.h"

namespace rt {

// What the parser checks names and values against.
class LayoutSchema {
public:
    virtual ~LayoutSchema() = default;
    virtual std::optional<TypeId> type_named(std::string_view name) const = 0;
    // The first unit, and only that one, is of the window's type.
    virtual bool is_window_type(TypeId type) const = 0;
    // Why the layout may not set this property to this value, or nothing when it may.
    virtual std::optional<std::string> check_setting(TypeId type, PropertyIndex index,
                                                     const Value& value) const = 0;
    virtual bool has_event(TypeId type, EventIndex event) const = 0;
    virtual bool has_handler(std::string_view name) const = 0;
    virtual std::optional<PropertyBytes> resource(std::string_view path) const = 0;
};

struct LayoutError {
    int line;  // 1-based; 0 for the text as a whole
    std::string reason;
};

std::variant<WindowLayout, LayoutError> parse_layout(std::string_view text,
                                                     const LayoutSchema& schema);

}  // namespace rt
