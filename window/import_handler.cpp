#include "constant_area.h"
#include "core/files.h"
#include "core/message_box.h"
#include "handlers.h"
#include "ids.h"
#include "picture/picture_memory.h"
#include "units/common_dialog.h"
#include "units/draw_panel.h"

namespace form {

void on_import_clicked() {
    rt::write_unit_property(窗口, unit::通用对话框1, prop::dialog_kind, rt::whole_value,
                            rt::CommonDialog::open_file_dialog);
    // A cancelled dialog leaves the panel, the button and the title as they are.
    if (!rt::dialog_show(通用对话框1))
        return;
    rt::OwnedText name =
        rt::read_unit_property<rt::Text>(窗口, unit::通用对话框1, prop::dialog_file_name);
    rt::FileNumber file =
        rt::open_file(name.get(), rt::OpenMode::read, rt::picture::max_picture_file_bytes);
    name.reset();
    int32_t length = rt::file_length(file);
    rt::OwnedByteSet picture = rt::read_bytes(file, length);
    rt::close_file(file);
    // The panel keeps the bytes themselves: nothing here reads them again.
    rt::write_unit_property(窗口, unit::画板1, prop::panel_picture, rt::whole_value,
                            std::move(picture));
    // Decoded now rather than at the repaint, so that a file showing no picture is
    // reported while the button and the title are still as they were.
    if (!rt::panel_decode_picture(画板1)) {
        rt::message_box(constants.failed);
        return;
    }
    rt::write_unit_property(窗口, unit::按钮1, prop::visible, rt::whole_value, 0);
    rt::OwnedText path =
        rt::read_unit_property<rt::Text>(窗口, unit::通用对话框1, prop::dialog_file_name);
    rt::OwnedText title(rt::heap_joined_text(constants.title_prefix, path.get()));
    path.reset();
    rt::write_unit_property(窗口, unit::窗口本身, prop::window_title, rt::whole_value, title.get());
}

}  // namespace form
