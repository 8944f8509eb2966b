/*
 * Each sound command makes one walker over the score (or, for Dinle, over its range) and checks
 * with it first. Findings end the run before any question, dialog or playback. ListenCommand
 * builds its file through MakeListeningFile and plays the bytes. MidiYapCommand runs the general
 * check and hands the same walker to the MIDI dialog.
 */
#include "commands/PlayCommands.h"

#include "check/CheckCommands.h"
#include "check/FormalCheck.h"
#include "model/CRuvenkDoc.h"
#include "perform/MidiDialog.h"
#include "platform/Prompter.h"

namespace {

constexpr const char* APP_CAPTION = "Ruvenk";

}  // namespace

ListeningFile MakeListeningFile(CRuvenkDoc& doc, const PerformRange& range, Prompter& prompter,
                                const MidiSettings& settings, std::vector<PerformedNote>* listing) {
    sIcra walker(doc.figures, range.first, range.end);
    FormalCheck(walker, doc.StaffSpacing());
    // A selection skips the metric check and counts as stated, so the missing-metre question is
    // asked only for the whole score.
    MetreState metre = METRE_STATED;
    if (!range.selection) metre = MetricCheck(walker, false);
    if (!walker.Findings().empty())
        return {{CommandResult::Findings, walker.Findings()}, std::nullopt};
    // Only a Yes answer goes on; No is a refusal with no findings.
    if (!range.selection && metre != METRE_STATED &&
        prompter.MessageBox(APP_CAPTION, NO_METRE_QUESTION, MessageIcon::Question,
                            MessageButtons::YesNo) != MessageAnswer::Yes)
        return {{CommandResult::Refused, {}}, std::nullopt};
    return {{}, BuildListeningFile(walker, doc, settings, listing)};
}

CommandResult ListenCommand(CRuvenkDoc& doc, Prompter& prompter, PlaybackPorts& ports,
                            SequencerStatus* status, std::vector<PerformedNote>* listing,
                            int tuning) {
    MidiSettings settings = ListeningSettings();
    settings.tuning = tuning;
    ListeningFile file = MakeListeningFile(doc, ListeningRange(doc), prompter, settings, listing);
    // No bytes means findings or a refusal, and `status` is left untouched.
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
    // Unlike Dinle, a missing metre here is refused outright with an OK-only message.
    if (metre != METRE_STATED) {
        prompter.MessageBox(APP_CAPTION, NO_METRE_REFUSAL, MessageIcon::None, MessageButtons::Ok);
        return {CommandResult::Refused, {}};
    }
    MidiDialog dialog(doc, walker);
    openDialog(dialog);
    return {};
}
