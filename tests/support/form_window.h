#pragma once
// Loads the program's real window offscreen for a test and closes it afterwards.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <vector>

#include "ids.h"
#include "program_image.h"
#include "units/draw_panel.h"
#include "units/window_table.h"

// Waits, up to a second, until the closed window has been unloaded.
void wait_until_unloaded();

class FormWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static rt::Unit& unit(rt::UnitId id);
    template <class U>
    static U& unit_as(rt::UnitId id) {
        return static_cast<U&>(unit(id));
    }
    static QWidget* top();
    static QWidget* widget(rt::UnitId id) { return unit(id).widget(); }
    static QLineEdit* edit(rt::UnitId id);
    static rt::DrawPanel& panel() { return unit_as<rt::DrawPanel>(form::unit::画板1); }
    static QString edit_text(rt::UnitId id) { return edit(id)->text(); }

    // A left click where a user would click: at a point of the window's client area.
    static void click_window_at(QPoint at, Qt::MouseButton button = Qt::LeftButton,
                                Qt::KeyboardModifiers modifiers = {});
    static void click_unit(rt::UnitId id);
    // Where a unit's client point lies in the window's client area.
    static QPoint window_point(rt::UnitId id, QPoint at);
    static void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    static void type_text(rt::UnitId id, const QString& text);

    // Answers the modal dialogs and boxes that come up next, one answer each, in order.
    using Answer = std::function<void(QWidget*)>;
    static void when_modal(std::vector<Answer> answers);
    static void when_modal(Answer answer) { when_modal(std::vector<Answer>{std::move(answer)}); }
    // Answers for a file dialog and a message box.
    static Answer choose_file(const QString& path);
    static Answer cancel();
    static Answer read_message(QString* text);
    // Yes, keeping the question where text is given.
    static Answer press_yes(QString* text = nullptr);
    // Imports a picture as a user does: the import button, then the file in the dialog.
    static void import_file(const QString& path);
    static void run_events() { QCoreApplication::processEvents(); }
    // Lets the deferred repaint of the panel run.
    static void let_panel_repaint();
};
