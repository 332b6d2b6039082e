/*
 * Filters the window's units and sorts borrowed pointers to them, so the result is usable only
 * while those units live.
 */
#include "tab_order.h"

#include <algorithm>

namespace rt {

std::vector<Unit*> tab_order(const LoadedWindow& window) {
    std::vector<Unit*> order;
    for (const auto& u : window.units)
        if (u->in_tab_order())
            order.push_back(u.get());
    std::stable_sort(order.begin(), order.end(), [](const Unit* a, const Unit* b) {
        if (a->layout().tab_order != b->layout().tab_order)
            return a->layout().tab_order < b->layout().tab_order;
        // Of positions 3 and 7 with equal numbers, 7 comes first.
        return a->layout().position > b->layout().position;
    });
    return order;
}

}  // namespace rt
