/*
 * Drives the program's real window for the tests: loads and unloads it, finds units by id, sends
 * mouse and key input, and answers modal dialogs. Clicks are turned into window points and handed
 * to the native window, so they take the same way through Qt as a user's. A click that opens a
 * dialog may not return before it closes; when_modal therefore has to be called first, and its
 * timer fires inside the dialog's own event loop.
 */
#include "form_window.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "app/runtime.h"

void wait_until_unloaded() {
    // qWait runs the event loop, which the unloading needs. After 200 × 5 ms it gives up silently,
    // so a test that depends on the unloading checks the table itself.
    for (int i = 0; i < 200 && rt::window_table().loaded; ++i)
        QTest::qWait(5);
}

void FormWindow::SetUp() {
    rt::runtime_init(form::program_image());
    rt::load_window(form::窗口);
    // Focus and key input depend on an active window; a failure here keeps the test body from
    // running.
    ASSERT_TRUE(QTest::qWaitForWindowActive(top()));
}

void FormWindow::TearDown() {
    // A test that stopped halfway can leave a dialog open, and a modal dialog keeps input from the
    // window, so it goes first.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
    // The test may have closed the window itself.
    if (rt::window_table().loaded)
        top()->close();
    wait_until_unloaded();
}

rt::Unit& FormWindow::unit(rt::UnitId id) {
    rt::Unit* u = rt::window_table().loaded->find(id);
    // Thrown rather than returned as null, so a wrong id ends the test here with a clear reason.
    if (!u)
        throw std::runtime_error("no such unit");
    return *u;
}

QWidget* FormWindow::top() { return rt::window_table().loaded->window().widget(); }

// The cast is unchecked: the id must be that of an edit field.
QLineEdit* FormWindow::edit(rt::UnitId id) { return static_cast<QLineEdit*>(widget(id)); }

QPoint FormWindow::window_point(rt::UnitId id, QPoint at) {
    return unit(id).client_area()->mapTo(top(), at);
}

void FormWindow::click_window_at(QPoint at, Qt::MouseButton button,
                                 Qt::KeyboardModifiers modifiers) {
    // Sent to the native window and not to a widget, so whatever lies on top at the point gets the
    // click.
    QTest::mouseClick(top()->windowHandle(), button, modifiers, at);
}

void FormWindow::click_unit(rt::UnitId id) {
    QWidget* w = widget(id);
    click_window_at(w->mapTo(top(), w->rect().center()));
}

void FormWindow::press_key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // With nothing focused, the key goes to the window itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : top();
    QTest::keyClick(target, key, modifiers);
}

void FormWindow::type_text(rt::UnitId id, const QString& text) {
    QWidget* w = widget(id);
    w->setFocus();
    for (QChar c : text) {
        // Carries the character with key code 0, so text without a key of its own, such as
        // Chinese, can be typed too.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        // The focus is looked up for each character, so typing follows it if a handler moves it.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}

void FormWindow::when_modal(std::vector<Answer> answers) {
    // Needs at least one answer. The timer outlives this call and deletes itself once the last
    // answer has been taken.
    auto* timer = new QTimer(qApp);
    auto pending = std::make_shared<std::vector<Answer>>(std::move(answers));
    // QPointers turn null when their box is deleted, so a later box at the same address is not
    // mistaken for one already answered.
    auto answered = std::make_shared<std::vector<QPointer<QWidget>>>();
    QObject::connect(timer, &QTimer::timeout, [timer, pending, answered] {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer ticks every 10 ms and meets the same box until it closes; without the last
        // check that box would use up the answers meant for the next ones.
        if (!modal || !modal->isVisible() || std::count(answered->begin(), answered->end(), modal))
            return;
        answered->push_back(modal);
        // Taken off the list before it runs, since the answer may open another box while this one
        // is still being handled.
        Answer answer = pending->front();
        pending->erase(pending->begin());
        if (pending->empty()) {
            timer->stop();
            timer->deleteLater();
        }
        // Answered from a timer of its own, so that a box the answer opens can be answered in turn.
        QTimer::singleShot(0, modal, [answer, modal] { answer(modal); });
    });
    timer->start(10);
}

FormWindow::Answer FormWindow::choose_file(const QString& path) {
    return [path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // As a user types it into the file name field.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(path);
        // Called through QDialog because QFileDialog declares accept() protected; being virtual,
        // the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    };
}

FormWindow::Answer FormWindow::cancel() {
    return [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); };
}

FormWindow::Answer FormWindow::read_message(QString* text) {
    // The target of text has to live until the box has been answered, which is after this function
    // returned.
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("信息："));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

FormWindow::Answer FormWindow::press_yes(QString* text) {
    return [text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        // Text is null when the caller does not care about the question.
        if (text)
            *text = box->text();
        box->button(QMessageBox::Yes)->click();
    };
}

void FormWindow::import_file(const QString& path) {
    when_modal(choose_file(path));
    click_unit(form::unit::按钮1);
    let_panel_repaint();
}

void FormWindow::let_panel_repaint() {
    // Waits at most 50 × 5 ms, a quarter of a second, and not at all when no repaint is pending.
    for (int i = 0; i < 50 && panel().repaint_pending(); ++i)
        QTest::qWait(5);
}
