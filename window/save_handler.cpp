#include "constant_area.h"
#include "core/files.h"
#include "core/message_box.h"
#include "handlers.h"
#include "ids.h"
#include "units/common_dialog.h"
#include "units/draw_panel.h"

namespace form {

void on_save_clicked() {
    int32_t width = rt::read_unit_property<int32_t>(窗口, unit::画板1, prop::panel_client_width);
    int32_t height = rt::read_unit_property<int32_t>(窗口, unit::画板1, prop::panel_client_height);
    // Taken before the dialog can cover any part of the panel.
    rt::OwnedByteSet picture = rt::panel_get_picture(画板1, width, height);
    rt::write_unit_property(窗口, unit::通用对话框1, prop::dialog_kind, rt::whole_value,
                            rt::CommonDialog::save_file_dialog);
    // A cancelled dialog writes nothing and reports nothing.
    if (!rt::dialog_show(通用对话框1))
        return;
    rt::OwnedText name =
        rt::read_unit_property<rt::Text>(窗口, unit::通用对话框1, prop::dialog_file_name);
    int32_t written = picture ? rt::write_to_file(name.get(), {picture.get()}) : 0;
    name.reset();
    rt::message_box(written == 1 ? constants.save_succeeded : constants.failed);
}

}  // namespace form
