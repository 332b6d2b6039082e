// Bound handlers that have nothing to do: the key goes on to the panel, and the y
// field's changes need no answer.
#include "handlers.h"

namespace form {

void on_canvas_key_down(int32_t, int32_t) {}

void on_y_changed() {}

}  // namespace form
