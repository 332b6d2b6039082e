/*
 * Keeps a plain count, so holds nest and each raise needs its own lower.
 */
#include "event_hold.h"

namespace rt {
namespace {
int hold_count = 0;
}

void raise_event_hold() { ++hold_count; }
void lower_event_hold() { --hold_count; }
bool events_held() { return hold_count > 0; }

}  // namespace rt
