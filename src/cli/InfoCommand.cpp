// ruvenk-cli info FILE.rvk: a JSON summary of a score.
#include <iostream>
#include <map>

#include "cli/CliCommon.h"
#include "model/CRuvenkDoc.h"

// The JSON goes to standard output even when the score loaded with a nonzero loadError. The exit
// code then becomes EXIT_FINDINGS, after the error report.
int RunInfo(const Args& args) {
    if (args.size() != 1) return UsageError("info takes one score file");
    CRuvenkDoc doc;
    // Only a failed load stops here. A score that reads with a nonzero loadError goes on to be
    // summarised.
    if (!LoadScore(args[0], doc)) return EXIT_USAGE;

    // A std::map keeps its keys sorted, so figuresByKind lists kind names in sorted order, and
    // only kinds that occur. For example, three figures of one kind and one of another give two
    // pairs with counts 3 and 1.
    std::map<std::string_view, int> counts;
    for (auto& f : doc.figures) ++counts[KindName(f->kind)];

    std::ostream& o = std::cout;
    o << "{\n";
    o << "  \"file\": " << JsonString(args[0]) << ",\n";
    o << "  \"fileVersion\": " << doc.fileVersion << ",\n";
    o << "  \"loadError\": " << doc.loadError << ",\n";
    // The loadErrorMessage key is present only when loadError is nonzero.
    if (doc.loadError != 0)
        o << "  \"loadErrorMessage\": " << JsonString(LoadErrorMessage(doc.loadError)) << ",\n";
    o << "  \"settings\": {\n"
      << "    \"accidentalSystem\": " << doc.accidentalSystem << ",\n"
      << "    \"drawingStyle\": " << doc.drawingStyle << ",\n"
      << "    \"showKomaValue\": " << doc.showKomaValue << ",\n"
      << "    \"fixedSlopes\": " << doc.fixedSlopes << ",\n"
      << "    \"sizeFactor\": " << doc.sizeFactor << ",\n"
      << "    \"staffDistance\": " << doc.staffDistance << ",\n"
      << "    \"lyricLineCount\": " << doc.lyricLineCount << ",\n"
      << "    \"lyricGap\": " << doc.lyricGap << ",\n"
      << "    \"spareGap\": " << doc.spareGap << "\n"
      << "  },\n";
    o << "  \"titleBlock\": {\n"
      << "    \"title\": " << JsonString(doc.title) << ",\n"
      << "    \"hideTitle\": " << doc.hideTitle << ",\n"
      << "    \"composer\": " << JsonString(doc.composer) << ",\n"
      << "    \"hideComposer\": " << doc.hideComposer << ",\n"
      << "    \"lyricist\": " << JsonString(doc.lyricist) << ",\n"
      << "    \"hideLyricist\": " << doc.hideLyricist << ",\n"
      << "    \"makam\": " << JsonString(doc.makamName) << ",\n"
      << "    \"hideMakam\": " << doc.hideMakam << ",\n"
      << "    \"form\": " << JsonString(doc.formName) << ",\n"
      << "    \"hideForm\": " << doc.hideForm << "\n"
      << "  },\n";
    o << "  \"keySignature\": [";
    for (int i = 0; i < doc.KeySignatureCount(); ++i) {
        // Indices run below KeySignatureCount, and each entry is dereferenced without a null
        // check.
        const sAriza& e = *doc.keySignature[static_cast<std::size_t>(i)];
        o << (i ? ",\n" : "\n") << "    {\"staffPos\": " << e.staffPos
          << ", \"komaTenths\": " << e.komaTenths << ", \"symbols\": [";
        for (int s = 0; s < SYSTEM_COUNT; ++s) o << (s ? ", " : "") << e.symbols[s];
        o << "]}";
    }
    // An empty key signature prints "[]" on one line. Otherwise the closing bracket goes on its
    // own line after the last entry.
    o << (doc.KeySignatureCount() ? "\n  ],\n" : "],\n");
    o << "  \"figureCount\": " << doc.FigureCount() << ",\n";
    o << "  \"figuresByKind\": {";
    // Suppresses the comma before the first kind, so the object is also valid JSON when empty.
    bool first = true;
    for (auto& [name, n] : counts) {
        o << (first ? "" : ", ") << JsonString(name) << ": " << n;
        first = false;
    }
    o << "}\n}\n";
    // The read error is reported after the complete JSON, so the summary stays whole while the
    // exit code marks the problem.
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
