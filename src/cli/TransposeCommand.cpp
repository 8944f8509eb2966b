// ruvenk-cli transpose IN.rvk OUT.rvk --by K | --to STEP: the editor's
// "Göçür..." over the whole score, key signature included. The report (the
// interval, the catalogue's makams with the moved key signature, the pitches
// without a sign of the score's system) goes to standard output.
#include <algorithm>
#include <iostream>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "model/CRuvenkDoc.h"
#include "model/ScoreFile.h"
#include "model/Transposition.h"

int RunTranspose(const Args& given) {
    Args args = given;
    const bool by = std::find(args.begin(), args.end(), "--by") != args.end();
    int komas = 0;
    std::string step;
    if (!TakeIntOption(args, "--by", komas, -MAX_TRANSPOSE_KOMAS, MAX_TRANSPOSE_KOMAS) ||
        !TakeTextOption(args, "--to", step))
        return EXIT_USAGE;
    const bool partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    if (args.size() != 2 || by == !step.empty())
        return UsageError("transpose takes IN.rvk OUT.rvk and one of --by K or --to STEP");

    TransposeRequest request;
    request.komas = komas;
    if (!step.empty()) {
        request.toStep = true;
        request.step = ParseStaffStep(step);
        if (request.step < 0)
            return UsageError("--to takes a staff step: a letter of " + std::string(NOTE_LETTERS) +
                              " or a number in 0..22, not '" + step + "'");
    }

    CRuvenkDoc doc;
    if (!LoadScore(args[0], doc)) return EXIT_USAGE;
    if (!MayWriteFrom(args[0], doc, partial, args[1])) return EXIT_FINDINGS;
    const TransposeReport report = Transpose(doc, request);
    if (!report.done) {
        std::cerr << "ruvenk-cli: " << args[0] << ": " << report.refusal << "\n";
        return EXIT_FINDINGS;
    }
    std::string error;
    if (!WriteFileBytes(args[1], doc.WriteToBytes(), error)) {
        std::cerr << "ruvenk-cli: " << error << "\n";
        return EXIT_USAGE;
    }
    std::cout << TransposeReportText(report) << "\n";
    if (doc.loadError != 0) {
        ReportReadError(args[0], doc);
        return EXIT_FINDINGS;
    }
    return EXIT_OK;
}
