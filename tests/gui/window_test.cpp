/*
 * Checks the freshly loaded window as a user finds it: frame, title, icon, the units' places,
 * captions and stacking, the first focus, closing, and the two file dialogs. The tests run
 * directly on the FormWindow fixture, which loads the window before each and unloads it
 * afterwards. Expected places are the layout's own coordinates, so moving a unit there means
 * changing the numbers here.
 */
#include <QComboBox>
#include <QFileDialog>
#include <QPushButton>
#include <QWindow>

#include "core/gbk.h"
#include "form_window.h"
#include "units/label.h"

using namespace form;

namespace {

TEST_F(FormWindow, OpensCentredWithAFixedFrameAndItsTitle) {
    EXPECT_EQ(top()->frameGeometry().topLeft(), QPoint(41, 60));
    EXPECT_EQ(top()->size(), QSize(936, 623));
    EXPECT_EQ(top()->minimumSize(), top()->maximumSize()) << "not resizable";
    Qt::WindowFlags flags = top()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(top()->windowTitle(), QStringLiteral("墨柚表单图片生成器"));
    EXPECT_FALSE(top()->windowIcon().isNull());
    const QList<QSize> icon_sizes{{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                  {64, 64}, {128, 128}, {256, 256}};
    // Compared as a list, so the order from smallest to largest counts as well.
    EXPECT_EQ(top()->windowIcon().availableSizes(), icon_sizes) << "the icon drawn at every size";
    EXPECT_EQ(top()->palette().color(QPalette::Window), QColor(0xEC, 0xEC, 0xEC));
}

TEST_F(FormWindow, ATitleIsShownAsWrittenWithQtsPlaceholderIncluded) {
    // Qt takes "[*]" in a title as the place of its modified mark and a doubled one as a literal
    // "[*]". The samples have one mark, a doubled one followed by a single one, and none.
    for (const char* title : {"/tmp/a[*]b.png", "[*][*] [*]", "no mark"}) {
        rt::write_unit_property(窗口, unit::窗口本身, prop::window_title, rt::whole_value, title);
        // The native window's title is what Qt made of the text after handling the placeholder;
        // the widget's windowTitle() would not show that step.
        EXPECT_EQ(top()->windowHandle()->title(), QString::fromLatin1(title));
        rt::OwnedText read =
            rt::read_unit_property<rt::Text>(窗口, unit::窗口本身, prop::window_title);
        EXPECT_STREQ(read.get(), title);
    }
}

TEST_F(FormWindow, UnitsStandAtTheirPlacesWithTheirCaptions) {
    struct Place {
        rt::UnitId id;
        // Relative to the unit's parent. For the import button that is the panel's client area, so
        // (192, 248) is (202, 254) in the window.
        QRect rect;
        // Compared for buttons and line edits alone. The combo box is checked after the loop, and
        // the panel has no caption, hence null.
        const char16_t* caption;
    };
    const Place places[] = {
        {unit::按钮4, {656, 128, 80, 32}, u"清空项目"},
        {unit::按钮1, {192, 248, 197, 63}, u"导入图片"},
        {unit::按钮3, {752, 128, 80, 32}, u"插入文字"},
        {unit::按钮2, {851, 128, 80, 32}, u"生成图片"},
        {unit::编辑框_y, {792, 39, 64, 20}, u"0"},
        {unit::编辑框_x, {682, 40, 64, 20}, u"0"},
        {unit::编辑框_文字, {681, 3, 144, 24}, u"插入文字"},
        {unit::编辑框_大小字体, {856, 75, 80, 20}, u"23"},
        {unit::组合框_字体, {709, 73, 71, 20}, u""},
        {unit::画板1, {7, 3, 635, 600}, nullptr},
    };
    for (const Place& p : places) {
        QWidget* w = widget(p.id);
        EXPECT_EQ(w->geometry(), p.rect) << std::hex << p.id;
        EXPECT_TRUE(w->isVisible()) << std::hex << p.id;
        // The widget's own type decides which caption check applies; a unit that is neither passes
        // on its place and visibility.
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(button->text(), QString::fromUtf16(p.caption));
        }
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            EXPECT_EQ(line->text(), QString::fromUtf16(p.caption));
        }
    }
    EXPECT_EQ(widget(unit::按钮1)->parentWidget(), panel().client_area())
        << "the import button lies on the panel";
    // The frame takes 3 pixels on each side: 635 - 6 = 629 and 600 - 6 = 594.
    EXPECT_EQ(panel().client_area()->geometry(), QRect(3, 3, 629, 594));
    EXPECT_EQ(qobject_cast<QComboBox*>(widget(unit::组合框_字体))->currentText(), QString());
    // The dialog unit has a widget too, but it must not show on the form.
    EXPECT_FALSE(widget(unit::通用对话框1)->isVisible());
}

TEST_F(FormWindow, LabelsShowTheirCaptionsBeneathTheFields) {
    auto& fields = unit_as<rt::Label>(unit::标签2);
    auto& about = unit_as<rt::Label>(unit::标签1);
    // Counts the bytes of the GBK text, in which a Chinese character takes two.
    EXPECT_EQ(fields.caption().size(), 76u);
    EXPECT_TRUE(rt::from_gbk(about.caption())
                    .startsWith(QStringLiteral("墨柚表单图片生成器是墨柚软件开发工作室出品")));
    EXPECT_EQ(fields.widget()->geometry(), QRect(650, 6, 283, 181));
    EXPECT_EQ(about.widget()->geometry(), QRect(656, 192, 256, 272));
    // The first of each parent's units lies on top; the field captions lie beneath everything.
    QObjectList children = top()->children();
    auto stack = [&](rt::UnitId id) { return children.indexOf(widget(id)); };
    EXPECT_LT(stack(unit::标签2), stack(unit::编辑框_文字));
    EXPECT_LT(stack(unit::按钮2), stack(unit::按钮3));
    EXPECT_LT(stack(unit::画板1), stack(unit::标签1));
    QImage shot = top()->grab().toImage();
    // The point (930, 184) lies just inside the label's bottom right corner, clear of the fields
    // and buttons above it.
    EXPECT_EQ(shot.pixelColor(650 + 280, 6 + 178), QColor(0xF0, 0xF0, 0xF0))
        << "the label's button-face colour";
    // Column 645 falls in the gap between the panel, which ends at 641, and the labels, which
    // start at 650.
    EXPECT_EQ(shot.pixelColor(645, 300), QColor(0xEC, 0xEC, 0xEC)) << "the window's own background";
}

TEST_F(FormWindow, StatusBarLiesAlongTheBottom) {
    QWidget* bar = widget(unit::状态条1);
    // It begins where the panel ends, 3 + 600 = 603, and fills the rest of the window's height of
    // 623.
    EXPECT_EQ(bar->geometry(), QRect(0, 603, 936, 20));
}

TEST_F(FormWindow, FocusStartsOnTheSaveButton) {
    // Holds without any focus call in the test; the fixture has waited for the window to be
    // active, and without an active window focusWidget() would be null.
    EXPECT_EQ(QApplication::focusWidget(), widget(unit::按钮2));
}

TEST_F(FormWindow, ClosingUnloadsTheWindow) {
    top()->close();
    // Unloading follows the close in the event loop. TearDown then finds nothing loaded and does
    // not close again.
    wait_until_unloaded();
    EXPECT_FALSE(rt::window_table().loaded);
}

// The filter "*.k" is one entry with an empty pattern, which lists every file.
TEST_F(FormWindow, BothFileDialogsListEveryFileUnderTheirOneFilter) {
    struct Dialog {
        rt::UnitId button;
        QString title;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode mode;
    };
    const Dialog dialogs[] = {
        {unit::按钮1, QStringLiteral("打开"), QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
        {unit::按钮2, QStringLiteral("另存为"), QFileDialog::AcceptSave, QFileDialog::AnyFile},
    };
    for (const Dialog& d : dialogs) {
        // Without this flag, a dialog that never opens would let the test pass, as the checks run
        // inside the answer.
        bool shown = false;
        when_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shown = true;
            EXPECT_EQ(dialog->windowTitle(), d.title);
            // Qt reads the part in parentheses as the pattern and the rest as the name shown.
            EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.k (*)")});
            EXPECT_EQ(dialog->acceptMode(), d.accept);
            EXPECT_EQ(dialog->fileMode(), d.mode);
            // Nothing is chosen, so neither an import nor a save follows and the next dialog
            // starts from the same state.
            dialog->reject();
        });
        click_unit(d.button);
        run_events();
        EXPECT_TRUE(shown) << d.title.toStdString();
    }
}

}  // namespace
