#pragma once
// The window itself as a unit: a fixed-size top-level window whose client area
// holds the other units.
#include <QWidget>
#include <functional>
#include <memory>

#include "unit.h"

namespace rt {

class WindowUnit : public Unit {
public:
    explicit WindowUnit(const LayoutUnit& layout);
    ~WindowUnit() override;

    QWidget* widget() const override { return top_.get(); }
    bool can_hold_focus() const override { return false; }

    // Runs from the event loop after the window has been closed; it may destroy the window.
    void on_closed(std::function<void()> closed) { closed_ = std::move(closed); }

    void set_title(const std::string& gbk);
    std::string title() const;
    void set_background(int32_t colour);
    void set_icon(const PropertyBytes& ico);

    // The outer size of the window as the layout gives it, and the client area inside it.
    static QSize client_size(QSize outer);

private:
    class Frame;
    std::unique_ptr<QWidget> top_;
    std::unique_ptr<QObject> keys_;
    std::function<void()> closed_;
    std::string title_;
};

}  // namespace rt
