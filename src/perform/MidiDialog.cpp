/*
 * Runs the MIDI dialog's actions over one MidiBuilder. The constructor seeds values from the
 * document's first complete section marker. Listen and Save each validate values, build, write the
 * file bytes and clear the buffers again. The builder keeps a reference to the walker passed in,
 * so the dialog must not outlive that walker.
 */
#include "perform/MidiDialog.h"

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "model/sHane.h"
#include "perform/MidiFile.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

MidiDialog::MidiDialog(CRuvenkDoc& doc, sIcra& walker) : builder_(walker, doc.keySignature) {
    values = MidiSettings{};
    for (const auto& f : doc.figures) {
        const auto* h = As<sHane>(f.get());
        if (h == nullptr || h->metronome == 0 || h->metre == 0 || h->unit == 0) continue;
        // Converts metronome per unit to quarter notes with truncation: metronome 120 on unit 8
        // gives 60. Without such a marker the defaults 60, 60 and 0 stay.
        values.baseTempo = values.fileTempo = h->metronome * 4 / h->unit;
        values.timeSigMetre = h->metre;
        values.timeSigUnit = h->unit;
        break;
    }
    builder_.velocity = 127;
}

std::string MidiDialog::MakeFile(std::vector<PerformedNote>* listing) {
    // Reset before every build. Build appends to the buffers, so ClearTracks after writing leaves
    // them empty for the next build.
    builder_.tickFactor = 80;
    builder_.Build(values, listing);
    std::string bytes = WriteMidiFile(values, builder_.Tracks());
    builder_.ClearTracks();
    return bytes;
}

bool MidiDialog::ReadControls(Prompter& prompter) {
    std::string_view refusal = CheckValues();
    if (refusal.empty()) return true;
    prompter.MessageBox(CAPTION, std::string(refusal), MessageIcon::Warning, MessageButtons::Ok);
    return false;
}

MidiDialog::Outcome MidiDialog::Listen(Prompter& prompter, PlaybackPorts& ports,
                                       SequencerStatus* status) {
    if (!ReadControls(prompter)) return Outcome::Refused;
    SequencerStatus result = ListenToMidi(MakeFile(), prompter, ports);
    if (status != nullptr) *status = result;
    return result.Ok() ? Outcome::Done : Outcome::Failed;
}

MidiDialog::Outcome MidiDialog::Save(Prompter& prompter, FileChooser& chooser) {
    // The file name is chosen before the values are validated, so cancelling shows no refusal
    // message.
    std::optional<std::string> path = chooser.ChooseSaveFile({"mid", "Midi (*.mid)|*.mid", true});
    if (!path) return Outcome::Cancelled;
    if (!ReadControls(prompter)) return Outcome::Refused;
    std::string error;
    if (!WriteFileBytes(*path, MakeFile(), error)) {
        prompter.MessageBox("Midi: Kaydet", "Midi dosyasi olusturulamadi:\n" + error,
                            MessageIcon::Error, MessageButtons::Ok);
        return Outcome::Failed;
    }
    return Outcome::Done;
}
