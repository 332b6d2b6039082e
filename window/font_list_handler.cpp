/*
 * Fills the font combo box when the window is created, giving each family its position counted
 * from 1.
 */
#include "core/font_families.h"
#include "handlers.h"
#include "ids.h"
#include "units/combo_box.h"

namespace form {

void on_window_created() {
    rt::OwnedTextArray fonts = rt::list_font_families();
    std::size_t n = fonts.count();
    for (std::size_t p = 1; p <= n; ++p)
        rt::combo_add_item(组合框_字体, fonts[p - 1], static_cast<int32_t>(p));
}

}  // namespace form
