/*
 * Declares the schema that ties the layout parser to the runtime; it holds only a view of the
 * handlers and looks everything else up when asked.
 */
#pragma once
#include <span>

#include "layout/layout_parser.h"
#include "units/window_table.h"

namespace rt {

// Checks a layout against the runtime's unit types, the program's handlers and its resources.
class RuntimeLayoutSchema : public LayoutSchema {
public:
    // The span does not copy the entries, so the handler array must outlive the schema.
    explicit RuntimeLayoutSchema(std::span<const HandlerEntry> handlers) : handlers_(handlers) {}

    std::optional<TypeId> type_named(std::string_view name) const override;
    bool is_window_type(TypeId type) const override;
    std::optional<std::string> check_setting(TypeId type, PropertyIndex index,
                                             const Value& value) const override;
    bool has_event(TypeId type, EventIndex event) const override;
    bool has_handler(std::string_view name) const override;
    std::optional<PropertyBytes> resource(std::string_view path) const override;

private:
    std::span<const HandlerEntry> handlers_;
};

}  // namespace rt
