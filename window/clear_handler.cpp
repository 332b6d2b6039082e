#include "constant_area.h"
#include "core/message_box.h"
#include "handlers.h"
#include "ids.h"
#include "units/draw_panel.h"

namespace form {

void on_clear_clicked() {
    // Asked of the panel, not read: a copy of a large picture could fail for want of memory.
    if (!rt::panel_holds_picture(画板1)) {
        rt::message_box(constants.clear_failed);
        // A failed import must not leave the user without the import button.
        rt::write_unit_property(窗口, unit::按钮1, prop::visible, rt::whole_value, 1);
        return;
    }
    int32_t width = rt::read_unit_property<int32_t>(窗口, unit::画板1, prop::width);
    int32_t height = rt::read_unit_property<int32_t>(窗口, unit::画板1, prop::height);
    rt::panel_clear(画板1, 0, 0, width, height);
    rt::write_unit_property(窗口, unit::画板1, prop::panel_picture, rt::whole_value,
                            &constants.one_byte);
    rt::write_unit_property(窗口, unit::按钮1, prop::visible, rt::whole_value, 1);
}

}  // namespace form
