#include "combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "core/gbk.h"
#include "unit_type.h"
#include "window_table.h"

namespace rt {
namespace {

// The box with its dropped-down list is 160 pixels tall; each item is one pixel
// taller than the standard item height.
constexpr int height_with_list = 160;
constexpr int extra_item_height = 1;

class ItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, extra_item_height);
    }
};

// The box keeps its width; its dropped-down list is as wide as its longest item, which
// Qt would otherwise elide in the middle. Measured when the list drops down, not at
// each item added.
class WideListComboBox : public QComboBox {
public:
    void showPopup() override {
        QAbstractItemView* list = view();
        list->setMinimumWidth(
            list->sizeHintForColumn(0) + 2 * list->frameWidth() +
            list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
        QComboBox::showPopup();
    }
};

}  // namespace

ComboBox::ComboBox(const LayoutUnit& layout) : Unit(layout), combo_(new WideListComboBox) {
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);  // a typed face name is taken as typed
    combo_->setItemDelegate(new ItemDelegate(combo_));
    int item_height = combo_->fontMetrics().height() + extra_item_height;
    combo_->setMaxVisibleItems(std::max(1, (height_with_list - layout.height) / item_height));
    combo_->setCurrentIndex(-1);
    watch(combo_);
    watch(combo_->lineEdit());
}

std::string ComboBox::content() const { return to_gbk(combo_->currentText()); }

int32_t ComboBox::add_item(const std::string& gbk, int32_t data) {
    QString text = combo_->currentText();
    combo_->addItem(from_gbk(gbk), data);
    // Adding to an empty box must not select the item nor change the text.
    combo_->setCurrentIndex(-1);
    combo_->setEditText(text);
    return static_cast<int32_t>(combo_->count() - 1);
}

int32_t combo_add_item(const UnitRef& combo, const Text* text, int32_t value) {
    return unit_for_method<ComboBox>(combo).add_item(std::string(text_view(text)), value);
}

namespace {

const PropertyRow combo_box_rows[] = {
    {prop::combo_content, "content", ValueKind::text,
     [](Unit& u) -> Value { return as<ComboBox>(u).content(); }, nullptr},
};

}  // namespace

extern const UnitType combo_box_type{type_id::combo_box, "组合框", "ComboBox",
                                     combo_box_rows,     {},       create_unit<ComboBox>};

}  // namespace rt
