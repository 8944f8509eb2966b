// A score read from a file and laid out with one screen pass, as the program
// always has drawn a score before it is checked, played or exported.
#pragma once

#include <limits>
#include <memory>
#include <string>

#include "interchange/SymbTrImport.h"
#include "model/CRuvenkDoc.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"

class Surface;
class TextMeasurer;

// The view's window on the command line: scrolled to the top, tall enough to
// show every page; beeps are dropped, message boxes answered with their
// default (the tool reports read errors itself).
class CliViewHost : public ViewHost {
public:
    int ScrollY() const override { return 0; }
    int ClientHeight() const override { return 1 << 24; }
    void SetScrollSize(int width, int height) override {
        scrollWidth = width;
        scrollHeight = height;
    }
    void ScrollToY(int) override {}
    void Invalidate() override {}
    void Beep(int, int) override {}
    MessageAnswer MessageBox(const std::string&, const std::string&, MessageIcon,
                             MessageButtons buttons) override {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }

    int scrollWidth = 0;
    int scrollHeight = 0;
};

struct CliScore {
    CliScore() : view(doc, host) {}
    CRuvenkDoc doc;
    CliViewHost host;
    CRuvenkView view;
    // How a SymbTr text score is imported (--spelling).
    ImportOptions import;
};

// Reads `path` into score, a score file or a SymbTr text score (.txt):
// EXIT_OK; EXIT_USAGE (message printed) when the file cannot be read;
// EXIT_FINDINGS (message printed) when a SymbTr score cannot be imported (as
// score.import says). A read error inside a score file is left in
// score.doc.loadError.
int LoadCliScore(const std::string& path, CliScore& score);
// While one exists, LoadCliScore imports each SymbTr text score once: a
// second load of the same file with the same options takes the score made
// by the first, and its warnings are not told again. The batch conversion
// holds one per input file, whose formats each load it.
class ImportOnce {
public:
    ImportOnce();
    ~ImportOnce();
    ImportOnce(const ImportOnce&) = delete;
    ImportOnce& operator=(const ImportOnce&) = delete;

private:
    friend int LoadCliScore(const std::string& path, CliScore& score);
    std::string path_;
    ImportOptions options_;
    std::string bytes_;  // the imported score as a score file; empty until made
    ImportOnce* outer_;
};

// Takes --spelling notation|exact, for a SymbTr text score's import; false
// (message printed) on another value.
bool TakeSpelling(std::vector<std::string>& args, ImportOptions& options);
// One screen pass at the given full-screen width onto `surface`; the cursor
// stays where reading left it.
void DrawScreen(CliScore& score, int screenWidth, Surface& surface);
// One screen pass that only positions the figures.
void LayOutScreen(CliScore& score, int screenWidth);

// Where a picture of the screen layout lies on the view's canvas: the full
// width of the staves with an equal margin on both sides (room for closing
// barlines past the line end and for the marks at the staff's ends), and the
// full height of every page. Read after a screen pass.
struct PictureFrame {
    int left = 0;  // canvas x of the picture's left edge (may be negative)
    int width = 0;
    int height = 0;
};
PictureFrame ScreenPictureFrame(const CliScore& score);

// The value of option `name` ("--script") in args, left unchanged when the
// option is absent. Removes the option and its value from args; false (with a
// message) when the value is missing.
bool TakeTextOption(std::vector<std::string>& args, const std::string& name, std::string& value);
// Likewise for an integer option ("--screen-width"); false (with a message
// naming the range) on a value that is no number or lies outside min..max.
bool TakeIntOption(std::vector<std::string>& args, const std::string& name, int& value,
                   int min = std::numeric_limits<int>::min(),
                   int max = std::numeric_limits<int>::max());
bool TakeFlag(std::vector<std::string>& args, const std::string& name);
