#pragma once
// The window's event handlers.
// The map of the code, its layers and the paths through it: docs/architecture.md.
#include <cstdint>
#include <span>

#include "units/window_table.h"

namespace form {

void on_window_created();
void on_clear_clicked();
void on_import_clicked();
void on_y_changed();
void on_canvas_left_down(int32_t x, int32_t y, int32_t key_state);
void on_canvas_key_down(int32_t key_code, int32_t key_state);
void on_insert_text_clicked();
void on_save_clicked();

// Every handler by the name that the layout binds.
std::span<const rt::HandlerEntry> handler_table();

}  // namespace form
