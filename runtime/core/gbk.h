#pragma once
// Conversion between the runtime's GBK texts and Qt's UTF-16, used only where
// a text meets a widget, a font or a file name.
#include <QString>
#include <string>
#include <string_view>

namespace rt {

// Bytes that are no GBK character become U+FFFD.
QString from_gbk(std::string_view gbk);

// Encodes as GB18030, of which GBK is a subset, so nothing the user types is lost.
std::string to_gbk(const QString& text);

// The longest start of a GB18030 text of at most limit bytes that splits no character.
std::string whole_characters(const std::string& text, std::size_t limit);

}  // namespace rt
