// The MIDI dialog's window ("     Midi Yap"): ahenk, tempo, two instruments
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
