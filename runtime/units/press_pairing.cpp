#include "press_pairing.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace rt {
namespace {

class PressWatch : public QObject {
public:
    PressWatch() { QCoreApplication::instance()->installEventFilter(this); }

    const QObject* last_receiver() const { return last_receiver_; }

protected:
    // A press that a widget ignores goes on to its parents as the same press: the
    // first widget that sees it is where it lay.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto* press = static_cast<QMouseEvent*>(event);
            if (!last_receiver_ || press->timestamp() != last_time_) {
                last_receiver_ = watched;
                last_time_ = press->timestamp();
            }
        }
        return false;
    }

private:
    QPointer<QObject> last_receiver_;
    quint64 last_time_ = 0;
};

PressWatch& press_watch() {
    static PressWatch* watch = new PressWatch;  // lives as long as the application's filters
    return *watch;
}

}  // namespace

void watch_presses() { press_watch(); }

bool first_press_was_on(const QObject* receiver) {
    return press_watch().last_receiver() == receiver;
}

}  // namespace rt
