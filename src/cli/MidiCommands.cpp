// ruvenk-cli midi IN.rvk OUT.mid, play IN.rvk [--wav OUT.wav], notes IN.rvk:
// the MIDI dialog's file ("&Kaydet", "&Dinle" and the notes it plays) with its
// opening values changed by options, or with --listen the "&Dinle" command's
// file, of the whole score or of --from I --to J.
#include <functional>
#include <iomanip>
#include <iostream>

#include "cli/CliModules.h"
#include "cli/PerformCli.h"
#include "cli/WaitingStopWindow.h"
#include "commands/PlayCommands.h"
#include "model/ScoreFile.h"
#include "perform/MidiDialog.h"

namespace {

enum class Mode { Midi, Play, Notes };

// One line per note or rest: index, value, timing, staff position, koma
// tenths, instrument 1's key and bend, sound and silence ticks; in exact
// tuning the bend is the 14-bit value and a last column gives the note's
// pitch in cents above key 0 (A4 = 6900).
void PrintListing(const std::vector<PerformedNote>& listing, bool exact) {
    const auto old = std::cout.flags();
    for (const PerformedNote& n : listing) {
        std::cout << n.index << '\t' << n.value << '\t' << n.timing << '\t';
        if (n.rest)
            std::cout << "-\t-\t-\t-\t";
        else
            std::cout << n.staffPos << '\t' << n.koma << '\t'
                      << (n.note1 >= 0 ? std::to_string(n.note1) : "-") << '\t' << n.bend << '\t';
        if (n.played)
            std::cout << n.soundTicks << '\t' << n.silenceTicks;
        else
            std::cout << "-\t-";
        if (exact) {
            std::cout << '\t';
            if (n.rest || n.note1 < 0)
                std::cout << '-';
            else
                std::cout << std::fixed << std::setprecision(4) << n.cents;
            std::cout.flags(old);
        }
        std::cout << '\n';
    }
}

int ReportPlayback(const SequencerStatus& status) {
    if (status.Ok()) return EXIT_OK;
    std::cerr << "ruvenk-cli: " << status.message << "\n";
    return EXIT_USAGE;
}

int RunPerform(const Args& given, Mode mode) {
    Args args = given;
    PerformOptions o;
    if (!TakePerformOptions(args, o, mode == Mode::Play) || !NoOptionsLeft(args)) return EXIT_USAGE;
    const std::size_t positional = mode == Mode::Midi ? 2 : 1;
    if (args.size() != positional)
        return UsageError(mode == Mode::Midi ? "midi takes a score file and a MIDI file"
                                             : "give one score file");
    // The MIDI file or the sound never replaces the score it is made from.
    if (mode == Mode::Midi && WritesOverInput(args[0], args[1])) return EXIT_USAGE;
    if (mode == Mode::Play && !o.wav.empty() && WritesOverInput(args[0], o.wav)) return EXIT_USAGE;
    CliScore score;
    score.import = o.import;
    if (const int code = PrepareScore(args[0], o.screenWidth, score); code != EXIT_OK) return code;
    CRuvenkDoc& doc = score.doc;
    if (!CheckRange(o, doc.FigureCount())) return EXIT_USAGE;
    // A file is made from a score read with an error only when asked.
    if (mode == Mode::Midi && !MayWriteFrom(args[0], doc, o.partial, args[1])) return EXIT_FINDINGS;
    if (mode == Mode::Play && !o.wav.empty() && !MayWriteFrom(args[0], doc, o.partial, o.wav))
        return EXIT_FINDINGS;

    CliPrompter prompter;
    ModuleSequencer sequencer({o.soundFont, o.wav});
    WaitingStopWindow stopWindow;
    PlaybackPorts ports{sequencer, stopWindow};
    std::vector<PerformedNote> listing;
    int code = EXIT_OK;

    if (o.listen) {
        MidiSettings settings = ListeningSettings();
        ApplyOptions(o, settings);
        if (std::string_view refusal = CheckMidiSettings(settings); !refusal.empty()) {
            prompter.MessageBox(MidiDialog::CAPTION, std::string(refusal), MessageIcon::Warning,
                                MessageButtons::Ok);
            return EXIT_USAGE;
        }
        const bool selection = o.from.has_value() || o.to.has_value();
        const PerformRange range{o.from.value_or(0), o.to.value_or(doc.FigureCount()), selection};
        ListeningFile file = MakeListeningFile(doc, range, prompter, settings,
                                               mode == Mode::Notes ? &listing : nullptr);
        if (file.result.status == CommandResult::Findings)
            PrintFindings(std::cerr, doc, file.result.findings);
        if (!file.bytes) return FinishWithReadState(args[0], doc, EXIT_FINDINGS);
        std::string error;
        if (mode == Mode::Midi && !WriteFileBytes(args[1], *file.bytes, error)) {
            std::cerr << "ruvenk-cli: Midi dosyasi olusturulamadi: " << error << "\n";
            code = EXIT_USAGE;
        } else if (mode == Mode::Play) {
            code = ReportPlayback(ListenToMidi(*file.bytes, prompter, ports));
        }
    } else {
        FixedFileChooser chooser(mode == Mode::Midi ? args[1] : std::string{});
        CommandResult result = MidiYapCommand(doc, prompter, [&](MidiDialog& dialog) {
            ApplyOptions(o, dialog.values);
            MidiDialog::Outcome outcome = MidiDialog::Outcome::Done;
            SequencerStatus status;
            switch (mode) {
                case Mode::Midi:
                    outcome = dialog.Save(prompter, chooser);
                    break;
                case Mode::Play:
                    outcome = dialog.Listen(prompter, ports, &status);
                    break;
                case Mode::Notes:
                    if (std::string_view refusal = dialog.CheckValues(); !refusal.empty()) {
                        prompter.MessageBox(MidiDialog::CAPTION, std::string(refusal),
                                            MessageIcon::Warning, MessageButtons::Ok);
                        outcome = MidiDialog::Outcome::Refused;
                    } else {
                        dialog.MakeFile(&listing);
                    }
                    break;
            }
            if (outcome == MidiDialog::Outcome::Failed && !status.Ok())
                code = ReportPlayback(status);
            else if (outcome != MidiDialog::Outcome::Done)
                code = EXIT_USAGE;
        });
        if (result.status == CommandResult::Findings)
            PrintFindings(std::cerr, doc, result.findings);
        if (result.status != CommandResult::Done)
            return FinishWithReadState(args[0], doc, EXIT_FINDINGS);
    }
    if (mode == Mode::Notes && code == EXIT_OK)
        PrintListing(listing, o.tuning.value_or(TUNING_MODEL) == TUNING_EXACT);
    return FinishWithReadState(args[0], doc, code);
}

}  // namespace

int RunMidi(const Args& args) {
    return RunPerform(args, Mode::Midi);
}
int RunPlay(const Args& args) {
    return RunPerform(args, Mode::Play);
}
int RunNotes(const Args& args) {
    return RunPerform(args, Mode::Notes);
}
