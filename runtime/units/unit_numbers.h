#pragma once
// The numbers by which the layout and the handlers name unit types, properties, font
// members and events, each written here once.
#include "layout/window_layout.h"
#include "unit.h"

namespace rt {

namespace type_id {
constexpr TypeId window = 0x10001;
constexpr TypeId edit_box = 0x10005;
constexpr TypeId draw_panel = 0x10008;
constexpr TypeId label = 0x1000A;
constexpr TypeId button = 0x1000B;
constexpr TypeId combo_box = 0x1000E;
constexpr TypeId common_dialog = 0x1001F;
constexpr TypeId status_bar = 0x30002;
}  // namespace type_id

namespace prop {
// Common to every unit; the layout gives them in the unit's own lines, not as settings.
constexpr PropertyIndex left = 0;
constexpr PropertyIndex top = 1;
constexpr PropertyIndex width = 2;
constexpr PropertyIndex height = 3;
constexpr PropertyIndex visible = 5;
constexpr PropertyIndex disabled = 6;
// Each type's own properties start here.
constexpr PropertyIndex first_own = 8;

constexpr PropertyIndex window_title = 8;
constexpr PropertyIndex window_background_colour = 10;
constexpr PropertyIndex window_icon = 20;
constexpr PropertyIndex edit_content = 8;
constexpr PropertyIndex edit_input_mode = 18;
constexpr PropertyIndex label_caption = 8;
constexpr PropertyIndex label_word_wrap = 25;
constexpr PropertyIndex button_caption = 10;
constexpr PropertyIndex combo_content = 9;
constexpr PropertyIndex dialog_kind = 8;
constexpr PropertyIndex dialog_file_name = 10;
constexpr PropertyIndex dialog_filter = 11;
constexpr PropertyIndex panel_border_style = 8;
constexpr PropertyIndex panel_picture = 10;
constexpr PropertyIndex panel_picture_placement = 11;
constexpr PropertyIndex panel_brush_colour = 19;
constexpr PropertyIndex panel_font = 22;
constexpr PropertyIndex panel_client_width = 23;
constexpr PropertyIndex panel_client_height = 24;
}  // namespace prop

// A write of a whole value, not of one member.
constexpr SubIndex whole_value = -1;

// The members of a font property that may be written.
namespace font_member {
constexpr SubIndex size = 5;
constexpr SubIndex face = 6;
}  // namespace font_member

namespace event {
// Raised by the runtime for every unit.
constexpr EventIndex left_down = -1;
constexpr EventIndex left_double_click = -3;
constexpr EventIndex key_down = -9;
// A type's own.
constexpr EventIndex window_created = 0;
constexpr EventIndex window_moved = 3;
constexpr EventIndex window_resized = 4;
constexpr EventIndex edit_changed = 0;
constexpr EventIndex button_clicked = 0;
}  // namespace event

}  // namespace rt
