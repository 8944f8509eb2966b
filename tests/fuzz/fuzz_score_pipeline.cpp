// libFuzzer target of what a score goes through after it is read: the screen
// layout, the formal and general checks, the performance-order walk and the
// MIDI file of "Dinle". Any input that reads must go through every step
// without crashing; the MIDI file, when made, must start as one.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "check/CheckCommands.h"
#include "commands/PlayCommands.h"
#include "model/CRuvenkDoc.h"
#include "perform/Listening.h"
#include "platform/Prompter.h"
#include "view/CRuvenkView.h"
#include "view/ScriptHost.h"
#include "view/TraceSurface.h"
#include "walk/sIcra.h"

namespace {

// Says Yes to the question a score without a metre asks before playing.
struct YesPrompter : Prompter {
    MessageAnswer MessageBox(const std::string&, const std::string&, MessageIcon,
                             MessageButtons) override {
        return MessageAnswer::Yes;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRuvenkDoc doc;
    doc.ReadFrom(std::string_view(reinterpret_cast<const char*>(data), size));
    doc.pendingAction = 0;  // no read-error box to show
    ScriptHost host;
    CRuvenkView view(doc, host);
    view.OnInitialUpdate(1280);
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    view.OnDraw(surface);

    const int count = doc.FigureCount();
    {
        sIcra walker(doc.figures, 0, count);
        GeneralCheck(walker, doc.StaffSpacing(), true);
    }
    {
        sIcra walker(doc.figures, 0, count);
        int steps = 0;
        while (walker.Next() != nullptr) ++steps;
        if (steps < 0) std::abort();
    }
    YesPrompter prompter;
    std::vector<PerformedNote> listing;
    const ListeningFile file = MakeListeningFile(doc, PerformRange{0, count, false}, prompter,
                                                 ListeningSettings(), &listing);
    if (file.bytes && file.bytes->compare(0, 4, "MThd") != 0) std::abort();
    return 0;
}
