#pragma once
#include <QWidget>

#include "unit.h"

namespace rt {

// A label the runtime draws itself: its background colour, then the caption in
// black from the top-left corner, "\r\n" starting a new line.
class Label : public Unit {
public:
    explicit Label(const LayoutUnit& layout);

    QWidget* widget() const override;
    bool can_hold_focus() const override { return false; }

    const std::string& caption() const { return caption_; }
    void set_caption(const std::string& gbk);
    bool word_wrap() const { return word_wrap_; }
    void set_word_wrap(bool on);

private:
    class View;
    View* view_;
    std::string caption_;
    bool word_wrap_ = false;
};

}  // namespace rt
