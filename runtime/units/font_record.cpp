#include "font_record.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/font_families.h"
#include "core/gbk.h"
#include "core/number_text.h"

namespace rt {
namespace {

constexpr std::string_view song_ti = "\xCB\xCE\xCC\xE5";  // 宋体 in GBK

FontRecord make_default_gui_font() {
    FontRecord f{};
    f.height = -12;
    f.weight = 400;
    f.char_set = 134;  // GB2312
    std::memcpy(f.face_name, song_ti.data(), song_ti.size());
    return f;
}

// Chinese faces of another desktop that documents commonly name; where none is
// installed, an installed Chinese family stands in so that metrics and glyphs
// come from one font, the program's choice first.
bool is_common_chinese_face(const QString& family) {
    static const QStringList faces = {
        QStringLiteral("宋体"),     QStringLiteral("新宋体"), QStringLiteral("黑体"),
        QStringLiteral("楷体"),     QStringLiteral("仿宋"),   QStringLiteral("SimSun"),
        QStringLiteral("NSimSun"),  QStringLiteral("SimHei"), QStringLiteral("KaiTi"),
        QStringLiteral("FangSong"),
    };
    return faces.contains(family, Qt::CaseInsensitive);
}

QString& stand_in_family() {
    static QString family;
    return family;
}

QString installed_family(const QString& family) {
    if (!is_common_chinese_face(family) || QFontDatabase::hasFamily(family))
        return family;
    if (!stand_in_family().isEmpty() && QFontDatabase::hasFamily(stand_in_family()))
        return stand_in_family();
    QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    return chinese.isEmpty() ? family : chinese.first();
}

// The font list shows a family name of more than 31 bytes cut; the cut name stands
// for the family it came from.
QString family_of_face(std::string_view gbk) {
    QString listed = family_listed_as(gbk);
    return listed.isEmpty() ? installed_family(from_gbk(gbk)) : listed;
}

constexpr int largest_drawn_pixel_size = 0xFFFF;  // Qt's font engines draw boxes above it

}  // namespace

const FontRecord& default_gui_font() {
    static const FontRecord font = make_default_gui_font();
    return font;
}

void set_font_size(FontRecord& font, int32_t points, int32_t pixels_per_inch) {
    font.height = -MulDiv(std::max(points, 0), pixels_per_inch, 72);
}

void set_font_face(FontRecord& font, std::string_view gbk) {
    if (gbk.empty() || gbk.size() >= sizeof font.face_name)
        gbk = song_ti;
    std::memset(font.face_name, 0, sizeof font.face_name);
    std::memcpy(font.face_name, gbk.data(), gbk.size());
}

int32_t screen_pixels_per_inch() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int32_t>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

void set_stand_in_family(const QString& family) { stand_in_family() = family; }

QFont to_qfont(const FontRecord& record) {
    QFont font(family_of_face(std::string_view(record.face_name, strnlen(record.face_name, 32))));
    int32_t height = record.height == 0 ? default_gui_font().height : record.height;
    if (height < 0) {
        font.setPixelSize(std::max(1, -height));
    } else {
        // A cell height: scale the character height so that ascent and descent fill it.
        constexpr int probe = 100;
        font.setPixelSize(probe);
        QFontMetricsF metrics(font);
        double cell = metrics.ascent() + metrics.descent();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(height * probe / cell))));
    }
    if (record.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(record.weight, 1, 1000)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strike_out != 0);
    return font;
}

QFont make_drawing_font(const FontRecord& record) {
    QFont font = to_qfont(record);
    return font.pixelSize() <= largest_drawn_pixel_size ? font : to_qfont(default_gui_font());
}

}  // namespace rt
