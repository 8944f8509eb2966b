/*
 * Plays MIDI through the Sequencer port. ListenToMidi writes the bytes to a temporary file and
 * passes its path to PlayMidiFile, which opens, plays, waits on the stop window and closes.
 * PlayedFigureAt maps a playback tick back to a figure index.
 */
#include "perform/PlayMidiFile.h"

#include "perform/TempMidiFile.h"
#include "platform/Prompter.h"

SequencerStatus PlayMidiFile(const std::string& path, PlaybackPorts& ports) {
    Sequencer& sequencer = ports.sequencer;
    SequencerStatus status = sequencer.Open(path);
    if (!status.Ok()) return status;
    status = sequencer.Play();
    // Close after a failed Play, so that a failure leaves nothing open.
    if (!status.Ok()) {
        sequencer.Close();
        return status;
    }
    ports.stopWindow.WaitWhilePlaying(sequencer);
    sequencer.Close();  // also stops a file still playing
    return {};
}

int PlayedFigureAt(const std::vector<PerformedNote>& listing, long tick) {
    if (tick < 0) return -1;
    std::int64_t start = 0;
    for (const PerformedNote& n : listing) {
        // With notes (2 sound + 1 silence, index 5) then (3 + 0, index 7), tick 2 gives 5, tick 3
        // gives 7 and tick 6 gives -1.
        const std::int64_t end = start + n.soundTicks + n.silenceTicks;
        if (tick < end) return n.index;
        start = end;
    }
    return -1;
}

SequencerStatus ListenToMidi(std::string_view bytes, Prompter& prompter, PlaybackPorts& ports) {
    std::string error;
    std::optional<TempMidiFile> file = TempMidiFile::Create(bytes, error);
    if (!file) {
        prompter.MessageBox("Midi: Cal", "Midi kaydedilemedi.\n", MessageIcon::Error,
                            MessageButtons::Ok);
        return {-1, error};
    }
    // `file` lives until this returns, so the file exists for the whole playback and is removed
    // afterwards.
    return PlayMidiFile(file->Path(), ports);
}
