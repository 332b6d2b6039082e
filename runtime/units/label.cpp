/*
 * Draws a static caption by hand: the label keeps the text and the wrap setting, and its view
 * reads both afresh at each paint. The setters therefore only store the value and schedule an
 * update. Painting splits the caption into paragraphs and lays each out line by line.
 */
#include "label.h"

#include <QPainter>
#include <QTextLayout>

#include "colors.h"
#include "core/gbk.h"
#include "unit_type.h"

namespace rt {

class Label::View : public QWidget {
public:
    explicit View(Label& label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), to_qcolor(button_face_colour));
        painter.setPen(Qt::black);
        // Lines follow each other at the character height, as the layout's captions
        // expect of the default GUI font.
        int step = font().pixelSize() > 0 ? font().pixelSize() : QFontMetrics(font()).height();
        // Runs on across paragraphs: with a step of 12, a two-line paragraph takes 0 and 12, and
        // the next one starts at 24.
        int y = 0;
        // Only the pair "\r\n" starts a new paragraph; a lone "\n" stays inside one.
        for (const QString& paragraph : from_gbk(label_.caption()).split(QStringLiteral("\r\n"))) {
            QTextLayout layout(paragraph, font());
            QTextOption option;
            option.setWrapMode(label_.word_wrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // The width settles where this line breaks, so it must be set before the next
                // createLine asks for the rest.
                line.setLineWidth(width());
                line.setPosition(QPointF(0, y));
                y += step;
            }
            layout.endLayout();
            layout.draw(&painter, QPointF(0, 0));
        }
    }

private:
    Label& label_;
};

// The view must exist before set_caption runs, which schedules its update.
Label::Label(const LayoutUnit& layout) : Unit(layout), view_(new View(*this)) {
    set_caption(to_gbk(QStringLiteral("标签")));
}

QWidget* Label::widget() const { return view_; }

void Label::set_caption(const std::string& gbk) {
    caption_ = gbk;
    view_->update();
}

void Label::set_word_wrap(bool on) {
    word_wrap_ = on;
    view_->update();
}

namespace {

const PropertyRow label_rows[] = {
    {prop::label_caption, "caption", ValueKind::text,
     [](Unit& u) -> Value { return as<Label>(u).caption(); },
     [](Unit& u, SubIndex, Value v) { as<Label>(u).set_caption(std::get<std::string>(v)); }},
    {prop::label_word_wrap, "word wrap", ValueKind::integer,
     [](Unit& u) -> Value { return as<Label>(u).word_wrap() ? 1 : 0; },
     [](Unit& u, SubIndex, Value v) { as<Label>(u).set_word_wrap(std::get<int32_t>(v) != 0); },
     logical},
};

}  // namespace

extern const UnitType label_type{type_id::label, "标签", "Label",
                                 label_rows,     {},     create_unit<Label>};

}  // namespace rt
