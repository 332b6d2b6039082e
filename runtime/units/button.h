/*
 * A push button unit that keeps its caption in the Qt widget alone, so there is no copy to
 * synchronise.
 */
#pragma once
#include <QPushButton>

#include "unit.h"

namespace rt {

class Button : public Unit {
public:
    explicit Button(const LayoutUnit& layout);

    QWidget* widget() const override { return button_; }

    std::string caption() const;
    void set_caption(const std::string& gbk);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button_;
};

}  // namespace rt
