/*
 * Carries property reads and writes to the type tables: the unit is found by window and number,
 * its row by type and index, and the row's function does the work. A property that does not exist,
 * or is asked for in a way its row does not allow, ends the program through qFatal. Byte sets have
 * paths of their own, so that a read copies once out of a view and a block handed over can be kept
 * whole.
 */
#include "properties.h"

#include <new>

#include "unit_type.h"
#include "window_table.h"

namespace rt {
namespace {

const PropertyRow& row_of(const Unit& u, PropertyIndex index) {
    // qFatal does not return, so the dereference below never meets null.
    const PropertyRow* row = property_row(u.type(), index);
    if (!row)
        qFatal("unit 0x%08X has no property %d", u.id(), index);
    return *row;
}

const PropertyRow& readable(Unit& u, PropertyIndex index, ValueKind kind) {
    const PropertyRow& row = row_of(u, index);
    // A byte property is read through its view, so a bytes row with only a read function counts as
    // unreadable here.
    bool can_read = kind == ValueKind::bytes ? row.view != nullptr : row.read != nullptr;
    if (row.kind != kind || !can_read)
        qFatal("property %d (%.*s) of unit 0x%08X cannot be read as asked", index,
               int(row.name.size()), row.name.data(), u.id());
    return row;
}

Value read(WindowId window, UnitId unit, PropertyIndex index, ValueKind kind) {
    Unit& u = unit_for_property(window, unit, false);
    return readable(u, index, kind).read(u);
}

[[noreturn]] void not_writable(const PropertyRow& row, UnitId unit) {
    qFatal("property %d (%.*s) of unit 0x%08X cannot be written as asked", row.index,
           int(row.name.size()), row.name.data(), unit);
}

void write(WindowId window, UnitId unit, PropertyIndex index, SubIndex member, Value value) {
    Unit& u = unit_for_property(window, unit, true);
    const PropertyRow& row = row_of(u, index);
    // A row written by members needs a sub-index of 0 or more, and the value's kind is not
    // compared: the row's write function gets it as it came. Other rows need whole_value and a
    // value of their own kind.
    bool fits = row.members ? member >= 0 : member == whole_value && row.kind == kind_of(value);
    if (!row.write || !fits)
        not_writable(row, unit);
    row.write(u, member, std::move(value));
}

// The row of a byte property that keeps heap blocks; null when it keeps a Value.
const PropertyRow* taking_row(Unit& u, PropertyIndex index, SubIndex member) {
    const PropertyRow& row = row_of(u, index);
    if (!row.take)
        return nullptr;
    if (member != whole_value)
        not_writable(row, u.id());
    return &row;
}

}  // namespace

template <>
int32_t read_unit_property<int32_t>(WindowId window, UnitId unit, PropertyIndex index) {
    return std::get<int32_t>(read(window, unit, index, ValueKind::integer));
}

template <>
OwnedText read_unit_property<Text>(WindowId window, UnitId unit, PropertyIndex index) {
    auto text = std::get<std::string>(read(window, unit, index, ValueKind::text));
    // An empty text comes back as null, so callers must expect a null result.
    return text.empty() ? OwnedText() : OwnedText(heap_text(text));
}

template <>
OwnedByteSet read_unit_property<ByteSet>(WindowId window, UnitId unit, PropertyIndex index) {
    Unit& u = unit_for_property(window, unit, false);
    std::span<const uint8_t> bytes = readable(u, index, ValueKind::bytes).view(u);
    return bytes.empty() ? OwnedByteSet() : OwnedByteSet(heap_byte_set(bytes));
}

void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         int32_t value) {
    write(window, unit, index, member, value);
}

void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         const Text* value) {
    write(window, unit, index, member, std::string(text_view(value)));
}

void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         const ByteSet* value) {
    auto bytes = byte_view(value);
    Unit& u = unit_for_property(window, unit, true);
    // Rows with a take function bypass write() and its checks; taking_row() has already refused a
    // single member. An empty value reaches take as null, just as a failed allocation does.
    if (const PropertyRow* row = taking_row(u, index, member)) {
        // Without memory for the unit's own copy, nothing is stored.
        row->take(u, OwnedByteSet(bytes.empty() ? nullptr : heap_try_byte_set(bytes)));
        return;
    }
    PropertyBytes copy;
    try {
        copy.assign(bytes.begin(), bytes.end());
    } catch (const std::bad_alloc&) {
        // Without memory for the unit's own copy, an empty value is stored.
    }
    write(window, unit, index, member, std::move(copy));
}

void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         OwnedByteSet value) {
    Unit& u = unit_for_property(window, unit, true);
    // The block is moved only when the row takes it. Otherwise value still owns it while the
    // pointer overload copies the bytes, and it is released on return.
    if (const PropertyRow* row = taking_row(u, index, member))
        row->take(u, std::move(value));
    else
        write_unit_property(window, unit, index, member, value.get());
}

}  // namespace rt
