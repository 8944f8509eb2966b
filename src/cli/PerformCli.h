// Shared pieces of the subcommands that check and play a score: walk, check,
// midi, play and notes.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "perform/MidiChoices.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "walk/sIcra.h"

// Message boxes on the command line: the text goes to standard error, a
// question is answered Yes (as "--listen" answers the one about a missing metre).
class CliPrompter : public Prompter {
public:
    MessageAnswer MessageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override;
};

// The save-file dialog answered with the path given on the command line.
class FixedFileChooser : public FileChooser {
public:
    explicit FixedFileChooser(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> ChooseSaveFile(const SaveFileRequest&) override { return path_; }

private:
    std::string path_;
};

// The options of midi, play and notes.
struct PerformOptions {
    int screenWidth = 1280;
    bool listen = false;          // the "&Dinle" command's file instead of the dialog's
    bool partial = false;         // make the file from a score read with an error too
    std::optional<int> from, to;  // the walker's range, with --listen
    std::optional<int> ahenk, instrument1, instrument2, kudum, volume1, volume2, kudumVolume, tempo;
    std::optional<int> tuning;  // --tuning model|exact
    std::string wav;        // play: render to this WAV file
    std::string soundFont;  // play: the SoundFont to use
    ImportOptions import;   // a SymbTr text score's import (--spelling)
};

// Takes the options from args; false (message printed) on a bad value.
bool TakePerformOptions(Args& args, PerformOptions& options, bool forPlay);
// The value of an integer option, when given, removed from args with its value.
bool TakeOptional(Args& args, const std::string& name, std::optional<int>& value);
// The value of a string option, removed from args with its value.
// False (message printed) when an option is left that no one took.
bool NoOptionsLeft(const Args& args);

// Reads and lays out a score with one screen pass; the exit code of
// LoadCliScore when it cannot be read (message printed), else EXIT_OK.
int PrepareScore(const std::string& path, int screenWidth, CliScore& score);
// The settings changed by the options.
void ApplyOptions(const PerformOptions& options, MidiSettings& settings);
// Checks a --from/--to range against the score; false (message printed) when wrong.
bool CheckRange(const PerformOptions& options, int count);

// One line per finding: INDEX, CODE, MESSAGE, tab-separated.
void PrintFindings(std::ostream& out, const CRuvenkDoc& doc, const std::vector<Finding>& findings);
// The exit code after a run: a read error turns success into EXIT_FINDINGS.
int FinishWithReadState(const std::string& path, const CRuvenkDoc& doc, int code);
