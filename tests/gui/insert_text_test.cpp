/*
 * Tests what the insert button draws from the text, position, size and face fields. Each test
 * fills in the fields it needs, clicks the button, then measures the ink on the panel's screen and
 * asks the panel for its drawing font. Inserting paints over what is already there, so tests that
 * compare separate drawings clear the panel in between.
 */
#include <QComboBox>
#include <QFontMetrics>

#include "core/gbk.h"
#include "form_window.h"
#include "panel_ink.h"

using namespace form;

namespace {

class InsertText : public FormWindow {
protected:
    void set(rt::UnitId id, const QString& text) { edit(id)->setText(text); }
    void insert() { click_unit(unit::按钮3); }
    // Uses the font of the last insert, so it must be read after insert() has run with the size
    // under test. Lines follow each other at this height plus 2.
    int line_height() const {
        QFontMetrics m(panel().drawing_font());
        return m.ascent() + m.descent();
    }
};

TEST_F(InsertText, RightAfterStartDrawsTheTextAtTheTopLeftIn23Points) {
    insert();
    // 23 * 96 / 72 is 30.67, rounded to 31.
    EXPECT_EQ(panel().drawing_font().pixelSize(), 31) << "23 points at 96 pixels per inch";
    QRect ink = ink_box(panel().screen());
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.left(), 5);
    EXPECT_LT(ink.top(), 10);
    EXPECT_GT(ink.width(), 3 * 31) << "four characters of 31 pixels";
    EXPECT_LE(ink.bottom(), line_height());
    EXPECT_EQ(panel().screen().pixelColor(ink.center().x(), ink.bottom() + 3),
              QColor(0xF0, 0xF0, 0xF0));
    int black = 0, background = 0;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) {
            QRgb p = panel().screen().pixel(x, y);
            // Smoothed edge pixels, lying between black and the background, count as neither.
            black += p == qRgb(0, 0, 0);
            background += p == qRgb(0xF0, 0xF0, 0xF0);
        }
    EXPECT_GT(black, 100) << "drawn in black";
    EXPECT_GT(background, black) << "nothing painted behind the glyphs";

    insert();
    EXPECT_EQ(ink_box(panel().screen()), ink) << "a second click draws again at the same place";
}

TEST_F(InsertText, PositionFontSizeAndFaceComeFromTheFields) {
    set(unit::编辑框_x, "200");
    set(unit::编辑框_y, "300");
    set(unit::编辑框_大小字体, QStringLiteral("１２"));
    qobject_cast<QComboBox*>(widget(unit::组合框_字体))->setEditText("DejaVu Sans");
    set(unit::编辑框_文字, "H");
    insert();
    // The full-width digits are read as 12, and 12 * 96 / 72 is 16 pixels.
    EXPECT_EQ(panel().drawing_font().pixelSize(), 16);
    EXPECT_EQ(panel().drawing_font().family(), "DejaVu Sans");
    QRect ink = ink_box(panel().screen());
    EXPECT_TRUE(QRect(200, 300, 16, 20).contains(ink)) << ink.x() << "," << ink.y();
}

TEST_F(InsertText, AFaceTypedIntoTheFontListIsTakenAsTyped) {
    QWidget* combo = widget(unit::组合框_字体);
    // Ten pixels from the left is in the text part of the box, away from the arrow that would drop
    // the list down.
    click_window_at(combo->mapTo(top(), QPoint(10, combo->height() / 2)));
    for (QChar c : QStringLiteral("De"))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    EXPECT_EQ(qobject_cast<QComboBox*>(combo)->currentText(), "De") << "nothing is completed";
    insert();
    // QFont::family gives the name asked for, not the font found for it, so an incomplete name
    // shows here unchanged.
    EXPECT_EQ(panel().drawing_font().family(), "De");
}

TEST_F(InsertText, AnEmptyTextDrawsNothingButSetsTheFont) {
    set(unit::编辑框_文字, "");
    set(unit::编辑框_大小字体, "-12");
    insert();
    EXPECT_TRUE(ink_box(panel().screen()).isEmpty());
    // The sign is not simply dropped: 12 points would give 16 pixels, not 12.
    EXPECT_EQ(panel().drawing_font().pixelSize(), 12) << "the default height";
}

TEST_F(InsertText, LineBreaksStartLinesBelowAtTheSameX) {
    struct Case {
        const char* text;
        int lines_down;  // where the second H starts, in lines of h + 2
    };
    // The counts fit one rule: a break character takes a directly following \n with it. So \r\n
    // and \n\n are one break each, while \r\r and \n\r are two.
    for (Case c : {Case{"H\r\nH", 1}, Case{"H\n\nH", 1}, Case{"H\rH", 1}, Case{"H\r\rH", 2},
                   Case{"H\n\rH", 2}}) {
        panel().clear(panel().screen().rect());
        set(unit::编辑框_x, "100");
        set(unit::编辑框_y, "50");
        set(unit::编辑框_文字, QString::fromLatin1(c.text));
        insert();
        int step = line_height() + 2;
        // The screen is split one step below the starting y, so the first box can hold only the
        // first line and the second box whatever comes lower.
        QRect first = ink_box(panel().screen(), QRect(0, 0, 629, 50 + step));
        QRect second = ink_box(panel().screen(), QRect(0, 50 + step, 629, 594 - 50 - step));
        ASSERT_FALSE(second.isEmpty()) << c.text;
        EXPECT_EQ(second.left(), first.left()) << c.text;
        EXPECT_EQ(second.top() - first.top(), c.lines_down * step) << c.text;
    }
}

TEST_F(InsertText, ATextBeginningWithALineBreakStartsOneLineLower) {
    set(unit::编辑框_x, "10");
    set(unit::编辑框_y, "10");
    set(unit::编辑框_文字, "H");
    insert();
    QRect one = ink_box(panel().screen());
    panel().clear(panel().screen().rect());
    set(unit::编辑框_文字, "\nH");
    insert();
    // The ink moves straight down by one step, so a leading break leaves x alone.
    EXPECT_EQ(ink_box(panel().screen()), one.translated(0, line_height() + 2));
}

// A tab is one glyph wide, a space's, not widened to the next tab stop.
TEST_F(InsertText, ATabIsDrawnAsOneGlyphNotATabStop) {
    set(unit::编辑框_x, "10");
    set(unit::编辑框_文字, "    H");
    insert();
    QRect spaces = ink_box(panel().screen());
    panel().clear(panel().screen().rect());
    set(unit::编辑框_文字, "\t\t\t\tH");
    insert();
    EXPECT_EQ(ink_box(panel().screen()), spaces);
    EXPECT_LT(spaces.left(), 10 + 80) << "short of the first tab stop";
}

// A pixel size no font engine draws falls back to the default GUI font; a drawable one does not.
TEST_F(InsertText, ASizePastWhatTheFontEngineDrawsUsesTheDefaultGuiFont) {
    set(unit::编辑框_文字, QStringLiteral("插入"));
    set(unit::编辑框_大小字体, "9");  // 12 pixels: the default GUI font's height
    insert();
    QImage default_font = panel().screen();
    QFont made = panel().drawing_font();
    // 65536 pixels and more, and the size that gives height 1.
    for (const char* size : {"49152", "1610612735", "1610612736"}) {
        panel().clear(panel().screen().rect());
        set(unit::编辑框_大小字体, size);
        insert();
        // 1610612736 * 96 / 72 is 2147483648, one more than a 32-bit int holds. It ends up as
        // height 1, which can be drawn, so the default font is not used.
        if (std::string_view(size) == "1610612736") {
            EXPECT_EQ(panel().drawing_font().pixelSize(), 1) << "a cell one pixel high is drawn";
            continue;
        }
        EXPECT_EQ(panel().drawing_font(), made) << size;
        EXPECT_EQ(panel().screen(), default_font) << size;
    }
    set(unit::编辑框_大小字体, "49151");
    insert();
    // 49151 * 96 / 72 is 65534.67, rounded to 65535, the last height drawn as asked; 49152 gives
    // 65536 and falls back.
    EXPECT_EQ(panel().drawing_font().pixelSize(), 65535);
}

// Built once with -fsanitize=undefined, this shows no overflow of the line step.
TEST_F(InsertText, LinesBelowAYNearTheLimitAreNotDrawnAndDoNotOverflow) {
    for (const char* y : {"2147483647", "2147483000", "-2147483648"}) {
        panel().clear(panel().screen().rect());
        set(unit::编辑框_y, y);
        set(unit::编辑框_文字, "H\nH\r\rH\n");
        // The text moves down four times, while a y of 2147483647 leaves no room for even one
        // step.
        insert();
        EXPECT_TRUE(ink_box(panel().screen()).isEmpty()) << y;
    }
    set(unit::编辑框_y, "-40");
    set(unit::编辑框_文字, "H\nH");
    // A first line above the panel must not end the drawing, as the next one may reach into view.
    insert();
    EXPECT_FALSE(ink_box(panel().screen()).isEmpty()) << "the second line shows";
}

}  // namespace
