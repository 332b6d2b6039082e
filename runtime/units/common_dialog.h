#pragma once
// A hidden unit that only carries the settings of the file dialogs that dialog_show shows.
#include <QFileDialog>

#include "unit.h"
#include "unit_ref.h"

namespace rt {

class CommonDialog : public Unit {
public:
    enum Kind : int32_t { open_file_dialog = 0, save_file_dialog = 1 };

    explicit CommonDialog(const LayoutUnit& layout);

    QWidget* widget() const override { return holder_; }
    bool can_hold_focus() const override { return false; }

    int32_t kind = open_file_dialog;
    std::string file_name;  // GBK: the initial name, and the path chosen after OK
    std::string filter;     // GBK: "description|pattern|..."

    // Shows the dialog modally; true when the user confirmed a file.
    bool show();

private:
    QWidget* holder_;
    QFileDialog* dialog_ = nullptr;
};

// Shows the file dialog of a common dialog unit.
bool dialog_show(const UnitRef& dialog);

}  // namespace rt
