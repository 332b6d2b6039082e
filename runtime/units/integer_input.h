#pragma once
// Input mode 7 of an edit box: only digits, "-" and control characters can be
// typed, and the text is rewritten as a clamped 32-bit decimal when the box
// loses the keyboard focus.
#include <QString>

namespace rt {

bool integer_input_accepts(QChar c);

// The text the box shows after losing the focus; 0 becomes the empty text.
QString integer_rewrite(const QString& text);

}  // namespace rt
