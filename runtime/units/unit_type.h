#pragma once
// Each unit type declares its properties once, in a table: index, name, kind, and
// how the value is read and written. Reads and writes go through these tables.
#include <memory>
#include <span>
#include <string_view>

#include "core/text.h"
#include "core/value.h"
#include "unit.h"
#include "unit_numbers.h"

namespace rt {

struct PropertyRow {
    PropertyIndex index;
    std::string_view name;
    ValueKind kind;
    Value (*read)(Unit&);                     // null: not readable
    void (*write)(Unit&, SubIndex, Value);    // null: read-only
    bool (*accepts)(const Value&) = nullptr;  // values the layout may set; null: any of the kind
    bool members = false;                     // written member by member (SubIndex 0 and up)
    // How a byte property is read: a view, so that a read copies once, onto the runtime heap.
    std::span<const uint8_t> (*view)(Unit&) = nullptr;
    // How a byte property keeps a block of the runtime heap handed to it whole, without
    // a copy; null: the write copies the bytes into a Value.
    void (*take)(Unit&, OwnedByteSet) = nullptr;
};

struct UnitType {
    TypeId id;
    std::string_view name;  // the Chinese type word of the layout
    std::string_view english_name;
    std::span<const PropertyRow> properties;
    std::span<const EventIndex> own_events;
    std::unique_ptr<Unit> (*create)(const LayoutUnit&);
};

// Tests of the integer values the layout may set.
inline bool one_of(const Value& v, int32_t a, int32_t b) {
    const int32_t i = std::get<int32_t>(v);
    return i == a || i == b;
}
inline bool logical(const Value& v) { return one_of(v, 0, 1); }

// Properties 0 to 6, common to every unit.
std::span<const PropertyRow> common_properties();

const UnitType* unit_type(TypeId id);
extern const UnitType window_type;
const UnitType* unit_type_named(std::string_view name);

// The row of a property of a unit type, own or common; null when there is none.
const PropertyRow* property_row(TypeId type, PropertyIndex index);

template <class U>
std::unique_ptr<Unit> create_unit(const LayoutUnit& layout) {
    return std::make_unique<U>(layout);
}

template <class U>
U& as(Unit& unit) {
    return static_cast<U&>(unit);
}

}  // namespace rt
