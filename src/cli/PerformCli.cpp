/*
 * Supplies the command-line pieces of the performing commands. CliPrompter turns each dialog
 * message into a single line on standard error and answers it without waiting. TakePerformOptions
 * parses the options into PerformOptions, and NoOptionsLeft then rejects anything left over.
 * PrepareScore loads and lays out the score, and CheckRange validates --from and --to against its
 * figure count. ApplyOptions overlays only the given values onto MidiSettings. PrintFindings and
 * FinishWithReadState report problems and set the exit code.
 */
#include "cli/PerformCli.h"

#include <algorithm>
#include <iostream>

#include "model/Catalogue.h"
#include "view/Metrics.h"

// Trailing newlines are removed and inner ones become spaces, so "a\nb\n" prints as "a b". The
// icon is ignored.
MessageAnswer CliPrompter::MessageBox(const std::string& caption, const std::string& text,
                                      MessageIcon, MessageButtons buttons) {
    std::string oneLine = text;
    while (!oneLine.empty() && oneLine.back() == '\n') oneLine.pop_back();
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    std::cerr << "ruvenk-cli: " << caption << ": " << oneLine << "\n";
    // Ok is returned for Ok and OkCancel boxes and Yes for any other buttons, so every prompt
    // proceeds as if accepted.
    return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel
               ? MessageAnswer::Ok
               : MessageAnswer::Yes;
}

// When the option is absent, true is returned and value stays unset. When it is present, its
// integer must parse or false is returned.
bool TakeOptional(Args& args, const std::string& name, std::optional<int>& value) {
    if (std::find(args.begin(), args.end(), name) == args.end()) return true;
    int v = 0;
    if (!TakeIntOption(args, name, v)) return false;
    value = v;
    return true;
}

bool TakePerformOptions(Args& args, PerformOptions& o, bool forPlay) {
    o.listen = TakeFlag(args, "--listen");
    o.partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    // The && chain stops at the first failing option, leaving later options in args.
    bool ok =
        TakeSpelling(args, o.import) &&
        TakeIntOption(args, "--screen-width", o.screenWidth, MIN_SCREEN_WIDTH, MAX_SCREEN_WIDTH) &&
        TakeOptional(args, "--from", o.from) && TakeOptional(args, "--to", o.to) &&
        TakeOptional(args, "--ahenk", o.ahenk) &&
        TakeOptional(args, "--instrument1", o.instrument1) &&
        TakeOptional(args, "--instrument2", o.instrument2) &&
        TakeOptional(args, "--kudum", o.kudum) && TakeOptional(args, "--volume1", o.volume1) &&
        TakeOptional(args, "--volume2", o.volume2) &&
        TakeOptional(args, "--kudum-volume", o.kudumVolume) &&
        TakeOptional(args, "--tempo", o.tempo);
    std::string tuning;
    ok = ok && TakeTextOption(args, "--tuning", tuning);
    if (ok && !tuning.empty()) {
        o.tuning = TuningByName(tuning);
        // TuningByName gives a negative value for any name other than the accepted ones.
        if (*o.tuning < 0) {
            std::cerr << "ruvenk-cli: --tuning takes model or exact\n";
            return false;
        }
    }
    // --wav and --soundfont are taken only for play. In other modes they stay in args, and
    // NoOptionsLeft rejects them.
    if (ok && forPlay)
        ok = TakeTextOption(args, "--wav", o.wav) &&
             TakeTextOption(args, "--soundfont", o.soundFont);
    if (!ok) return false;
    // A range without --listen is refused, because only the listening file uses it.
    if ((o.from || o.to) && !o.listen) {
        std::cerr << "ruvenk-cli: --from and --to choose the figures --listen plays\n";
        return false;
    }
    return true;
}

// Any argument longer than one character that starts with '-' counts as unknown. A lone "-" passes
// as a positional argument.
bool NoOptionsLeft(const Args& args) {
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-') {
            std::cerr << "ruvenk-cli: unknown option " << a << "\n";
            return false;
        }
    return true;
}

int PrepareScore(const std::string& path, int screenWidth, CliScore& score) {
    // The options' import choice is set by the caller (score.import).
    if (const int code = LoadCliScore(path, score); code != EXIT_OK) return code;
    LayOutScreen(score, screenWidth);
    return EXIT_OK;
}

// Only options that were given overwrite a setting. Every other setting keeps its dialog or
// listening value.
void ApplyOptions(const PerformOptions& o, MidiSettings& s) {
    if (o.ahenk) s.ahenk = *o.ahenk;
    if (o.instrument1) s.instrument1 = *o.instrument1;
    if (o.instrument2) s.instrument2 = *o.instrument2;
    if (o.kudum) s.kudumOff = *o.kudum;
    if (o.volume1) s.volume1 = *o.volume1;
    if (o.volume2) s.volume2 = *o.volume2;
    if (o.kudumVolume) s.kudumVolume = *o.kudumVolume;
    if (o.tempo) s.fileTempo = *o.tempo;  // the tempo edit; the base tempo stays
    if (o.tuning) s.tuning = *o.tuning;
}

// With count 10, no options gives 0..10 and from 4, to 4 is accepted as an empty range. From 4, to
// 2 is refused, as is to 11.
bool CheckRange(const PerformOptions& o, int count) {
    const int first = o.from.value_or(0), end = o.to.value_or(count);
    if (first < 0 || first > end || end > count) {
        std::cerr << "ruvenk-cli: --from and --to must satisfy 0 <= from <= to <= " << count
                  << "\n";
        return false;
    }
    return true;
}

void PrintFindings(std::ostream& out, const CRuvenkDoc& doc, const std::vector<Finding>& findings) {
    // The index is the figure's position in the document, or -1 when it is not among the
    // document's figures. Each finding rescans all figures.
    for (const Finding& f : findings) {
        int index = -1;
        for (int i = 0; i < doc.FigureCount(); ++i)
            if (doc.figures[static_cast<std::size_t>(i)].get() == f.figure) index = i;
        // A code outside the message table prints with empty message text.
        const bool known = f.code >= 0 && f.code < MESSAGE_COUNT;
        out << index << '\t' << f.code << '\t'
            << (known ? CHECK_MESSAGES[static_cast<std::size_t>(f.code)] : "") << '\n';
    }
}

// The code is returned unchanged for a clean read. After a read error, EXIT_OK becomes
// EXIT_FINDINGS, while other failure codes are kept.
int FinishWithReadState(const std::string& path, const CRuvenkDoc& doc, int code) {
    if (doc.loadError == 0) return code;
    ReportReadError(path, doc);
    return code == EXIT_OK ? EXIT_FINDINGS : code;
}
