// ruvenk-cli convert --to pdf,mid[,...] [--out-dir DIR] FILE...: converts
// many scores in one process, so that the drawing module, its fonts and the
// glyph pictures are loaded once for all of them. Each file is converted as
// `convert FILE OUT` converts it (with --partial, as `convert --partial`); a
// file that fails does not stop the others.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <set>
#include <string_view>

#include "cli/CliCommon.h"
#include "cli/CliLayout.h"
#include "model/ScoreFile.h"

namespace {

constexpr std::array<std::string_view, 6> kFormats{"pdf", "png", "svg", "mid", "musicxml", "rvk"};

bool ParseFormats(const std::string& list, std::vector<std::string>& formats) {
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string format = list.substr(start, comma - start);
        if (std::find(kFormats.begin(), kFormats.end(), format) == kFormats.end()) return false;
        if (std::find(formats.begin(), formats.end(), format) == formats.end())
            formats.push_back(format);
        start = comma + 1;
    }
    return !formats.empty();
}

// "dir/piece.txt" → "piece"; the folder is returned in `folder` ("dir/" or "").
std::string Stem(const std::string& path, std::string& folder) {
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

bool MakeFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

int RunConvertMany(const Args& given) {
    Args args = given;
    std::string list, outDir;
    if (!TakeTextOption(args, "--to", list) || !TakeTextOption(args, "--out-dir", outDir))
        return EXIT_USAGE;
    const bool partial = TakeFlag(args, std::string(PARTIAL_OPTION));
    ImportOptions import;
    if (!TakeSpelling(args, import)) return EXIT_USAGE;
    std::vector<std::string> formats;
    if (!ParseFormats(list, formats))
        return UsageError("--to takes a comma-separated list of pdf, png, svg, mid, musicxml, rvk");
    for (const std::string& a : args)
        if (a.size() > 1 && a[0] == '-') return UsageError("unknown option '" + a + "'");
    if (args.empty()) return UsageError("convert --to takes one or more score files");
    if (!outDir.empty()) {
        if (!MakeFolder(outDir)) {
            std::cerr << "ruvenk-cli: cannot make the folder " << outDir << "\n";
            return EXIT_USAGE;
        }
        if (outDir.back() != '/') outDir += '/';
    }

    const bool progress = isatty(STDERR_FILENO) != 0;
    const std::size_t total = args.size();
    std::size_t failed = 0;
    std::set<std::string> written;      // outputs of this call, so that none is made twice
    std::vector<std::string> replaced;  // existing outputs written over with other content
    for (std::size_t i = 0; i < total; ++i) {
        const std::string& in = args[i];
        std::string folder;
        const std::string stem = Stem(in, folder);
        bool ok = true;
        const ImportOnce importOnce;  // a SymbTr score is imported once for all its formats
        for (const std::string& format : formats) {
            const std::string out = (outDir.empty() ? folder : outDir) + stem + "." + format;
            if (out == in || SameFile(in, out)) {
                std::cerr << "ruvenk-cli: " << in << ": would be written over itself\n";
                ok = false;
                continue;
            }
            if (!written.insert(out).second) {
                std::cerr << "ruvenk-cli: " << in << ": " << out
                          << " is already made from another file of this call\n";
                ok = false;
                continue;
            }
            Args one{in, out};
            if (partial) one.emplace_back(PARTIAL_OPTION);
            if (IsSymbTrFile(in)) {
                one.emplace_back("--spelling");
                one.emplace_back(SpellingName(import.spelling));
            }
            // An existing output of other content is replaced: the summary
            // names it, so that no earlier result is lost unseen.
            std::string before, error;
            const bool existed = ReadFileBytes(out, before, error);
            if (RunConvert(one) != EXIT_OK) {
                ok = false;
            } else if (std::string after;
                       existed && (!ReadFileBytes(out, after, error) || after != before)) {
                replaced.push_back(out);
            }
        }
        if (!ok) ++failed;
        if (progress)
            std::cerr << "[" << i + 1 << "/" << total << "] " << in
                      << (ok ? ": tamam" : ": dönüştürülemedi") << std::endl;
    }
    std::cout << total - failed << " dosya dönüştürüldü, " << failed << " dosya dönüştürülemedi\n";
    for (const std::string& out : replaced)
        std::cout << "önceki çıktının yerine yazıldı: " << out << "\n";
    return failed == 0 ? EXIT_OK : EXIT_FINDINGS;
}
