#pragma once
// While the hold count is above zero, every unit event is dropped.

namespace rt {

void raise_event_hold();
void lower_event_hold();
bool events_held();

}  // namespace rt
