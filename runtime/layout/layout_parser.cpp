/*
 * Turns layout text into a WindowLayout, or into the first error found. parse_layout runs a
 * Parser, whose run method cuts the text into lines; line then chooses by whether a unit is open:
 * window and unit lines outside, settings, bindings and end inside. Types, events, handlers and
 * values are checked against the schema as they are read, but parents only after the last line,
 * since a unit may name a parent listed further down. A Failure thrown at any depth unwinds to
 * parse_layout, which adds the line number.
 */
#include "layout_parser.h"

#include <QString>
#include <charconv>
#include <set>

#include "core/gbk.h"

namespace rt {
namespace {

struct Failure {
    std::string reason;
};

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word.
std::string_view take_word(std::string_view& s) {
    s = trim(s);
    // With one word left, or none, the search gives npos and s becomes empty; callers see a
    // missing word as an empty one.
    std::size_t end = s.find_first_of(" \t");
    std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view() : trim(s.substr(end));
    return word;
}

// Decimal with an optional minus, or 0x hex; 32 bits, hex read as unsigned.
int64_t parse_integer(std::string_view s) {
    bool negative = !s.empty() && s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    uint64_t v = 0;
    // v is unsigned, so from_chars takes no sign of its own and "--5" fails; the check of end
    // refuses trailing characters, as in "12a".
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw Failure{"not an integer: " + std::string(s)};
    // The magnitude may reach 0x80000000 after a minus, which gives -2147483648, and 0xFFFFFFFF
    // without one.
    if (negative ? v > 0x80000000u : v > 0xFFFFFFFFu)
        throw Failure{"integer out of range"};
    if (negative)
        return -static_cast<int64_t>(v);
    // Hex is a bit pattern: 0xFFFFFFFF becomes -1, while decimal 4294967295 stays positive and is
    // then refused by parse_int32.
    return base == 16 ? static_cast<int32_t>(static_cast<uint32_t>(v)) : static_cast<int64_t>(v);
}

int32_t parse_int32(std::string_view s) {
    int64_t v = parse_integer(trim(s));
    if (v > INT32_MAX || v < INT32_MIN)
        throw Failure{"integer out of range"};
    return static_cast<int32_t>(v);
}

// Ids pass through the signed range, so one above 2147483647 has to be written in hex: 0x80000001
// is accepted, 2147483649 is not.
uint32_t parse_id(std::string_view s) { return static_cast<uint32_t>(parse_int32(s)); }

// A quoted string with the escapes \r \n \" \\; the rest of the line must be empty or a comment.
std::string parse_quoted(std::string_view s) {
    s = trim(s);
    if (s.empty() || s.front() != '"')
        throw Failure{"expected a quoted text"};
    std::string out;
    std::size_t i = 1;
    for (; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // A backslash at the very end leaves i at s.size(), which the check after the loop reports
        // as an unterminated text.
        if (++i == s.size())
            break;
        switch (s[i]) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: throw Failure{"unknown escape"};
        }
    }
    if (i >= s.size())
        throw Failure{"unterminated text"};
    std::string_view rest = trim(s.substr(i + 1));
    if (!rest.empty() && rest.front() != '#')
        throw Failure{"unexpected text after the value"};
    return out;
}

std::string_view strip_comment(std::string_view line) {
    // A '#' outside quotes starts a comment.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Skips the escaped character, so that \" inside quotes does not count as the closing
        // quote.
        if (line[i] == '\\' && quoted)
            ++i;
        else if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == '#' && !quoted)
            return trim(line.substr(0, i));
    }
    return trim(line);
}

std::string gbk_of(const std::string& utf8) {
    return to_gbk(QString::fromUtf8(utf8.data(), utf8.size()));
}

class Parser {
public:
    explicit Parser(const LayoutSchema& schema) : schema_(schema) {}

    WindowLayout run(std::string_view text) {
        std::size_t start = 0;
        // The <= lets a text that ends in a newline give one last empty line, which line ignores;
        // start cannot pass text.size().
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            std::string_view raw = text.substr(
                start, end == std::string_view::npos ? std::string_view::npos : end - start);
            ++line_;
            line(raw);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        line_ = 0;
        if (unit_)
            throw Failure{"unit without end"};
        if (layout_.window == 0)
            throw Failure{"no window line"};
        if (layout_.units.empty())
            throw Failure{"no units"};
        check_parents();
        // Moves the result out, so a Parser is good for one run.
        return std::move(layout_);
    }

    int line_number() const { return line_; }

private:
    void line(std::string_view raw) {
        std::string_view full = trim(raw);
        if (full.empty() || full.front() == '#')
            return;
        // Tested before last_text_ is cleared, because a continuation needs it. Blank and comment
        // lines have returned already, so they may stand between a text and its continuation,
        // while another kind of line ends the text.
        if (full.front() == '"') {
            continue_text(full);
            return;
        }
        last_text_ = nullptr;
        std::string_view rest = strip_comment(full);
        std::string_view word = take_word(rest);
        if (!unit_) {
            if (word == "window")
                window(rest);
            else if (word == "unit")
                begin_unit(rest);
            else
                throw Failure{"expected window or unit"};
            return;
        }
        // An end with more words after it falls through to setting, which refuses it.
        if (word == "end" && rest.empty())
            end_unit();
        else if (word == "on")
            binding(rest);
        else
            setting(word, rest, full);
    }

    void window(std::string_view rest) {
        if (layout_.window != 0 || !layout_.units.empty())
            throw Failure{"window line out of place"};
        layout_.window = parse_id(rest);
        if (layout_.window == 0)
            throw Failure{"window id 0"};
    }

    void begin_unit(std::string_view rest) {
        if (layout_.window == 0)
            throw Failure{"unit before the window line"};
        LayoutUnit u;
        u.position = static_cast<int>(layout_.units.size());
        u.id = parse_id(take_word(rest));
        std::string_view type = take_word(rest);
        auto type_id = schema_.type_named(type);
        if (!type_id)
            throw Failure{"unknown unit type: " + std::string(type)};
        u.type = *type_id;
        std::string_view name = take_word(rest);
        if (!rest.empty())
            throw Failure{"unexpected words after the unit's name"};
        // The two checks below compare truth values: the first unit must have the window type and
        // no name, and later units must have another type and a name.
        bool is_window = u.position == 0;
        if (is_window != schema_.is_window_type(u.type))
            throw Failure{is_window ? "the first unit is not a window" : "a second window"};
        if (is_window != name.empty())
            throw Failure{is_window ? "the window has no name" : "unit without a name"};
        // 0 cannot be a unit's id because a parent of 0 means the window.
        if (u.id == 0 || !ids_.insert(u.id).second)
            throw Failure{"unit id 0 or repeated"};
        if (!name.empty() && !names_.insert(std::string(name)).second)
            throw Failure{"unit name repeated"};
        u.name = gbk_of(std::string(name));
        layout_.units.push_back(std::move(u));
        // This pointer into the vector would dangle after another push_back, but begin_unit runs
        // only while unit_ is null, so end_unit has cleared it before the vector grows.
        unit_ = &layout_.units.back();
        seen_.clear();
    }

    void end_unit() {
        if (!seen_.count("place"))
            throw Failure{"unit without place"};
        unit_ = nullptr;
    }

    // Settings and bindings of the open unit share seen_. Binding keys carry the prefix "on ", so
    // event 3 ("on 3") and property 3 ("3") do not collide.
    void once(const std::string& key) {
        if (!seen_.insert(key).second)
            throw Failure{"repeated: " + key};
    }

    void binding(std::string_view rest) {
        std::size_t eq = rest.find('=');
        if (eq == std::string_view::npos)
            throw Failure{"expected on <event> = <handler>"};
        // The number is parsed before it becomes a key, so "on 0x10" and "on 16" count as the same
        // event.
        EventIndex event = parse_int32(rest.substr(0, eq));
        std::string handler(trim(rest.substr(eq + 1)));
        once("on " + std::to_string(event));
        if (!schema_.has_event(unit_->type, event))
            throw Failure{"no such event: " + std::to_string(event)};
        if (!schema_.has_handler(handler))
            throw Failure{"unknown handler: " + handler};
        unit_->bindings.push_back({event, handler});
    }

    void setting(std::string_view word, std::string_view rest, std::string_view full) {
        std::string key(word);
        // "tab order" is the one key of two words: "tab order = 3" arrives as "tab" and "order =
        // 3", and leaves "= 3" after this step.
        if (key == "tab")
            key.append(" ").append(take_word(rest));
        // The = must stand apart from the key: "5=1" is taken as a single word and leaves rest
        // empty.
        if (rest.empty() || rest.front() != '=')
            throw Failure{"expected <key> = <value>"};
        rest = trim(rest.substr(1));
        // A property is the same however its number is written.
        const bool is_property =
            key != "place" && key != "parent" && key != "flags" && key != "tab order";
        const PropertyIndex index = is_property ? parse_int32(word) : 0;
        once(is_property ? std::to_string(index) : key);
        if (key == "place")
            place(rest);
        else if (key == "parent")
            unit_->parent = parse_id(rest);
        else if (key == "flags")
            flags(rest);
        else if (key == "tab order")
            unit_->tab_order = parse_int32(rest);
        else
            property(index, full);
    }

    void place(std::string_view rest) {
        int32_t* fields[] = {&unit_->left, &unit_->top, &unit_->width, &unit_->height};
        for (int i = 0; i < 4; ++i) {
            std::size_t comma = rest.find(',');
            // The first three numbers must be followed by a comma and the fourth must not, so "10,
            // 20, 300" fails at i = 2 and a fifth number fails at i = 3.
            if ((i < 3) == (comma == std::string_view::npos))
                throw Failure{"place takes left, top, width, height"};
            *fields[i] = parse_int32(rest.substr(0, comma));
            rest = i < 3 ? rest.substr(comma + 1) : std::string_view();
        }
    }

    void flags(std::string_view rest) {
        // "none" counts only when it stands alone; within a list it is an unknown flag.
        if (rest == "none")
            return;
        while (!rest.empty()) {
            std::size_t comma = rest.find(',');
            std::string_view flag = trim(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (flag == "visible")
                unit_->visible = true;
            else if (flag == "disabled")
                unit_->disabled = true;
            else if (flag == "tab stop")
                unit_->tab_stop = true;
            else
                throw Failure{"unknown flag: " + std::string(flag)};
        }
    }

    // full is the whole line, so that a text value keeps a '#' inside its quotes.
    void property(PropertyIndex index, std::string_view full) {
        // The first = of the line is the one after the property number, since setting has already
        // parsed that number as an integer; a later = belongs to the value.
        std::string_view value = trim(full.substr(full.find('=') + 1));
        Value v;
        if (!value.empty() && value.front() == '"') {
            v = gbk_of(parse_quoted(value));
        } else if (value.starts_with("resource")) {
            // Skips the eight letters of "resource"; parse_quoted trims the gap before the path.
            std::string path = parse_quoted(value.substr(8));
            auto bytes = schema_.resource(path);
            if (!bytes)
                throw Failure{"no such resource: " + path};
            v = std::move(*bytes);
        } else {
            v = parse_int32(strip_comment(value));
        }
        // Runs after conversion, so the schema judges the value in the form that is stored, with
        // text already in GBK.
        if (auto why = schema_.check_setting(unit_->type, index, v))
            throw Failure{*why};
        unit_->settings.push_back({index, std::move(v)});
        // Points into settings, which the next push_back may move; line clears the pointer before
        // it handles another setting.
        if (kind_of(unit_->settings.back().value) == ValueKind::text)
            last_text_ = &unit_->settings.back();
    }

    // A line that is only a quoted text continues the text value above it.
    void continue_text(std::string_view full) {
        if (!last_text_)
            throw Failure{"a text line that continues no text"};
        std::string& text = std::get<std::string>(last_text_->value);
        text += gbk_of(parse_quoted(full));
        // The schema has accepted only the shorter text so far, so the whole joined value is
        // checked again after each added line.
        if (auto why = schema_.check_setting(unit_->type, last_text_->index, last_text_->value))
            throw Failure{*why};
    }

    void check_parents() {
        for (const LayoutUnit& u : layout_.units) {
            // The window unit must have parent 0; another unit may have 0 or the id of a unit in
            // the layout.
            if (u.position == 0 ? u.parent != 0 : u.parent != 0 && !ids_.count(u.parent))
                throw Failure{"unknown parent of a unit"};
            // Following parents from any unit must reach the window.
            UnitId at = u.parent;
            for (std::size_t steps = 0; at != 0; ++steps) {
                // A chain without a loop has fewer steps than there are units. If units 5 and 6
                // name each other beside the window, the size is 3 and the walk stops at steps =
                // 4. An unknown id further up leaves at unchanged and meets the same bound.
                if (steps > layout_.units.size() || at == layout_.units[0].id)
                    throw Failure{"parents form a loop or name the window unit"};
                for (const LayoutUnit& p : layout_.units)
                    if (p.id == at) {
                        at = p.parent;
                        break;
                    }
            }
        }
    }

    const LayoutSchema& schema_;
    WindowLayout layout_;
    // Null between units; while it is set, lines go to that unit.
    LayoutUnit* unit_ = nullptr;
    LayoutSetting* last_text_ = nullptr;
    // ids_ and names_ cover the whole layout, whereas seen_ starts afresh with each unit.
    std::set<UnitId> ids_;
    std::set<std::string> names_;
    std::set<std::string> seen_;
    int line_ = 0;
};

}  // namespace

std::variant<WindowLayout, LayoutError> parse_layout(std::string_view text,
                                                     const LayoutSchema& schema) {
    // Declared outside the try, so that the handler can still ask it for the line number.
    Parser parser(schema);
    try {
        return parser.run(text);
    } catch (const Failure& f) {
        return LayoutError{parser.line_number(), f.reason};
    }
}

}  // namespace rt
