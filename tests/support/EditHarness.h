// A score in a view that is edited by scripts, as a window would edit it:
// every step is followed by a screen pass, so hit tests and cursor moves see
// the positions of the last pass. Scores start from ScoreBuilder text; steps
// are written compactly, one token per step, separated by blanks:
//
//   @Left @Right @Home @End @Up @Down @Backspace @Delete @PageDown @PageUp @Escape
//                                  a key, also with Shift+ and Ctrl+ (@Shift+Left)
//   @32798                         a command
//   @sp @cr @deg @at               the characters space, CR, degree sign, "@"
//   @xNN                           the code-page-1254 character NN (hex)
//   @yes @no @ok @cancel           the answer to the next message box or dialog
//   @press:N @release:N            a figure-bar check button
//   @left:X:Y @right:X:Y @move:X:Y @up:X:Y   mouse, at document coordinates
//   @shift-left:X:Y @dblclick:X:Y  a left click with Shift held, a double click
//   anything else                  its characters typed one by one
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "model/CRuvenkDoc.h"
#include "model/sAriza.h"
#include "support/ScoreBuilder.h"
#include "view/CRuvenkView.h"
#include "view/EditScript.h"
#include "view/ScriptHost.h"

// The script line of one "@" step (without the "@").
inline std::string DirectiveLine(std::string word) {
    static const char* const kKeys[] = {"Left",     "Right",  "Home",      "End",
                                        "Up",       "Down",   "Backspace", "Delete",
                                        "PageDown", "PageUp", "Escape"};
    const std::string key = word.substr(word.rfind('+') + 1);
    for (const char* k : kKeys)
        if (key == k) return "key " + word;
    if (word.find_first_not_of("0123456789") == std::string::npos) return "cmd " + word;
    if (word.size() == 3 && word[0] == 'x' && isxdigit(word[1]) && isxdigit(word[2]))
        return "char \\" + word;
    if (word == "sp") return "char  ";
    if (word == "cr") return "char \\r";
    if (word == "deg") return "char \\xB0";
    if (word == "at") return "char @";
    if (word == "yes" || word == "no" || word == "ok" || word == "cancel") return "answer " + word;
    // verb:a:b:c → "verb a b c"; left and right are mouse buttons.
    for (char& c : word)
        if (c == ':') c = ' ';
    if (word.rfind("left ", 0) == 0 || word.rfind("right ", 0) == 0 ||
        word.rfind("shift-left ", 0) == 0)
        return "mouse " + word;
    return word;
}

// The script lines of a compact step list.
inline std::string ScriptLines(const std::string& steps) {
    std::istringstream in(steps);
    std::string token, out;
    while (in >> token) {
        if (token.size() > 1 && token[0] == '@') {
            out += DirectiveLine(token.substr(1)) + "\n";
            continue;
        }
        for (std::size_t i = 0; i < token.size();) {
            std::size_t len = 1;
            auto b = static_cast<unsigned char>(token[i]);
            if (b >= 0xF0)
                len = 4;
            else if (b >= 0xE0)
                len = 3;
            else if (b >= 0xC0)
                len = 2;
            out += "char " + token.substr(i, len) + "\n";
            i += len;
        }
    }
    return out;
}

// The figures in ScoreBuilder-like tokens: N<pos>/<value>[a<art>], R<value>,
// A<komaTenths>:<code of the current system>@<staffPos>, ".", B<subtype>,
// T<subtype>, V[<text>], H<metre>/<unit>, K<text>, S<subtype>, C<subtype>.
inline std::string Describe(const CRuvenkDoc& doc) {
    std::string out;
    for (const auto& f : doc.figures) {
        if (!out.empty()) out += ' ';
        switch (f->kind) {
            case KIND_NOTA: {
                auto& n = static_cast<const sNota&>(*f);
                out += "N" + std::to_string(n.staffPos) + "/" + std::to_string(n.value);
                if (n.articulation != 0) out += "a" + std::to_string(n.articulation);
                break;
            }
            case KIND_ES:
                out += "R" + std::to_string(static_cast<const sEs&>(*f).value);
                break;
            case KIND_ARIZA: {
                auto& a = static_cast<const sAriza&>(*f);
                out += "A" + std::to_string(a.komaTenths) + ":" +
                       std::to_string(a.symbols[doc.accidentalSystem]) + "@" +
                       std::to_string(a.staffPos);
                break;
            }
            case KIND_NOKTA:
                out += ".";
                break;
            case KIND_AYIRGAC:
                out += "B" + std::to_string(f->subtype);
                break;
            case KIND_BAG:
                out += "T" + std::to_string(f->subtype);
                break;
            case KIND_DOLAP: {
                auto& v = static_cast<const sDolap&>(*f);
                out += v.subtype == DOLAP_START
                           ? "V" + v.voltaText + "^" + std::to_string(v.voltaHeight)
                           : "V";
                break;
            }
            case KIND_HANE: {
                auto& h = static_cast<const sHane&>(*f);
                out += "H" + std::to_string(h.metre) + "/" + std::to_string(h.unit);
                break;
            }
            case KIND_KAYIT: {
                auto& k = static_cast<const sKayit&>(*f);
                out += "K" + k.noteText + (k.noteBelow ? "_" : "");
                break;
            }
            case KIND_SENYO:
                out += "S" + std::to_string(f->subtype);
                break;
            case KIND_CRESHENDO:
                out += "C" + std::to_string(f->subtype);
                break;
            default:
                out += "?";
                break;
        }
    }
    return out;
}

struct Editor {
    // A new score holding `score`, the cursor at `cursor` (-1: at the end),
    // laid out once; the modified mark cleared.
    explicit Editor(const std::string& score = "", int cursor = -1)
        : view(doc, host), script(view, host) {
        CRuvenkDoc::ResetNewDocumentCount();
        doc.OnNewDocument();
        doc.EnsureMiddleLineEntry();  // as the new-score dialogs leave it
        AddFigures(doc, score);
        doc.cursorIndex = cursor < 0 ? doc.FigureCount() : cursor;
        doc.SetModifiedFlag(false);
        view.OnInitialUpdate(1280);
        commands.StartEditing();
        doc.lastCursorIndex = doc.cursorIndex;
        script.Repaint();
        host.events.clear();
    }

    // Runs compact steps; a step the script cannot run fails the test.
    void Run(const std::string& steps) {
        std::string error;
        EXPECT_TRUE(script.Run(ScriptLines(steps), error)) << error;
    }

    std::string Figures() const { return Describe(doc); }
    // The beeps and other events since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> e;
        e.swap(host.events);
        return e;
    }
    std::vector<std::string> Beeps() const {
        std::vector<std::string> b;
        for (const auto& e : host.events)
            if (e.rfind("beep ", 0) == 0) b.push_back(e);
        return b;
    }
    template <class T = sFigur>
    T& At(int i) {
        return static_cast<T&>(*doc.figures.at(static_cast<std::size_t>(i)));
    }

    CRuvenkDoc doc;
    ScriptHost host;
    CRuvenkView view;
    EditScript script;
    // The editing commands, reached without the history's transactions.
    EditCommands& commands = script.Editor().Commands();
};

// "beep 440 100" repeated n times.
inline std::vector<std::string> Beeps(int n, int ms = 100, int hz = 440) {
    return std::vector<std::string>(static_cast<std::size_t>(n),
                                    "beep " + std::to_string(hz) + " " + std::to_string(ms));
}
