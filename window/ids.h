#pragma once
// The ids of the window and its units, and the property numbers the handlers use.
#include "units/properties.h"
#include "units/unit_ref.h"

namespace form {

constexpr rt::WindowId 窗口 = 0x52010001;

namespace unit {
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

constexpr rt::UnitRef 画板1{窗口, unit::画板1, 0x10008};
constexpr rt::UnitRef 组合框_字体{窗口, unit::组合框_字体, 0x1000E};
constexpr rt::UnitRef 通用对话框1{窗口, unit::通用对话框1, 0x1001F};

namespace prop {
constexpr rt::PropertyIndex width = 2;
constexpr rt::PropertyIndex height = 3;
constexpr rt::PropertyIndex visible = 5;
constexpr rt::PropertyIndex window_title = 8;
constexpr rt::PropertyIndex edit_content = 8;
constexpr rt::PropertyIndex combo_content = 9;
constexpr rt::PropertyIndex dialog_kind = 8;
constexpr rt::PropertyIndex dialog_file_name = 10;
constexpr rt::PropertyIndex panel_picture = 10;
constexpr rt::PropertyIndex panel_font = 22;
constexpr rt::PropertyIndex panel_client_width = 23;
constexpr rt::PropertyIndex panel_client_height = 24;
}  // namespace prop

namespace font_member {
constexpr rt::SubIndex size = 5;
constexpr rt::SubIndex face = 6;
}  // namespace font_member

}  // namespace form
