/*
 * Runs editing scripts line by line against a view's ScoreEditor, parsing each line into a verb
 * and blank-separated words. Run splits the text into numbered lines, and RunLine checks each
 * line's arguments before handing them on. Keys, characters, commands and mouse events go to the
 * editor. Figure-bar check buttons and queued message-box answers go to the ScriptHost. After each
 * accepted editing step the view is drawn onto a trace surface. A line that fails sets the error
 * text and returns false without a repaint, and `answer` lines return before the repaint.
 */
#include "view/EditScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <utility>
#include <vector>

#include "model/Cp1254.h"
#include "view/CRuvenkView.h"
#include "view/ScriptHost.h"

namespace {

// Names are matched exactly and case-sensitively, after any Shift+ and Ctrl+ prefixes are
// stripped; the array size must equal the number of entries.
constexpr std::array<std::pair<std::string_view, EditCommands::Key>, 11> kKeys = {{
    {"Backspace", EditCommands::Key::Backspace},
    {"Delete", EditCommands::Key::Delete},
    {"Left", EditCommands::Key::Left},
    {"Right", EditCommands::Key::Right},
    {"Home", EditCommands::Key::Home},
    {"End", EditCommands::Key::End},
    {"Up", EditCommands::Key::Up},
    {"Down", EditCommands::Key::Down},
    {"PageDown", EditCommands::Key::PageDown},
    {"PageUp", EditCommands::Key::PageUp},
    {"Escape", EditCommands::Key::Escape},
}};

// The whole text must be one decimal integer: "12x" fails the end check, and a value out of int
// range fails through the error code. from_chars takes a leading '-' but not '+' or blanks.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at single blanks.
std::vector<std::string_view> Words(std::string_view text) {
    // Runs of blanks produce empty words, which are dropped, so "3  4" gives two words; tabs do
    // not split.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        std::size_t blank = text.find(' ');
        std::string_view word = text.substr(0, blank);
        if (!word.empty()) words.push_back(word);
        if (blank == std::string_view::npos) break;
        text.remove_prefix(blank + 1);
    }
    return words;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool ScriptCharacter(std::string_view text, unsigned char& byte) {
    // The escapes are tried before the text is read as UTF-8, so "\r" and "\x41" (16*4+1 = 65)
    // never reach the conversion.
    if (text == "\\r") {
        byte = '\r';
        return true;
    }
    if (text.size() == 4 && text.substr(0, 2) == "\\x" && HexDigit(text[2]) >= 0 &&
        HexDigit(text[3]) >= 0) {
        byte = static_cast<unsigned char>(16 * HexDigit(text[2]) + HexDigit(text[3]));
        return true;
    }
    // A '?' from the conversion counts as a character with no byte in the code page, unless the
    // text itself was "?".
    if (Utf8Length(text) != 1) return false;
    std::string bytes = Utf8ToCp1254(text);
    if (bytes.size() != 1 || (bytes[0] == '?' && text != "?")) return false;
    byte = static_cast<unsigned char>(bytes[0]);
    return true;
}

// Members are built in declaration order, so history_ exists before editor_ takes it, and
// measurer_ before surface_ takes it.
EditScript::EditScript(CRuvenkView& view, ScriptHost& host)
    : view_(view),
      host_(host),
      history_(view.Document()),
      editor_(view, history_),
      surface_(nullptr, measurer_) {}

void EditScript::Repaint() {
    view_.OnDraw(surface_);
}

bool EditScript::RunLine(std::string_view line, std::string& error) {
    // A trailing carriage return from CRLF text is dropped before the empty and '#' checks.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return true;
    const std::size_t blank = line.find(' ');
    const std::string_view verb = line.substr(0, blank);
    // `rest` keeps everything after the first blank, blanks included, so "char  " passes " " to
    // ScriptCharacter and types byte 32.
    const std::string_view rest =
        blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
    const std::vector<std::string_view> args = Words(rest);
    auto fail = [&](std::string message) {
        error = std::move(message);
        return false;
    };
    // Exactly two numbers must start at index `from`, with nothing after them.
    auto point = [&](std::size_t from, int& x, int& y) {
        return args.size() == from + 2 && ParseInt(args[from], x) && ParseInt(args[from + 1], y);
    };

    if (verb == "char") {
        unsigned char byte = 0;
        if (!ScriptCharacter(rest, byte))
            return fail("char needs one code-page-1254 character, \\xNN or \\r: '" +
                        std::string(rest) + "'");
        editor_.OnChar(byte);
    } else if (verb == "key") {
        // NAME with any of the prefixes "Shift+" and "Ctrl+".
        EditCommands::Modifiers modifiers;
        std::string_view name = args.size() == 1 ? args[0] : std::string_view();
        // The loop repeats until a pass strips nothing, so prefixes come in any order. For
        // "Ctrl+Shift+Left", the first pass strips Ctrl+, the second strips Shift+, and the third
        // finds none.
        for (bool more = true; more;) {
            more = false;
            for (auto [prefix, flag] : {std::pair{std::string_view("Shift+"), &modifiers.shift},
                                        std::pair{std::string_view("Ctrl+"), &modifiers.ctrl}}) {
                if (name.substr(0, prefix.size()) != prefix) continue;
                name.remove_prefix(prefix.size());
                *flag = more = true;
            }
        }
        const auto* key = std::find_if(kKeys.begin(), kKeys.end(),
                                       [&](const auto& k) { return k.first == name; });
        if (key == kKeys.end()) return fail("unknown key '" + std::string(rest) + "'");
        editor_.OnKeyDown(key->second, modifiers);
    } else if (verb == "cmd" || verb == "press" || verb == "release") {
        int number = 0;
        if (args.size() != 1 || !ParseInt(args[0], number))
            return fail(std::string(verb) + " needs a command number");
        if (verb == "cmd") {
            if (!editor_.OnCommand(number))
                return fail("no editing command " + std::to_string(number));
        } else if (!host_.bars.Check(number, verb == "press")) {
            return fail(std::to_string(number) + " is no check button of the figure bars");
        }
    } else if (verb == "mouse") {
        int x = 0, y = 0;
        if (args.empty() || (args[0] != "left" && args[0] != "right" && args[0] != "shift-left") ||
            !point(1, x, y))
            return fail("mouse needs left, right or shift-left and X Y");
        if (args[0] == "left")
            editor_.OnLButtonDown(x, y);
        else if (args[0] == "shift-left")
            editor_.OnShiftLButtonDown(x, y);
        else
            editor_.OnRButtonDown(x, y);
    } else if (verb == "move" || verb == "up") {
        int x = 0, y = 0;
        if (!point(0, x, y)) return fail(std::string(verb) + " needs X Y");
        if (verb == "move")
            editor_.OnMouseMove(x, y);
        else
            editor_.OnLButtonUp(x, y);
    } else if (verb == "dblclick") {
        int x = 0, y = 0;
        if (!point(0, x, y)) return fail("dblclick needs X Y");
        editor_.OnLButtonDblClk(x, y);
    } else if (verb == "undo" || verb == "redo") {
        if (!args.empty()) return fail(std::string(verb) + " takes nothing");
        // The result of OnCommand is not checked here.
        editor_.OnCommand(verb == "undo" ? ScoreEditor::UNDO : ScoreEditor::REDO);
    } else if (verb == "answer") {
        static constexpr std::pair<std::string_view, ScriptAnswer> kAnswers[] = {
            {"yes", ScriptAnswer::Yes},
            {"no", ScriptAnswer::No},
            {"ok", ScriptAnswer::Ok},
            {"cancel", ScriptAnswer::Cancel}};
        const auto* a = std::find_if(std::begin(kAnswers), std::end(kAnswers), [&](const auto& k) {
            return args.size() == 1 && k.first == args[0];
        });
        if (a == std::end(kAnswers)) return fail("answer needs yes, no, ok or cancel");
        // The answer waits for the next message box or dialog; nothing is drawn for it.
        host_.QueueAnswer(a->second);
        return true;
    } else if (verb == "dialog") {
        // No dialog takes its fields from a script yet.
        return fail("unknown dialog '" + std::string(args.empty() ? std::string_view() : args[0]) +
                    "'");
    } else {
        return fail("unknown script command '" + std::string(verb) + "'");
    }
    // Only lines that reached the editor get here.
    Repaint();
    return true;
}

bool EditScript::Run(std::string_view script, std::string& error) {
    int number = 0;
    while (!script.empty()) {
        ++number;
        // A last line without '\n' still runs, and a trailing '\n' adds no empty line. The first
        // failing line stops the run, and the lines before it stay applied.
        std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        if (!RunLine(line, error)) {
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}
