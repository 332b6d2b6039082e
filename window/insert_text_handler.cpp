/*
 * Writes the user's text on the panel at the position in the x and y boxes, after setting the
 * panel's font from the size and font fields.
 */
#include "core/number_text.h"
#include "handlers.h"
#include "ids.h"
#include "units/draw_panel.h"

namespace form {
namespace {

// The text is owned here and released on return, once it has been converted.
int32_t integer_of(rt::UnitId edit_box) {
    rt::OwnedText text = rt::read_unit_property<rt::Text>(窗口, edit_box, prop::edit_content);
    return rt::to_integer(text.get());
}

}  // namespace

void on_insert_text_clicked() {
    int32_t size = integer_of(unit::编辑框_大小字体);
    rt::OwnedText face =
        rt::read_unit_property<rt::Text>(窗口, unit::组合框_字体, prop::combo_content);
    // The font is set before the text is written below.
    rt::write_unit_property(窗口, unit::画板1, prop::panel_font, font_member::size, size);
    rt::write_unit_property(窗口, unit::画板1, prop::panel_font, font_member::face, face.get());
    int32_t x = integer_of(unit::编辑框_x);
    int32_t y = integer_of(unit::编辑框_y);
    rt::OwnedText text =
        rt::read_unit_property<rt::Text>(窗口, unit::编辑框_文字, prop::edit_content);
    rt::panel_write_text_at(画板1, x, y, text.get());
}

}  // namespace form
