// libFuzzer target of the editor's core. The input bytes become an editing
// session on one of a few fixture scores: characters, keys, commands by
// number, figure-bar buttons, mouse events at any coordinates, selections,
// paste, lyrics mode and answers to the questions and dialogs, each followed
// by a repaint as a window does. After the session the score must write and
// read back to the same bytes, and the figures must stand where a fresh
// layout of the read-back score puts them.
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
    EditCommands edit(view);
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
    edit.StartEditing();
    doc.lastCursorIndex = doc.cursorIndex;
    view.OnDraw(surface);

    const auto commands = CommandTexts();
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const int width = std::max(1, host.scrollWidth), height = std::max(1, host.scrollHeight);
        const int verb = in.ConsumeIntegralInRange<int>(0, 11);
        if (g_trace) std::fprintf(stderr, "step %d: verb %d, %d figures\n", step, verb, doc.FigureCount());
        switch (verb) {
            case 0: edit.OnChar(in.ConsumeIntegral<unsigned char>()); break;
            case 1: edit.OnKeyDown(in.PickValueInArray(kKeys)); break;
            case 2:
            case 3: {
                const int pick = in.ConsumeIntegralInRange<int>(0, static_cast<int>(commands.size()));
                const int id = pick < static_cast<int>(commands.size())
                                   ? commands[static_cast<std::size_t>(pick)].id
                                   : in.ConsumeIntegral<std::uint16_t>();
                if (g_trace) std::fprintf(stderr, "  command %d\n", id);
                edit.OnCommand(id);
                break;
            }
            case 4:
                host.bars.Check(in.ConsumeBool() ? in.PickValueInArray(FIGURE_BAR_BUTTONS)
                                                 : in.PickValueInArray(FIGURE_BAR2_BUTTONS),
                                in.ConsumeBool());
                break;
            case 5: {
                const int x = Coordinate(in, width), y = Coordinate(in, height);
                if (in.ConsumeBool())
                    edit.OnLButtonDown(x, y);
                else
                    edit.OnRButtonDown(x, y);
                break;
            }
            case 6: edit.OnMouseMove(Coordinate(in, width), Coordinate(in, height)); break;
            case 7: edit.OnLButtonUp(Coordinate(in, width), Coordinate(in, height)); break;
            case 8:
                host.QueueAnswer(in.PickValueInArray(
                    {ScriptAnswer::Yes, ScriptAnswer::No, ScriptAnswer::Ok, ScriptAnswer::Cancel}));
                continue;  // no repaint, as in a script
            case 9: edit.OnCommand(in.PickValueInArray({cmd::MARK, cmd::SELECT_ALL, cmd::COPY,
                                                         cmd::CUT, cmd::PASTE}));
                break;
            case 10: edit.OnCommand(cmd::LYRICS); break;
            case 11:
                // A run of characters, as typed text or lyrics.
                for (int n = in.ConsumeIntegralInRange<int>(1, 8); n > 0; --n)
                    edit.OnChar(in.ConsumeIntegral<unsigned char>());
                break;
        }
        view.OnDraw(surface);
    }

    // The layout of the last step (a queued answer is not followed by one).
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
    return 0;
}
