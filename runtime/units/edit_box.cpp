/*
 * Wraps a QLineEdit, converting between GBK and Qt text, and reports text changes as one event. In
 * input mode 7 it also filters what is typed or committed by an input method through
 * integer_input_accepts, and on focus loss rewrites the text through integer_rewrite. Both paths
 * change the field itself, so their changes raise the event through textChanged.
 */
#include "edit_box.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include "core/gbk.h"
#include "integer_input.h"
#include "unit_type.h"

namespace rt {

constexpr int32_t integer_mode = 7;

EditBox::EditBox(const LayoutUnit& layout) : Unit(layout), edit_(new QLineEdit) {
    QObject::connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (!writing_)
            raise(event::edit_changed);
    });
    watch(edit_);
}

std::string EditBox::content() const { return to_gbk(edit_->text()); }

void EditBox::set_content(const std::string& gbk) {
    // textChanged is silent when the text stays the same, so the signal is muted during the write
    // and the event raised by hand afterwards, once in either case.
    writing_ = true;
    edit_->setText(from_gbk(gbk));
    writing_ = false;
    raise(event::edit_changed);
}

bool EditBox::eventFilter(QObject* watched, QEvent* event) {
    Unit::eventFilter(watched, event);
    if (input_mode_ != integer_mode)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: return filter_typed(static_cast<QKeyEvent*>(event)->text());
    case QEvent::InputMethod:
        return filter_typed(static_cast<QInputMethodEvent*>(event)->commitString());
    case QEvent::FocusOut:
        // The field's own context menu leaves the focus with the field.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            rewrite_integer();
        return false;
    default: return false;
    }
}

// Drops the typed characters that integer input does not take; true when the event is swallowed.
bool EditBox::filter_typed(const QString& typed) {
    // With "1a2" committed, "12" is inserted and the original event swallowed; with "a", nothing
    // is inserted. Keys without text, such as the arrows, leave both strings empty and pass
    // through.
    QString kept;
    for (QChar c : typed)
        if (integer_input_accepts(c))
            kept += c;
    if (kept == typed)
        return false;
    if (!kept.isEmpty())
        edit_->insert(kept);
    return true;
}

void EditBox::rewrite_integer() {
    QString rewritten = integer_rewrite(edit_->text());
    if (rewritten == edit_->text())
        return;
    // setText moves the caret to the end, so the old position is read first and then capped: "
    // 0012" with the caret at 5 becomes "12" with the caret at 2.
    int caret = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
    edit_->setText(rewritten);
    edit_->setCursorPosition(std::min<int>(caret, rewritten.size()));
}

namespace {

const PropertyRow edit_box_rows[] = {
    {prop::edit_content, "content", ValueKind::text,
     [](Unit& u) -> Value { return as<EditBox>(u).content(); },
     [](Unit& u, SubIndex, Value v) { as<EditBox>(u).set_content(std::get<std::string>(v)); }},
    {prop::edit_input_mode, "input mode", ValueKind::integer,
     [](Unit& u) -> Value { return as<EditBox>(u).input_mode(); },
     [](Unit& u, SubIndex, Value v) { as<EditBox>(u).set_input_mode(std::get<int32_t>(v)); },
     [](const Value& v) { return one_of(v, 0, integer_mode); }},
};

const EventIndex edit_box_events[] = {event::edit_changed};

}  // namespace

extern const UnitType edit_box_type{type_id::edit_box, "编辑框",        "EditBox",
                                    edit_box_rows,     edit_box_events, create_unit<EditBox>};

}  // namespace rt
