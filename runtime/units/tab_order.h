#pragma once
// The order in which Tab visits the units: those that can take the focus now,
// by tab-order number and, among equal numbers, from the last in the list to the first.
#include <vector>

#include "window_table.h"

namespace rt {

std::vector<Unit*> tab_order(const LoadedWindow& window);

}  // namespace rt
