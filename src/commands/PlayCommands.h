// The commands that make sound, framework-free: "&Midi Yap" (check, then the
// MIDI dialog) and "&Dinle" (check the score or the marked selection, then
// play it at once with fixed choices). They sit above the checks and the MIDI
// builder, which know nothing of each other: every run walks the score once
// with one walker, checks it, and plays or opens the dialog only when the
// checks found nothing. Findings are handed back for the error list; messages
// and questions go through the Prompter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "perform/Listening.h"
#include "perform/MidiBuilder.h"
#include "perform/MidiChoices.h"
#include "perform/PlayMidiFile.h"
#include "walk/sIcra.h"

class CRuvenkDoc;
class MidiDialog;
class Prompter;

struct CommandResult {
    enum Status { Done, Findings, Refused } status = Done;
    std::vector<Finding> findings;  // for the error list, with Findings
};

struct ListeningFile {
    CommandResult result;
    std::optional<std::string> bytes;  // the file, when the command goes on to play
};

// "&Dinle" up to its file: the formal check, the metric check for the whole
// score, the question about a missing metre, the build with `settings`.
ListeningFile MakeListeningFile(CRuvenkDoc& doc, const PerformRange& range, Prompter& prompter,
                                const MidiSettings& settings,
                                std::vector<PerformedNote>* listing = nullptr);

// The "&Dinle" command: its file played from a temporary file, in `tuning`
// (the one chosen last in the MIDI dialog). Sequencer errors come back in `status`.
// `listing`, when given, receives the notes and rests as they play.
CommandResult ListenCommand(CRuvenkDoc& doc, Prompter& prompter, PlaybackPorts& ports,
                            SequencerStatus* status = nullptr,
                            std::vector<PerformedNote>* listing = nullptr,
                            int tuning = TUNING_MODEL);

// The "&Midi Yap" command: the checks of the whole score, the refusal of a
// score without a leading metre, then `openDialog` runs the MIDI dialog modally.
CommandResult MidiYapCommand(CRuvenkDoc& doc, Prompter& prompter,
                             const std::function<void(MidiDialog&)>& openDialog);

inline constexpr const char* NO_METRE_REFUSAL = "Notada ölcü belirtilmemis.\nNota icra edilemedi.";
inline constexpr const char* NO_METRE_QUESTION =
    "Notada, basta ölcü belirtilmemis.\nBuna  ragmen  icra  edilsin mi ?";
