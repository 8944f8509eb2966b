// Shared pieces of the command-line tool's subcommands.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class CRuvenkDoc;
struct ImportOptions;
struct ImportReport;

// Exit codes: success, a score with findings or a read error, usage or I/O error.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FINDINGS = 1;
inline constexpr int EXIT_USAGE = 2;

using Args = std::vector<std::string>;

// "--" ends the options: every argument after it is a file name, also one
// that begins with "-" (it is given as "./-NAME", which every command reads
// as a name); the "--" itself goes.
Args EndOfOptions(Args args);

// Reads a score file into doc. Returns false, with a message on standard
// error, when the file cannot be read at all; a read error inside the file
// is left in doc.loadError.
bool LoadScore(const std::string& path, CRuvenkDoc& doc);
// Prints "PROGRAM: FILE: the reader's message (section, line and column where
// reading stopped)" for a score read with an error.
void ReportReadError(const std::string& path, const CRuvenkDoc& doc);
// The option that makes an output from a score read with an error: what was
// read, up to the fault. Without it no file is written from such a score.
inline constexpr std::string_view PARTIAL_OPTION = "--partial";
// Whether `output` may be made from the score read from `input`: always for a
// score read whole; for one read with an error only when `partial`. A refusal
// reports the read error and that the output was not written.
bool MayWriteFrom(const std::string& input, const CRuvenkDoc& doc, bool partial,
                  const std::string& output);
int UsageError(std::string_view message);

// Whether the path's name ends in `ext` (".pdf"), in any case.
bool HasExtension(const std::string& path, std::string_view ext);
// Whether two paths name one existing file: the same device and inode, so
// that a second hard link or a symbolic link is recognised.
bool SameFile(const std::string& a, const std::string& b);
// Refuses, saying so, to write `output` over the file `input` it is made
// from. A score file may be saved over itself (both named .rvk): that loses
// nothing. True when the output would destroy its input.
bool WritesOverInput(const std::string& input, const std::string& output);
// The usage text, every command with its options.
void PrintUsage(std::ostream& out);

// A JSON string literal of a UTF-8 text.
std::string JsonString(std::string_view text);

int RunInfo(const Args& args);
int RunConvert(const Args& args);
// convert --to FORMATS [--out-dir DIR] FILE...: many files in one process.
int RunConvertMany(const Args& args);
// The drawing commands live in the drawing module (cli/CliModules.h).
int RunRender(const Args& args);
int RunTrace(const Args& args);
// Whether a path names a picture or a printed file (.png, .svg, .pdf).
bool IsPictureFile(const std::string& path);
int RunDump(const Args& args);
int RunWalk(const Args& args);
int RunCheck(const Args& args);
int RunMidi(const Args& args);
int RunPlay(const Args& args);
int RunNotes(const Args& args);
int RunEdit(const Args& args);
int RunTranspose(const Args& args);
int RunGlyphs(const Args& args);
// convert with a SymbTr text score (.txt) in, or a MusicXML file (.musicxml, .xml) out.
bool IsSymbTrFile(const std::string& path);
bool IsMusicXmlFile(const std::string& path);
bool IsMidiFile(const std::string& path);
int RunImportSymbTr(const Args& args);
// Imports a SymbTr text score into doc, its warnings printed; EXIT_OK,
// EXIT_USAGE when the file cannot be read, EXIT_FINDINGS when it cannot be
// imported (message printed).
int ImportScore(const std::string& path, CRuvenkDoc& doc, ImportReport* counts = nullptr,
                const ImportOptions* options = nullptr);
int RunExportMusicXml(const Args& args);
