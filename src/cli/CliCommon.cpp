/*
 * Helpers shared by the ruvenk-cli commands. A command reads a score with LoadScore, which
 * succeeds once the bytes are read whatever the parse gave. It then asks MayWriteFrom whether the
 * document's loadError and the --partial flag let it write. Refusals and read errors go to
 * standard error with the ruvenk-cli prefix. SameFile and WritesOverInput keep an output from
 * replacing its input.
 */
#include "cli/CliCommon.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"

// Arguments after "--" that start with '-' get a "./" prefix so that later option parsing takes
// them as paths. For example, {"convert", "--", "-a.rvk"} becomes {"convert", "./-a.rvk"}. Only
// the first "--" is removed; a later "--" becomes "./--".
Args EndOfOptions(Args args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    if (end == args.end()) return args;
    for (auto it = end + 1; it != args.end(); ++it)
        if (!it->empty() && (*it)[0] == '-') *it = "./" + *it;
    args.erase(end);
    return args;
}

// Whether the bytes parsed is left in doc.loadError for MayWriteFrom or ReportReadError to judge.
bool LoadScore(const std::string& path, CRuvenkDoc& doc) {
    std::string bytes, error;
    if (!ReadFileBytes(path, bytes, error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return false;
    }
    doc.pathName = path;
    doc.ReadFrom(bytes);
    return true;
}

bool HasExtension(const std::string& path, std::string_view ext) {
    // Only the path is lowered, so ext must be given in lower case: "Song.RVK" matches ".rvk", but
    // ".RVK" would match nothing.
    if (path.size() < ext.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i) {
        char c = path[path.size() - ext.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != ext[i]) return false;
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    // Same device and inode, so hard links and differently spelled paths count as one file. The
    // result is false when either path cannot be stat'ed, such as an output not yet made.
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool WritesOverInput(const std::string& input, const std::string& output) {
    // "-" and distinct files never clash, and an .rvk written onto the same .rvk is let through.
    // Any other same-file pair is reported.
    if (input == "-" || output == "-" || !SameFile(input, output)) return false;
    if (HasExtension(input, ".rvk") && HasExtension(output, ".rvk")) return false;
    std::cerr << "ruvenk-cli: " << input << ": would be written over itself (as " << output
              << ")\n";
    return true;
}

namespace {

// Where reading stopped, as "line 7, column 12".
std::string ReadPlaceText(const ReadPlace& place) {
    return "line " + std::to_string(place.line) +
           (place.atEnd ? ", at the end of the file" : ", column " + std::to_string(place.column));
}

}  // namespace

void ReportReadError(const std::string& path, const CRuvenkDoc& doc) {
    std::cerr << "ruvenk-cli: " << path << ": " << LoadErrorMessage(doc.loadError) << " (section "
              << doc.loadError << ", " << ReadPlaceText(doc.loadErrorPlace) << ")\n";
}

bool MayWriteFrom(const std::string& input, const CRuvenkDoc& doc, bool partial,
                  const std::string& output) {
    // A clean read or --partial lets the caller write. Otherwise the error is reported along with
    // the output that will not be made.
    if (doc.loadError == 0 || partial) return true;
    ReportReadError(input, doc);
    std::cerr << "ruvenk-cli: " << output << " not written (" << PARTIAL_OPTION
              << " writes what was read)\n";
    return false;
}

void PrintUsage(std::ostream& out) {
    // Laid out as the reader sees it.
    // clang-format off
    out << "usage: ruvenk-cli info FILE.rvk\n"
        << "       ruvenk-cli --help\n"
        << "       ruvenk-cli convert IN.rvk OUT.rvk\n"
        << "       ruvenk-cli convert IN.rvk OUT.png|OUT.svg [--screen-width W]\n"
        << "       ruvenk-cli convert IN.rvk OUT.pdf [--page-size A4|Letter] [--dpi N]\n"
        << "       ruvenk-cli convert IN.txt OUT.rvk|OUT.musicxml [--report] [--spelling notation|exact]\n"
        << "                                                 [--exact-alter]\n"
        << "                                                 (SymbTr text score)\n"
        << "       ruvenk-cli convert IN.rvk OUT.musicxml [--exact-alter]\n"
        << "       ruvenk-cli convert IN.txt|IN.rvk OUT.pdf|OUT.png|OUT.svg|OUT.mid   (one call)\n"
        << "                                                 [--spelling notation|exact] (IN.txt)\n"
        << "       ruvenk-cli convert --to pdf,png,svg,mid,musicxml,rvk [--out-dir DIR]\n"
        << "                                                 [--spelling notation|exact] FILE...\n"
        << "       ruvenk-cli dump FILE.rvk [--screen-width W]\n"
        << "       ruvenk-cli dump FILE.mid\n"
        << "       ruvenk-cli walk IN.rvk [--from I --to J]\n"
        << "       ruvenk-cli check IN.rvk [--sub-measures]\n"
        << "       ruvenk-cli midi IN.rvk OUT.mid [PLAY OPTIONS]\n"
        << "       ruvenk-cli notes IN.rvk [PLAY OPTIONS]\n"
        << "       ruvenk-cli play IN.rvk [--wav OUT.wav] [--soundfont SF2] [PLAY OPTIONS]\n"
        << "         PLAY OPTIONS: --listen [--from I --to J], --ahenk N, --instrument1 N,\n"
        << "         --instrument2 N, --kudum 0|1, --volume1 N, --volume2 N, --kudum-volume N, --tempo N\n"
        << "         --tuning model|exact\n"
        << "       ruvenk-cli edit IN.rvk|- OUT.rvk --script FILE [--screen-width W]\n"
        << "       ruvenk-cli transpose IN.rvk OUT.rvk --by K | --to STEP\n"
        << "         moves every note by K komas (53 to the octave, -106..106), or the karar\n"
        << "         (the last note) to staff step STEP (a letter of QXYZDRMFSLTdrmfsltuvwqx\n"
        << "         or 0..22) keeping its alteration; the key signature moves along\n"
        << "       ruvenk-cli trace FILE.rvk [--screen-width W] [--print-width W --page N] [--names]\n"
        << "       ruvenk-cli glyphs OUT.png [--scale S]\n"
        << "  W is a screen width in 350..20000 (--print-width: 342..40000), --dpi 72..2400.\n"
        << "  A score read with an error is reported (exit 1) and no file is made from it;\n"
        << "  --partial with convert, midi, play --wav, edit or transpose writes what was read.\n";
    // clang-format on
}

// Prints the message and the full usage text to standard error, and hands back EXIT_USAGE for the
// caller to return.
int UsageError(std::string_view message) {
    std::cerr << "ruvenk-cli: " << message << "\n";
    PrintUsage(std::cerr);
    return EXIT_USAGE;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The comparison is unsigned, so UTF-8 bytes, which are negative as signed char,
                // are copied rather than escaped.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}
