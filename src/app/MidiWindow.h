// The MIDI dialog's window ("Midi Yap"): ahenk, tempo, two instruments
// with their volumes and the kudüm, then "&Dinle" and "&Kaydet" as often as
// the user likes; "&Tamam" closes it.
#pragma once

#include <QWidget>

class MidiDialog;
class Prompter;
class FileChooser;
struct PlaybackPorts;

void RunMidiWindow(QWidget* parent, MidiDialog& dialog, Prompter& prompter, PlaybackPorts& ports,
                   FileChooser& chooser);

// The tuning chosen last in the dialog ("Ayar :"), kept in the application's
// settings beside the recent-file list; the model tuning until one is chosen.
// The "&Dinle" command plays in it as well.
int StoredMidiTuning();
void StoreMidiTuning(int tuning);
