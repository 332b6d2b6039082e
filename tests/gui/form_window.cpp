/*
 * Starts the program for each GUI test, loads its window, and drives it with simulated mouse and
 * keyboard input. SetUp goes on only once the window is active, since keys follow the focus. The
 * helpers look units up in the loaded window, so they work only while it is loaded.
 */
#include "form_window.h"

#include <QTimer>
#include <QWindow>

#include "app/runtime.h"

void FormWindow::SetUp() {
    rt::runtime_init(form::program_image());
    rt::load_window(form::窗口);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top()));
}

void FormWindow::TearDown() {
    // A leftover dialog goes before the window. A test may have closed the window itself, and
    // top() needs a loaded one.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    if (rt::window_table().loaded)
        top()->close();
    for (int i = 0; i < 100 && rt::window_table().loaded; ++i)
        QTest::qWait(10);
}

rt::Unit& FormWindow::unit(rt::UnitId id) {
    rt::Unit* u = rt::window_table().loaded->find(id);
    if (!u)
        throw std::runtime_error("no such unit");
    return *u;
}

QWidget* FormWindow::top() { return rt::window_table().loaded->window().widget(); }

QLineEdit* FormWindow::edit(rt::UnitId id) { return static_cast<QLineEdit*>(widget(id)); }

QPoint FormWindow::window_point(rt::UnitId id, QPoint at) { return unit(id).client_area()->mapTo(top(), at); }

void FormWindow::click_window_at(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // The click goes to the native window, so Qt picks the widget under the point, as for a real
    // click.
    QTest::mouseClick(top()->windowHandle(), button, modifiers, at);
}

void FormWindow::click_unit(rt::UnitId id) {
    QWidget* w = widget(id);
    click_window_at(w->mapTo(top(), w->rect().center()));
}

void FormWindow::press_key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : top();
    QTest::keyClick(target, key, modifiers);
}

void FormWindow::type_text(rt::UnitId id, const QString& text) {
    QWidget* w = widget(id);
    w->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

// Must be called before the dialog opens, as a modal dialog holds up its caller. The timer stops
// before the answer runs, because an answer that processes events would otherwise be started
// again.
void FormWindow::when_modal(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(10);
}

void FormWindow::let_panel_repaint() {
    for (int i = 0; i < 50 && panel().repaint_pending(); ++i)
        QTest::qWait(5);
}
