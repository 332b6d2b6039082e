/*
 * Copies the clicked canvas position into the x and y boxes, from which the insert handler later
 * reads where to write its text.
 */
#include "core/number_text.h"
#include "handlers.h"
#include "ids.h"

namespace form {

void on_canvas_left_down(int32_t x, int32_t y, int32_t) {
    rt::OwnedText x_text = rt::to_text(x);
    rt::write_unit_property(窗口, unit::编辑框_x, prop::edit_content, rt::whole_value,
                            x_text.get());
    x_text.reset();
    rt::OwnedText y_text = rt::to_text(y);
    rt::write_unit_property(窗口, unit::编辑框_y, prop::edit_content, rt::whole_value,
                            y_text.get());
}

}  // namespace form
