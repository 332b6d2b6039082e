// Under the fonts of tests/fixtures/make_test_fonts.py alone.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>

#include "form_window.h"
#include "panel_ink.h"

using namespace form;

namespace {

const QString long_family = QStringLiteral("Form Test Family With A Name Past 31 Bytes");
// Its first 31 bytes.
const QString long_family_cut = QStringLiteral("Form Test Family With A Name Pa");

class FontList : public FormWindow {
protected:
    static QComboBox* combo() { return qobject_cast<QComboBox*>(widget(unit::组合框_字体)); }
    static void insert_in(const QString& face) {
        combo()->setEditText(face);
        edit(unit::编辑框_文字)->setText("Hg");
        panel().clear(panel().screen().rect());
        click_unit(unit::按钮3);
    }
};

// Each family once, by the name its own font gives it: a font that fontconfig lists as
// "Form Test, Form Test Narrow" is Form Test Narrow; a Chinese name is taken where there is one.
TEST_F(FontList, HoldsEachInstalledFamilyOnceByItsOwnNameWithNothingChosen) {
    QStringList listed;
    for (int i = 0; i < combo()->count(); ++i) {
        listed << combo()->itemText(i);
        EXPECT_EQ(combo()->itemData(i).toInt(), i + 1) << "the position in the font list";
    }
    listed.sort();
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Form Test"), long_family_cut,
                           QStringLiteral("Form Test Narrow"), QStringLiteral("表单测试宋体")}));
    EXPECT_EQ(combo()->currentIndex(), -1);
    EXPECT_EQ(combo()->currentText(), QString());
}

TEST_F(FontList, AFamilyPickedByItsCutNameDrawsInThatFamily) {
    combo()->setCurrentIndex(combo()->findText(long_family_cut));
    ASSERT_EQ(combo()->currentText(), long_family_cut);
    insert_in(long_family_cut);
    EXPECT_EQ(QFontInfo(panel().drawing_font()).family(), long_family);
    QImage picked = panel().screen();
    insert_in(long_family);
    EXPECT_EQ(panel().screen(), picked) << "the same as the whole name draws";
}

TEST_F(FontList, EveryListedFamilyDrawsInItsOwnFont) {
    std::vector<QImage> drawn;
    for (const QString& face : {QStringLiteral("Form Test"), QStringLiteral("Form Test Narrow"),
                                QStringLiteral("表单测试宋体")}) {
        insert_in(face);
        drawn.push_back(panel().screen());
        EXPECT_FALSE(ink_box(drawn.back()).isEmpty()) << face.toStdString();
    }
    EXPECT_NE(drawn[0], drawn[1]) << "Form Test Narrow is not Form Test";
    EXPECT_NE(drawn[0], drawn[2]) << "nor is 表单测试宋体";
}

TEST_F(FontList, TheDroppedDownListIsAsWideAsItsLongestNameAndTheBoxStays71Wide) {
    combo()->showPopup();
    QAbstractItemView* view = combo()->view();
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(combo()->width(), 71);
    for (int i = 0; i < combo()->count(); ++i)  // an item narrower than its size hint is elided
        EXPECT_LE(view->sizeHintForIndex(combo()->model()->index(i, 0)).width(),
                  view->viewport()->width())
            << combo()->itemText(i).toStdString();
    combo()->hidePopup();
}

}  // namespace
