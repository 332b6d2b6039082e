/*
 * Ties handler names to functions and spreads the event's argument array over their parameters.
 */
#include "handlers.h"

namespace form {

std::span<const rt::HandlerEntry> handler_table() {
    // Static, because the returned span points into it. For a left click, a[0] and a[1] are the
    // position and a[2] the key state.
    static const rt::HandlerEntry table[] = {
        {"on_window_created", [](const rt::EventArgs&) { on_window_created(); }},
        {"on_clear_clicked", [](const rt::EventArgs&) { on_clear_clicked(); }},
        {"on_import_clicked", [](const rt::EventArgs&) { on_import_clicked(); }},
        {"on_y_changed", [](const rt::EventArgs&) { on_y_changed(); }},
        {"on_canvas_left_down",
         [](const rt::EventArgs& a) { on_canvas_left_down(a[0], a[1], a[2]); }},
        {"on_canvas_key_down", [](const rt::EventArgs& a) { on_canvas_key_down(a[0], a[1]); }},
        {"on_insert_text_clicked", [](const rt::EventArgs&) { on_insert_text_clicked(); }},
        {"on_save_clicked", [](const rt::EventArgs&) { on_save_clicked(); }},
    };
    return table;
}

}  // namespace form
