#include "cli/CliLayout.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <utility>

#include "cli/CliCommon.h"
#include "model/ScoreFile.h"
#include "view/TraceSurface.h"

namespace {

ImportOnce* activeImport = nullptr;

bool SameOptions(const ImportOptions& a, const ImportOptions& b) {
    return a.spelling == b.spelling && a.firstUsul == b.firstUsul;
}

}  // namespace

ImportOnce::ImportOnce() : outer_(std::exchange(activeImport, this)) {}

ImportOnce::~ImportOnce() {
    activeImport = outer_;
}

int LoadCliScore(const std::string& path, CliScore& score) {
    if (!IsSymbTrFile(path)) return LoadScore(path, score.doc) ? EXIT_OK : EXIT_USAGE;
    // A SymbTr text score is imported and taken through the score file's
    // bytes in memory: what is drawn or played is exactly what converting
    // it to .rvk first and using that file gives.
    ImportOnce* once = activeImport;
    const bool made = once != nullptr && !once->bytes_.empty() && once->path_ == path &&
                      SameOptions(once->options_, score.import);
    std::string own;
    if (!made) {
        CRuvenkDoc imported;
        if (const int code = ImportScore(path, imported, nullptr, &score.import); code != EXIT_OK)
            return code;
        own = imported.WriteToBytes();
        if (once != nullptr) {
            once->path_ = path;
            once->options_ = score.import;
            once->bytes_ = std::move(own);
        }
    }
    const std::string& bytes = once != nullptr ? once->bytes_ : own;
    score.doc.pathName = path;
    score.doc.ReadFrom(bytes);
    return EXIT_OK;
}

bool TakeSpelling(std::vector<std::string>& args, ImportOptions& options) {
    std::string spelling(SpellingName(options.spelling));
    if (!TakeTextOption(args, "--spelling", spelling)) return false;
    if (ParseSpelling(spelling, options.spelling)) return true;
    UsageError("--spelling takes notation or exact");
    return false;
}

void DrawScreen(CliScore& score, int screenWidth, Surface& surface) {
    score.view.OnInitialUpdate(screenWidth);
    // Reading leaves the cursor at the start; the view takes it as seen, so
    // that the pass does not ask to scroll to it.
    score.doc.lastCursorIndex = score.doc.cursorIndex;
    score.view.OnDraw(surface);
}

void LayOutScreen(CliScore& score, int screenWidth) {
    // Figure positions do not depend on text widths: no font metrics needed.
    ApproximateTextMeasurer measurer;
    TraceSurface surface(nullptr, measurer);
    DrawScreen(score, screenWidth, surface);
}

PictureFrame ScreenPictureFrame(const CliScore& score) {
    const Metrics& m = score.view.ScreenMetrics();
    // Ten step units: more than the widest overhang of a closing barline.
    const int margin = 10 * m.stepUnit;
    PictureFrame frame;
    frame.left = m.lineStart - margin;
    frame.width = m.lineEnd - m.lineStart + 2 * margin;
    frame.height = score.host.scrollHeight;
    return frame;
}

bool TakeTextOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return true;
    if (it + 1 == args.end()) {
        std::cerr << "ruvenk-cli: " << name << " needs a value\n";
        return false;
    }
    value = *(it + 1);
    args.erase(it, it + 2);
    return true;
}

bool TakeIntOption(std::vector<std::string>& args, const std::string& name, int& value, int min,
                   int max) {
    if (std::find(args.begin(), args.end(), name) == args.end()) return true;
    std::string text;
    if (!TakeTextOption(args, name, text)) return false;
    long long parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || parsed < min ||
        parsed > max) {
        std::cerr << "ruvenk-cli: " << name << " takes a whole number";
        if (min != std::numeric_limits<int>::min() || max != std::numeric_limits<int>::max())
            std::cerr << " in " << min << ".." << max;
        std::cerr << ", not '" << text << "'\n";
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    auto it = std::find(args.begin(), args.end(), name);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}
