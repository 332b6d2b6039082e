#pragma once
#include <QComboBox>

#include "core/text.h"
#include "unit.h"
#include "unit_ref.h"

namespace rt {

// An editable drop-down whose items stay in the order they are added.
class ComboBox : public Unit {
public:
    explicit ComboBox(const LayoutUnit& layout);

    QWidget* widget() const override { return combo_; }

    std::string content() const;
    // Appends an item with its data value; its index, or -1 when it cannot be added.
    int32_t add_item(const std::string& gbk, int32_t data);

private:
    QComboBox* combo_;
};

// Appends an item with its data value to a combo box; its index, or -1.
int32_t combo_add_item(const UnitRef& combo, const Text* text, int32_t value);

}  // namespace rt
