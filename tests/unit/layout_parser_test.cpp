/*
 * Checks that layout text is read into a WindowLayout of units with settings and bindings, or ends
 * in a LayoutError with a reason and a line. The program's own layout is compared with known
 * values, then a small hand-written one covers the syntax. That second text is also the base of
 * the damage cases, which spoil one spot at a time and expect a given line number, so adding or
 * removing lines in it moves those numbers.
 */
#include <gtest/gtest.h>

#include "app/layout_schema.h"
#include "core/gbk.h"
#include "handlers.h"
#include "ids.h"
#include "layout/layout_parser.h"
#include "program_image.h"

namespace {

std::variant<rt::WindowLayout, rt::LayoutError> parse(std::string_view text) {
    // Handler names are checked against the program's own table, so a sample must use names from
    // it, such as on_y_changed.
    return rt::parse_layout(text, rt::RuntimeLayoutSchema(form::handler_table()));
}

// The result refers into the layout, which must outlive it. A missing name throws, which fails the
// test.
const rt::LayoutUnit& unit_named(const rt::WindowLayout& layout, const QString& name) {
    for (const rt::LayoutUnit& u : layout.units)
        if (rt::from_gbk(u.name) == name)
            return u;
    throw std::runtime_error("no such unit");
}

const rt::Value& setting(const rt::LayoutUnit& u, rt::PropertyIndex index) {
    for (const rt::LayoutSetting& s : u.settings)
        if (s.index == index)
            return s.value;
    throw std::runtime_error("no such setting");
}

TEST(WindowLayout, TheProgramsLayoutReads) {
    auto parsed = parse(form::program_image().layout_text);
    // The message is evaluated only when the assertion fails; on success, asking for the
    // LayoutError would throw.
    ASSERT_TRUE(std::holds_alternative<rt::WindowLayout>(parsed))
        << std::get<rt::LayoutError>(parsed).reason;
    const auto& layout = std::get<rt::WindowLayout>(parsed);
    EXPECT_EQ(layout.window, form::窗口);
    ASSERT_EQ(layout.units.size(), 15u);
    using namespace form::unit;
    const rt::UnitId ids[] = {窗口本身, 标签1,       按钮4,       按钮1,           编辑框_y,
                              编辑框_x, 组合框_字体, 编辑框_文字, 编辑框_大小字体, 状态条1,
                              画板1,    按钮3,       按钮2,       通用对话框1,     标签2};
    for (std::size_t i = 0; i < layout.units.size(); ++i)
        EXPECT_EQ(layout.units[i].id, ids[i]) << i;

    const rt::LayoutUnit& button = unit_named(layout, QStringLiteral("按钮1"));
    EXPECT_EQ(button.parent, 画板1);
    EXPECT_EQ(QRect(button.left, button.top, button.width, button.height),
              QRect(192, 248, 197, 63));
    EXPECT_TRUE(button.visible && button.tab_stop);
    EXPECT_FALSE(unit_named(layout, QStringLiteral("通用对话框1")).visible);

    const std::string& fields = std::get<std::string>(
        setting(unit_named(layout, QStringLiteral("标签2")), rt::prop::label_caption));
    // In GBK a Chinese character or full-width mark takes two bytes: 42 up to the end of the
    // second group of line breaks, 10 for the third label, 14 spaces and 10 for the last label
    // make 76.
    EXPECT_EQ(fields.size(), 76u);
    EXPECT_EQ(fields, rt::to_gbk(QStringLiteral("文字；\r\n\r\n\r\nx位置;") + QString(12, u' ') +
                                 QStringLiteral("y位置;\r\n\r\n\r\n字体型号；") +
                                 QString(14, u' ') + QStringLiteral("字体大小；")));
    QString about = rt::from_gbk(std::get<std::string>(
        setting(unit_named(layout, QStringLiteral("标签1")), rt::prop::label_caption)));
    QStringList lines = about.split(QStringLiteral("\r\n"));
    // Splitting leaves an empty twelfth part after the last break.
    ASSERT_EQ(lines.size(), 12) << "eleven lines, each ending with a line break";
    EXPECT_EQ(lines[4], QStringLiteral("作者：墨柚软件开发工作室"));
    EXPECT_EQ(lines[6], QStringLiteral("我们业务;软件开发；脚本开发；模拟器脚本开发"));
    EXPECT_EQ(lines[8], QStringLiteral("我们官网；（暂无）"));
    EXPECT_EQ(lines[10], QStringLiteral("我们联系方式qq（暂无）"));

    // Handlers are gathered unit by unit, so the expected list fixes the order of units and of
    // their bindings.
    std::vector<std::string> bound;
    for (const rt::LayoutUnit& u : layout.units)
        for (const rt::LayoutBinding& b : u.bindings)
            bound.push_back(b.handler);
    EXPECT_EQ(bound, (std::vector<std::string>{"on_window_created", "on_clear_clicked",
                                               "on_import_clicked", "on_y_changed",
                                               "on_canvas_left_down", "on_canvas_key_down",
                                               "on_insert_text_clicked", "on_save_clicked"}));
}

constexpr std::string_view good = R"(window 0x52010001
unit 0x06010000 窗口
    place = 50, 50, 942, 648
    flags = visible
    8 = "标题 # not a comment"   # title
end
unit 0x16010005 编辑框 编辑框_a
    place = 1, 2, 3, 4
    flags = visible, tab stop
    8 = "a\r\n"
        "b\"c\\"
    18 = 7
    on 0 = on_y_changed
end
)";

TEST(LayoutParser, ReadsValuesEscapesAndContinuations) {
    auto parsed = parse(good);
    ASSERT_TRUE(std::holds_alternative<rt::WindowLayout>(parsed))
        << std::get<rt::LayoutError>(parsed).reason;
    const auto& layout = std::get<rt::WindowLayout>(parsed);
    EXPECT_EQ(rt::from_gbk(std::get<std::string>(layout.units[0].settings[0].value)),
              QStringLiteral("标题 # not a comment"));
    // Two quoted lines in a row make one text, joined with nothing between.
    EXPECT_EQ(std::get<std::string>(layout.units[1].settings[0].value), "a\r\nb\"c\\");
    EXPECT_EQ(std::get<int32_t>(layout.units[1].settings[1].value), 7);
}

// One replacement in the good text and the line its error must name; 0 is expected for an unknown
// parent and a missing end.
struct Damage {
    const char* what;
    std::string_view from, to;
    int line;
};

TEST(LayoutParser, DamagedDataNamesTheLine) {
    const Damage cases[] = {
        {"unknown type", "编辑框 编辑框_a", "文本框 编辑框_a", 7},
        {"unknown property", "18 = 7", "99 = 7", 12},
        {"bad value", "18 = 7", "18 = 5", 12},
        {"wrong kind of value", "18 = 7", "18 = \"7\"", 12},
        {"unknown handler", "on_y_changed", "on_nothing", 13},
        {"unknown event", "on 0 =", "on 5 =", 13},
        {"short place", "1, 2, 3, 4", "1, 2, 3", 8},
        {"unknown flag", "visible, tab stop", "visible, tabstop", 9},
        {"not a number", "place = 1, 2", "place = x, 2", 8},
        {"unterminated text", "\"a\\r\\n\"", "\"a\\r\\n", 10},
        {"unknown escape", "a\\r\\n", "a\\t", 10},
        {"repeated id", "0x16010005", "0x06010000", 7},
        {"unknown parent", "    flags = visible, tab stop",
         "    parent = 0x1234\n    flags = visible, tab stop", 0},
        {"repeated setting", "    18 = 7", "    18 = 7\n    18 = 0", 13},
        {"repeated setting, written otherwise", "    18 = 7", "    18 = 7\n    0x12 = 0", 13},
        {"first unit not a window", "0x06010000 窗口", "0x06010000 编辑框", 2},
        {"second window", "0x16010005 编辑框 编辑框_a", "0x16010005 窗口 编辑框_a", 7},
        {"no end", "on_y_changed\nend\n", "on_y_changed\n", 0},
        {"stray continuation", "    18 = 7", "    18 = 7\n    \"x\"", 13},
        {"window without window line", "window 0x52010001\n", "", 1},
        {"out of range", "place = 1, 2", "place = 4294967296, 2", 8},
    };
    for (const Damage& d : cases) {
        std::string text(good);
        std::size_t at = text.find(d.from);
        // If the good text is edited without its cases, the test stops here, before replace throws
        // on a position past the end.
        ASSERT_NE(at, std::string::npos) << d.what;
        text.replace(at, d.from.size(), d.to);
        auto parsed = parse(text);
        ASSERT_TRUE(std::holds_alternative<rt::LayoutError>(parsed)) << d.what;
        EXPECT_EQ(std::get<rt::LayoutError>(parsed).line, d.line)
            << d.what << ": " << std::get<rt::LayoutError>(parsed).reason;
    }
}

}  // namespace
