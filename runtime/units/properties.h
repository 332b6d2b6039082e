#pragma once
// Reading and writing unit properties, as the handlers do it. Every text or byte
// set read is a fresh heap copy, or null when it is empty.
#include "core/text.h"
#include "layout/window_layout.h"
#include "unit.h"
#include "unit_numbers.h"

namespace rt {

template <class T>
struct PropertyRead;
template <>
struct PropertyRead<int32_t> {
    using type = int32_t;
};
template <>
struct PropertyRead<Text> {
    using type = OwnedText;
};
template <>
struct PropertyRead<ByteSet> {
    using type = OwnedByteSet;
};

// read_unit_property<int32_t>, <Text> or <ByteSet>, as the property holds.
template <class T>
typename PropertyRead<T>::type read_unit_property(WindowId window, UnitId unit,
                                                  PropertyIndex index);

template <>
int32_t read_unit_property<int32_t>(WindowId window, UnitId unit, PropertyIndex index);
template <>
OwnedText read_unit_property<Text>(WindowId window, UnitId unit, PropertyIndex index);
template <>
OwnedByteSet read_unit_property<ByteSet>(WindowId window, UnitId unit, PropertyIndex index);

// The unit keeps its own copy of the value and shows the change before the call returns.
void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         int32_t value);
void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         const Text* value);
void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         const ByteSet* value);
// The byte set handed over: a property that can keep the block itself keeps it, and
// makes no copy that no one could tell from it. Read back, it is a copy as ever.
void write_unit_property(WindowId window, UnitId unit, PropertyIndex index, SubIndex member,
                         OwnedByteSet value);

}  // namespace rt
