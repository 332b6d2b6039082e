#include <QPainter>

#include "colors.h"
#include "unit_type.h"

namespace rt {
namespace {

// An empty strip docked to the bottom edge of the window's client area, whatever place the layout
// gives.
class StatusBar : public Unit {
public:
    static constexpr int height = 20;

    explicit StatusBar(const LayoutUnit& layout) : Unit(layout), strip_(new Strip) {}

    QWidget* widget() const override { return strip_; }
    bool can_hold_focus() const override { return false; }

    void place(const QRect&) override {
        QWidget* parent = strip_->parentWidget();
        strip_->setGeometry(0, parent->height() - height, parent->width(), height);
    }

private:
    class Strip : public QWidget {
    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter(this).fillRect(rect(), to_qcolor(button_face_colour));
        }
    };

    Strip* strip_;
};

}  // namespace

extern const UnitType status_bar_type{type_id::status_bar,   "状态条", "StatusBar", {}, {},
                                      create_unit<StatusBar>};

}  // namespace rt
