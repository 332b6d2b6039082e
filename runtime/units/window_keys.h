#pragma once
// The keys that the window handles before the focused unit sees them: Tab and
// Shift+Tab move the focus through the tab order, Esc closes the window.
#include <QObject>

namespace rt {

class WindowUnit;

class WindowKeys : public QObject {
public:
    explicit WindowKeys(WindowUnit& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongs_to_window(QObject* o) const;
    void move_focus(bool forward) const;

    WindowUnit& window_;
};

}  // namespace rt
