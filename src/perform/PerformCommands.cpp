/*
 * Ties the playing commands to the builder and the file writer. ListenCommand builds a file from
 * the selection or the whole score and plays it at fixed settings. MidiYapCommand checks the whole
 * score and hands a MidiDialog to the caller. Both run the formal check on a fresh walker first,
 * and any finding stops them with the findings as the result. An unstated metre makes listening
 * ask, but makes the dialog command refuse outright.
 */
#include "perform/PerformCommands.h"

#include <algorithm>

#include "check/CheckCommands.h"
#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "perform/MidiDialog.h"
#include "perform/MidiFile.h"
#include "platform/Prompter.h"

namespace {

constexpr const char* APP_CAPTION = "Ruvenk";

}  // namespace

PerformRange ListeningRange(const CRuvenkDoc& doc) {
    const int count = doc.FigureCount();
    if (doc.markIndex < 0) return {0, count, false};
    // An insertion point of 0 counts as 1: the selection starts with the first figure.
    const int m = std::max(doc.markIndex, 1);
    const int c = std::max(doc.cursorIndex, 1);
    // Mark and cursor are insertion points, so the range runs between them, clipped to the count.
    // Example: mark 3, cursor 7 and 10 figures give first 2, end 7; mark 20 and cursor 15 give
    // first 10, end 10, an empty range.
    const int end = std::min(std::max(m, c), count);
    return {std::min(std::min(m, c) - 1, end), end, true};
}

MidiSettings ListeningSettings() {
    // Sets the same values as MidiSettings' defaults; the tuning is left to the caller.
    MidiSettings s;
    s.ahenk = 3;
    s.instrument1 = 4;
    s.instrument2 = 2;
    s.kudumOff = 0;
    s.volume1 = s.volume2 = s.kudumVolume = 90;
    s.baseTempo = 60;
    s.fileTempo = 60;
    s.timeSigMetre = 60;
    s.timeSigUnit = 0;
    return s;
}

ListeningFile MakeListeningFile(CRuvenkDoc& doc, const PerformRange& range, Prompter& prompter,
                                const MidiSettings& settings, std::vector<PerformedNote>* listing) {
    sIcra walker(doc.figures, range.first, range.end);
    FormalCheck(walker, doc.StaffSpacing());
    MetreState metre = METRE_STATED;
    // A selection skips the metric check and counts as stated.
    if (!range.selection) metre = MetricCheck(walker, false);
    if (!walker.Findings().empty())
        return {{CommandResult::Findings, walker.Findings()}, std::nullopt};
    if (!range.selection && metre != METRE_STATED &&
        prompter.MessageBox(APP_CAPTION, NO_METRE_QUESTION, MessageIcon::Question,
                            MessageButtons::YesNo) != MessageAnswer::Yes)
        return {{CommandResult::Refused, {}}, std::nullopt};
    MidiBuilder builder(walker, doc.keySignature);
    builder.velocity = 127;
    builder.tickFactor = 80;
    builder.Build(settings, listing);
    return {{}, WriteMidiFile(settings, builder.Tracks())};
}

CommandResult ListenCommand(CRuvenkDoc& doc, Prompter& prompter, PlaybackPorts& ports,
                            SequencerStatus* status, std::vector<PerformedNote>* listing,
                            int tuning) {
    MidiSettings settings = ListeningSettings();
    settings.tuning = tuning;
    ListeningFile file =
        MakeListeningFile(doc, ListeningRange(doc), prompter, settings, listing);
    // Refusals and findings return without playing. A played file returns the empty result
    // whatever the sequencer reports; that report reaches the caller only through status.
    if (!file.bytes) return file.result;
    SequencerStatus played = ListenToMidi(*file.bytes, prompter, ports);
    if (status != nullptr) *status = played;
    return {};
}

CommandResult MidiYapCommand(CRuvenkDoc& doc, Prompter& prompter,
                             const std::function<void(MidiDialog&)>& openDialog) {
    sIcra walker(doc.figures, 0, doc.FigureCount());
    // The MIDI commands never ask about sub-measures.
    const MetreState metre = GeneralCheck(walker, doc.StaffSpacing(), false);
    if (!walker.Findings().empty()) return {CommandResult::Findings, walker.Findings()};
    if (metre != METRE_STATED) {
        prompter.MessageBox(APP_CAPTION, NO_METRE_REFUSAL, MessageIcon::None, MessageButtons::Ok);
        return {CommandResult::Refused, {}};
    }
    // The walker and the dialog live only for this call, and the dialog's builder refers to the
    // walker, so openDialog must finish with the dialog before it returns.
    MidiDialog dialog(doc, walker);
    openDialog(dialog);
    return {};
}
