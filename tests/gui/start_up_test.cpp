// The order of loading, seen through handlers that record what they meet.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "app/runtime.h"
#include "core/gbk.h"
#include "form_window.h"
#include "ids.h"
#include "program_image.h"
#include "units/properties.h"

namespace {

// What the handlers met, in order. Global because the table's handlers capture nothing; SetUp
// empties it before loading.
std::vector<std::string> seen;

// Notes the event with the window's visibility at that moment. It reaches the window through the
// window table, so the table has to hold it before the first event is raised.
void record(const char* what) {
    QWidget* top = rt::window_table().loaded->window().widget();
    seen.push_back(std::string(what) + (top->isVisible() ? " (visible)" : " (hidden)"));
}

// The handlers with empty bodies leave no trace, so seen holds creation, moves, resizes and
// changes of y and nothing else.
const rt::HandlerEntry recording[] = {
    {"on_window_created",
     [](const rt::EventArgs&) {
         record("created");
         EXPECT_EQ(QDir::currentPath(), QCoreApplication::applicationDirPath());
     }},
    {"on_moved", [](const rt::EventArgs&) { record("moved"); }},
    {"on_resized", [](const rt::EventArgs&) { record("resized"); }},
    {"on_y_changed", [](const rt::EventArgs&) { record("y changed"); }},
    {"on_clear_clicked", [](const rt::EventArgs&) {}},
    {"on_import_clicked", [](const rt::EventArgs&) {}},
    {"on_canvas_left_down", [](const rt::EventArgs&) {}},
    {"on_canvas_key_down", [](const rt::EventArgs&) {}},
    {"on_insert_text_clicked", [](const rt::EventArgs&) {}},
    {"on_save_clicked", [](const rt::EventArgs&) {}},
};

// Loads the window itself instead of using FormWindow, since it needs its own handlers and an
// altered layout.
class StartUp : public testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        layout_ = std::string(form::program_image().layout_text);
        std::string created = "on 0 = on_window_created\n";
        // The two lines go directly after the created handler's line, newline included, so they
        // join the same block of the layout. The searched text must match the layout exactly for
        // the position to be right.
        layout_.insert(layout_.find(created) + created.size(),
                       "    on 3 = on_moved\n    on 4 = on_resized\n");
        // Starts in another directory, so the check in the created handler shows that start-up
        // itself changes to the program's.
        QDir::setCurrent(QDir::tempPath());
        rt::runtime_init({layout_, recording, form::program_image().constant_area});
        rt::load_window(form::窗口);
    }
    void TearDown() override {
        // Closing does not unload at once; the wait keeps this window from reaching into the next
        // test.
        rt::window_table().loaded->window().widget()->close();
        wait_until_unloaded();
    }

    // A member, so the edited text lives until after TearDown has unloaded the window.
    std::string layout_;
};

TEST_F(StartUp, CreatedThenMovedThenResizedWhileHiddenAndNoEventWhileUnitsAreMade) {
    // The y field starts with the text "0", yet no "y changed" appears: filling in a unit's first
    // content raises no event.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"created (hidden)", "moved (hidden)", "resized (hidden)"}));
    EXPECT_TRUE(rt::window_table().loaded->window().widget()->isVisible());
}

TEST_F(StartUp, EveryWriteOfTheContentRaisesTheChangedEventOnce) {
    // Drops the three events of loading.
    seen.clear();
    // The field already holds "0", so neither write alters the text and still each must raise the
    // event.
    std::string zero = "0";
    rt::write_unit_property(form::窗口, form::unit::编辑框_y, form::prop::edit_content,
                            rt::whole_value, zero.c_str());
    rt::write_unit_property(form::窗口, form::unit::编辑框_y, form::prop::edit_content,
                            rt::whole_value, zero.c_str());
    EXPECT_EQ(seen, (std::vector<std::string>{"y changed (visible)", "y changed (visible)"}));
    rt::OwnedText text = rt::read_unit_property<rt::Text>(form::窗口, form::unit::编辑框_y,
                                                          form::prop::edit_content);
    EXPECT_STREQ(text.get(), "0");
}

}  // namespace
