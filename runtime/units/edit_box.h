#pragma once
#include <QLineEdit>

#include "unit.h"

namespace rt {

class EditBox : public Unit {
public:
    explicit EditBox(const LayoutUnit& layout);

    QWidget* widget() const override { return edit_; }

    std::string content() const;
    // Replaces the text and raises the content-changed event once, also for the same text.
    void set_content(const std::string& gbk);
    int32_t input_mode() const { return input_mode_; }
    void set_input_mode(int32_t mode) { input_mode_ = mode; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filter_typed(const QString& typed);
    void rewrite_integer();

    QLineEdit* edit_;
    int32_t input_mode_ = 0;
    bool writing_ = false;
};

}  // namespace rt
