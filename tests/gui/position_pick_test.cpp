/*
 * Clicks at points of the real window and checks that a left press on the panel copies its
 * position into the x and y edit fields. The fixture loads a fresh window for a test, then binds
 * counters to the two fields' change events, so a rewrite with an unchanged text can be told from
 * no write at all. Clicks go to the top-level QWindow, which leaves it to Qt to find the widget
 * under the point.
 */
#include <QDialog>
#include <QWindow>

#include "form_window.h"

using namespace form;

namespace {

// At namespace scope, so that the handlers can count without capturing anything; they outlive a
// test and are reset in SetUp.
int x_changes = 0, y_changes = 0;

class PositionPick : public FormWindow {
protected:
    void SetUp() override {
        FormWindow::SetUp();
        x_changes = y_changes = 0;
        // Bound after the window has loaded, so whatever loading does to the fields is not
        // counted.
        unit(unit::编辑框_x).bind(0, [](const rt::EventArgs&) { ++x_changes; });
        unit(unit::编辑框_y).bind(0, [](const rt::EventArgs&) { ++y_changes; });
    }
    static QPoint on_panel(QPoint at) { return window_point(unit::画板1, at); }
    static std::pair<QString, QString> fields() {
        return {edit_text(unit::编辑框_x), edit_text(unit::编辑框_y)};
    }
};

TEST_F(PositionPick, APressCopiesThePanelPositionIntoBothFields) {
    click_window_at(on_panel({10, 20}));
    EXPECT_EQ(fields(), std::pair(QStringLiteral("10"), QStringLiteral("20")));
    EXPECT_EQ(x_changes, 1);
    EXPECT_EQ(y_changes, 1);
    // Held modifier keys make no difference to the press.
    click_window_at(on_panel({0, 0}), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fields(), std::pair(QStringLiteral("0"), QStringLiteral("0")));
    click_window_at(on_panel({0, 0}));
    EXPECT_EQ(x_changes, 3) << "also when the texts stay the same";
    EXPECT_EQ(y_changes, 3);
    // The last pixel of the 629 × 594 client area.
    click_window_at(on_panel({628, 593}));
    EXPECT_EQ(fields(), std::pair(QStringLiteral("628"), QStringLiteral("593")));
}

TEST_F(PositionPick, BorderRightButtonAndTheImportButtonChangeNothing) {
    edit(unit::编辑框_x)->setText("typed");
    // The panel stands at (7, 3) and its client area starts 3 pixels further in, at (10, 6), so
    // (8, 4) hits the frame.
    click_window_at(QPoint(7 + 1, 3 + 1));  // the panel's border
    click_window_at(on_panel({300, 300}), Qt::RightButton);
    click_window_at(on_panel({300, 300}), Qt::MiddleButton);
    // Armed before the click, because the import button opens a file dialog that has to be
    // dismissed for the test to go on.
    when_modal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    click_window_at(on_panel({192 + 5, 248 + 5}));  // the visible import button
    EXPECT_EQ(fields(), std::pair(QStringLiteral("typed"), QStringLiteral("0")));
    // Only y is counted here, since the setText above changes the x field itself.
    EXPECT_EQ(y_changes, 0);
}

TEST_F(PositionPick, ADoubleClickSetsTheFieldsOnce) {
    // The second press of the pair reaches the panel as a double-click, so one write is expected
    // and not two.
    QTest::mouseDClick(top()->windowHandle(), Qt::LeftButton, {}, on_panel({40, 50}));
    EXPECT_EQ(fields(), std::pair(QStringLiteral("40"), QStringLiteral("50")));
    EXPECT_EQ(y_changes, 1);
}

// Clicks at window points 50 ms apart, quick and near enough for Qt to pair them.
void quick_clicks(QWindow* window, std::initializer_list<QPoint> points) {
    for (QPoint at : points) {
        QTest::lastMouseTimestamp += 50;
        QPointF global = window->mapToGlobal(QPointF(at));
        qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, QTest::lastMouseTimestamp);
        qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, QTest::lastMouseTimestamp);
    }
    // Moves the clock past the double-click interval, so the next call's first click is not paired
    // with the last one here.
    QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
}

TEST_F(PositionPick, AQuickPressInsideRightAfterOneOnTheBorderIsAPress) {
    // The window points are (8, 4) and (11, 7): near enough to pair, but the first lands on the
    // frame, so the client area has had no press yet.
    quick_clicks(top()->windowHandle(), {QPoint(7 + 1, 3 + 1), on_panel({1, 1})});
    EXPECT_EQ(fields(), std::pair(QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(y_changes, 1);
    // Had the second click counted as a press, x would read 4 and y_changes would be 3.
    quick_clicks(top()->windowHandle(), {on_panel({2, 3}), on_panel({4, 3})});
    EXPECT_EQ(fields(), std::pair(QStringLiteral("2"), QStringLiteral("3")))
        << "two inside are a double-click";
    EXPECT_EQ(y_changes, 2);
}

TEST_F(PositionPick, TheFocusStaysWhereItWas) {
    // Focus starts on the save button, so it is first moved to a field that the press is going to
    // rewrite.
    edit(unit::编辑框_x)->setFocus();
    click_window_at(on_panel({5, 6}));
    EXPECT_EQ(QApplication::focusWidget(), widget(unit::编辑框_x));
    EXPECT_EQ(edit_text(unit::编辑框_x), "5");
}

}  // namespace
