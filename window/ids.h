/*
 * Gives the handlers compile-time names for what they address. Property reads and writes take the
 * window and a bare unit id, while calls such as panel_clear and dialog_show take a reference that
 * joins window, unit and type. Property and font member numbers are taken over from the runtime,
 * so their values are set in one place.
 */
#pragma once
// The ids of the window and its units, and the property numbers the handlers use.
#include "units/properties.h"
#include "units/unit_numbers.h"
#include "units/unit_ref.h"

namespace form {

constexpr rt::WindowId 窗口 = 0x52010001;

namespace unit {
// Used where a property of the window itself is written, such as its title after an import.
constexpr rt::UnitId 窗口本身 = 0x06010000;  // the window as a unit
constexpr rt::UnitId 标签1 = 0x1601008B;
constexpr rt::UnitId 按钮4 = 0x1601007E;
constexpr rt::UnitId 按钮1 = 0x16010078;
constexpr rt::UnitId 编辑框_y = 0x1601005B;
constexpr rt::UnitId 编辑框_x = 0x16010050;
constexpr rt::UnitId 组合框_字体 = 0x1601003D;
constexpr rt::UnitId 编辑框_文字 = 0x1601003C;
constexpr rt::UnitId 编辑框_大小字体 = 0x16010034;
constexpr rt::UnitId 状态条1 = 0x16010027;
constexpr rt::UnitId 画板1 = 0x16010020;
constexpr rt::UnitId 按钮3 = 0x1601001A;
constexpr rt::UnitId 按钮2 = 0x16010018;
constexpr rt::UnitId 通用对话框1 = 0x16010005;
constexpr rt::UnitId 标签2 = 0x16010038;
}  // namespace unit

// Shares its name with the id in unit, so the prefix decides: 画板1 is the reference, unit::画板1 the
// bare id.
constexpr rt::UnitRef 画板1{窗口, unit::画板1, rt::type_id::draw_panel};
constexpr rt::UnitRef 组合框_字体{窗口, unit::组合框_字体, rt::type_id::combo_box};
constexpr rt::UnitRef 通用对话框1{窗口, unit::通用对话框1, rt::type_id::common_dialog};

namespace prop {
constexpr rt::PropertyIndex width = rt::prop::width;
constexpr rt::PropertyIndex height = rt::prop::height;
constexpr rt::PropertyIndex visible = rt::prop::visible;
constexpr rt::PropertyIndex window_title = rt::prop::window_title;
constexpr rt::PropertyIndex edit_content = rt::prop::edit_content;
constexpr rt::PropertyIndex combo_content = rt::prop::combo_content;
constexpr rt::PropertyIndex dialog_kind = rt::prop::dialog_kind;
constexpr rt::PropertyIndex dialog_file_name = rt::prop::dialog_file_name;
constexpr rt::PropertyIndex panel_picture = rt::prop::panel_picture;
constexpr rt::PropertyIndex panel_font = rt::prop::panel_font;
constexpr rt::PropertyIndex panel_client_width = rt::prop::panel_client_width;
constexpr rt::PropertyIndex panel_client_height = rt::prop::panel_client_height;
}  // namespace prop

namespace font_member {
// Passed with panel_font to set one part of the font, where other writes pass rt::whole_value.
constexpr rt::SubIndex size = rt::font_member::size;
constexpr rt::SubIndex face = rt::font_member::face;
}  // namespace font_member

}  // namespace form
