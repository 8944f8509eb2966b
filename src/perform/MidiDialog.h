// The logic of the MIDI dialog ("Midi Yap"): transposition, instruments,
// volumes, kudüm and tempo, then listening ("&Dinle") or saving a file
// ("&Kaydet"), each time with a fresh build from the current values. The
// window that shows the controls belongs to the application; it writes the
// controls into `values` before calling Listen or Save.
#pragma once

#include <string>
#include <vector>

#include "perform/MidiBuilder.h"
#include "perform/MidiChoices.h"
#include "perform/PlayMidiFile.h"

class CRuvenkDoc;
class FileChooser;
class Prompter;
class sIcra;

class MidiDialog {
public:
    static constexpr const char* CAPTION = "Midi Yap";

    // Opens the dialog for one run: the start values, and the tempo and time
    // signature of the first section marker with metronome, metre and unit.
    MidiDialog(CRuvenkDoc& doc, sIcra& walker);

    MidiSettings values;  // the controls; values.fileTempo is the tempo edit

    // The message for a control value the dialog refuses, empty when all fit.
    std::string_view CheckValues() const { return CheckMidiSettings(values); }

    // A fresh build from the current values and the file it gives; with
    // `listing`, also the notes and rests played. Needs valid values.
    std::string MakeFile(std::vector<PerformedNote>* listing = nullptr);

    enum class Outcome { Done, Cancelled, Refused, Failed };
    // "&Dinle": plays the file from a temporary file; sequencer errors are
    // returned in `status`, silently for the user.
    Outcome Listen(Prompter& prompter, PlaybackPorts& ports, SequencerStatus* status = nullptr);
    // "&Kaydet": writes the file under a chosen name; nothing is played.
    Outcome Save(Prompter& prompter, FileChooser& chooser);

private:
    // Shows the refusal of a control value; true when all values fit.
    bool ReadControls(Prompter& prompter);

    MidiBuilder builder_;
};
