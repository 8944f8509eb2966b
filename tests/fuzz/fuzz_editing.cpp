// libFuzzer target of the editor's core. The input bytes become an editing
// session on one of a few fixture scores: characters, keys, commands by
// number, figure-bar buttons, mouse events at any coordinates, selections,
// paste, lyrics mode, answers to the questions and dialogs, double clicks,
// undo and redo, each run through the score's editor and its history and
// followed by a repaint as a window does. After the session the score must
// write and read back to the same bytes, and the figures must stand where a
// fresh layout of the read-back score puts them; undone to the start it must
// write the bytes it had before the session, and redone to the end those it
// had after it.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"
#include "view/EditCommands.h"
#include "view/EditHistory.h"
#include "view/ScoreEditor.h"
#include "view/ScriptHost.h"
#include "view/TraceSurface.h"

namespace {

std::vector<std::string> g_fixtures;
// RUVENK_FUZZ_TRACE set: each step is told on standard error.
const bool g_trace = std::getenv("RUVENK_FUZZ_TRACE") != nullptr;

constexpr const char* kFixtures[] = {"barlines.rvk", "lyrics.rvk", "beams-style1.rvk",
                                     "voltas.rvk",   "ties.rvk",   "accidentals-arel.rvk"};

constexpr EditCommands::Key kKeys[] = {
    EditCommands::Key::Backspace, EditCommands::Key::Delete, EditCommands::Key::Left,
    EditCommands::Key::Right,     EditCommands::Key::Home,   EditCommands::Key::End,
    EditCommands::Key::Up,        EditCommands::Key::Down,   EditCommands::Key::PageDown,
    EditCommands::Key::PageUp,    EditCommands::Key::Escape};

// Mostly coordinates on the score, sometimes anywhere at all.
int Coordinate(FuzzedDataProvider& in, int extent) {
    if (in.ConsumeBool()) return in.ConsumeIntegral<int>();
    return in.ConsumeIntegralInRange<int>(-20, extent + 20);
}

struct Positions {
    std::vector<std::pair<int, int>> xy;
    bool operator==(const Positions&) const = default;
};

Positions PositionsOf(const CRuvenkDoc& doc) {
    Positions p;
    for (const auto& f : doc.figures) p.xy.emplace_back(f->x, f->y);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const char* name : kFixtures) {
        std::string bytes, error;
        if (!ReadFileBytes(std::string(RUVENK_SOURCE_DIR "/tests/golden/") + name, bytes, error))
            std::abort();
        g_fixtures.push_back(bytes);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t fixture = in.ConsumeIntegralInRange<std::size_t>(0, g_fixtures.size());
    const int screenWidth = in.ConsumeIntegralInRange<int>(350, 3000);

    CRuvenkDoc doc;
    ScriptHost host;
    CRuvenkView view(doc, host);
    if (g_trace) std::fprintf(stderr, "fixture %zu, screen width %d\n", fixture, screenWidth);
    if (fixture == g_fixtures.size())
        doc.OnNewDocument();
    else
        doc.ReadFrom(g_fixtures[fixture]);
    host.dialogHandler = [&](DialogLogic&) {
        return in.ConsumeBool() ? DialogResult::Ok : DialogResult::Cancel;
    };
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    view.OnInitialUpdate(screenWidth);
    doc.lastCursorIndex = doc.cursorIndex;
    view.OnDraw(surface);
    // The history starts where an opened score's does: after its first paint.
    EditHistory history(doc);
    ScoreEditor editor(view, history);
    editor.Commands().StartEditing();
    const std::string original = doc.WriteToBytes();
    const bool originalModified = doc.IsModified();

    const auto commands = CommandTexts();
    int mouseX = 0, mouseY = 0;  // where the mouse was last
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const int width = std::max(1, host.scrollWidth), height = std::max(1, host.scrollHeight);
        const int verb = in.ConsumeIntegralInRange<int>(0, 13);
        if (g_trace) std::fprintf(stderr, "step %d: verb %d, %d figures\n", step, verb, doc.FigureCount());
        switch (verb) {
            case 0: {
                const auto ch = in.ConsumeIntegral<unsigned char>();
                if (g_trace) std::fprintf(stderr, "  char %d\n", ch);
                editor.OnChar(ch);
                break;
            }
            case 1: {
                const EditCommands::Key key = in.PickValueInArray(kKeys);
                if (g_trace) std::fprintf(stderr, "  key %d\n", static_cast<int>(key));
                editor.OnKeyDown(key);
                break;
            }
            case 2:
            case 3: {
                const int pick = in.ConsumeIntegralInRange<int>(0, static_cast<int>(commands.size()));
                const int id = pick < static_cast<int>(commands.size())
                                   ? commands[static_cast<std::size_t>(pick)].id
                                   : in.ConsumeIntegral<std::uint16_t>();
                if (g_trace) std::fprintf(stderr, "  command %d\n", id);
                editor.OnCommand(id);
                break;
            }
            case 4:
                host.bars.Check(in.ConsumeBool() ? in.PickValueInArray(FIGURE_BAR_BUTTONS)
                                                 : in.PickValueInArray(FIGURE_BAR2_BUTTONS),
                                in.ConsumeBool());
                break;
            case 5: {
                mouseX = Coordinate(in, width);
                mouseY = Coordinate(in, height);
                const int button = in.ConsumeIntegralInRange<int>(0, 2);
                if (g_trace)
                    std::fprintf(stderr, "  %s %d,%d\n",
                                 button == 0   ? "left"
                                 : button == 1 ? "right"
                                               : "double click",
                                 mouseX, mouseY);
                switch (button) {
                    case 0:
                        editor.OnLButtonDown(mouseX, mouseY);
                        break;
                    case 1:
                        editor.OnRButtonDown(mouseX, mouseY);
                        break;
                    default:
                        editor.OnLButtonDblClk(mouseX, mouseY);
                        break;
                }
                break;
            }
            case 6:
                mouseX = Coordinate(in, width);
                mouseY = Coordinate(in, height);
                if (g_trace) std::fprintf(stderr, "  move %d,%d\n", mouseX, mouseY);
                editor.OnMouseMove(mouseX, mouseY);
                break;
            case 7:
                mouseX = Coordinate(in, width);
                mouseY = Coordinate(in, height);
                if (g_trace) std::fprintf(stderr, "  release %d,%d\n", mouseX, mouseY);
                editor.OnLButtonUp(mouseX, mouseY);
                break;
            case 8:
                host.QueueAnswer(in.PickValueInArray(
                    {ScriptAnswer::Yes, ScriptAnswer::No, ScriptAnswer::Ok, ScriptAnswer::Cancel}));
                continue;  // no repaint, as in a script
            case 9: {
                const int id = in.PickValueInArray(
                    {cmd::MARK, cmd::SELECT_ALL, cmd::COPY, cmd::CUT, cmd::PASTE});
                if (g_trace) std::fprintf(stderr, "  command %d\n", id);
                editor.OnCommand(id);
                break;
            }
            case 10:
                editor.OnCommand(cmd::LYRICS);
                break;
            case 11:
                // A run of characters, as typed text or lyrics.
                for (int n = in.ConsumeIntegralInRange<int>(1, 8); n > 0; --n) {
                    const auto ch = in.ConsumeIntegral<unsigned char>();
                    if (g_trace) std::fprintf(stderr, "  char %d\n", ch);
                    editor.OnChar(ch);
                }
                break;
            case 12:
            case 13:
                // A few undos or redos, by key or by command number.
                for (int n = in.ConsumeIntegralInRange<int>(1, 4); n > 0; --n) {
                    if (g_trace) std::fprintf(stderr, "  %s\n", verb == 12 ? "undo" : "redo");
                    if (in.ConsumeBool())
                        editor.OnCommand(verb == 12 ? ScoreEditor::UNDO : ScoreEditor::REDO);
                    else if (verb == 12)
                        editor.Undo();
                    else
                        editor.Redo();
                }
                break;
        }
        view.OnDraw(surface);
    }

    // A drag still held (its note may be gone) ends where the mouse was,
    // closing its step; then the layout of the last step (a queued answer is
    // not followed by one).
    if (editor.Dragging()) editor.OnLButtonUp(mouseX, mouseY);
    view.OnDraw(surface);
    Positions edited = PositionsOf(doc);
    const std::string written = doc.WriteToBytes();
    CRuvenkDoc again;
    again.ReadFrom(written);
    if (again.loadError != 0) std::abort();
    ScriptHost freshHost;
    CRuvenkView fresh(again, freshHost);
    fresh.OnInitialUpdate(screenWidth);
    // The staff being typed in stays unjustified: the fresh layout has the
    // session's cursor, which the file does not keep.
    again.cursorIndex = doc.cursorIndex;
    again.lastCursorIndex = again.cursorIndex;
    fresh.OnDraw(surface);
    Positions laidOut = PositionsOf(again);
    if (laidOut != edited) {
        for (std::size_t i = 0; i < std::min(laidOut.xy.size(), edited.xy.size()); ++i)
            if (laidOut.xy[i] != edited.xy[i]) {
                std::fprintf(stderr, "figure %zu of %zu: edited at %d,%d, laid out afresh at %d,%d\n",
                             i, edited.xy.size(), edited.xy[i].first, edited.xy[i].second,
                             laidOut.xy[i].first, laidOut.xy[i].second);
                break;
            }
        std::abort();
    }
    if (again.WriteToBytes() != written) std::abort();

    // Every step undone gives the score as it was opened, and the steps the
    // session had done, redone, the score as the session left it; the
    // modified mark follows.
    const std::size_t steps = history.Position();
    while (editor.Undo()) view.OnDraw(surface);
    view.OnDraw(surface);
    if (history.Position() != 0 || doc.WriteToBytes() != original) {
        std::fprintf(stderr, "%zu steps undone to %zu: the score differs from the original\n",
                     steps, history.Position());
        std::abort();
    }
    if (!originalModified && doc.IsModified()) std::abort();
    // Steps undone during the session stay undone: redo as many as were done.
    while (history.Position() < steps && editor.Redo()) view.OnDraw(surface);
    view.OnDraw(surface);
    if (history.Position() != steps || doc.WriteToBytes() != written) {
        std::fprintf(stderr, "%zu steps redone: the score differs from the edited one\n",
                     history.Position());
        std::abort();
    }
    return 0;
}
