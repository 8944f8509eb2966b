// A window for the view that is driven by an editing script: tall enough to
// show every page and never scrolled; it reports every beep, message box and
// dialog as a line of text, answers message boxes and dialogs with the answers
// the script queued, and keeps the figure bars' button states.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ViewHost.h"
#include "view/FigureBarState.h"

enum class ScriptAnswer { Yes, No, Ok, Cancel };

class ScriptHost : public ViewHost {
public:
    // Event lines also go to `out` when it is given.
    explicit ScriptHost(std::ostream* out = nullptr) : out_(out) {}

    int ScrollY() const override { return 0; }
    int ClientHeight() const override { return 1 << 24; }
    void SetScrollSize(int width, int height) override {
        scrollWidth = width;
        scrollHeight = height;
    }
    void ScrollToY(int) override {}
    void Invalidate() override { ++invalidations; }

    // "beep FREQ MS"
    void Beep(int frequency, int milliseconds) override;
    // `message "CAPTION" "TEXT"`; the next queued answer, else the box's
    // default (OK for a box with OK alone, otherwise No or Cancel).
    MessageAnswer MessageBox(const std::string& caption, const std::string& text, MessageIcon icon,
                             MessageButtons buttons) override;
    // `dialog "CAPTION" ok|cancel`; the handler when one is set, else the
    // next queued answer, else cancelled.
    DialogResult RunDialog(DialogLogic& dialog) override;

    void CaptureMouse() override { captured = true; }
    void ReleaseMouse() override { captured = false; }
    void CheckFigureButton(int command, bool pressed) override { bars.Check(command, pressed); }
    bool IsFigureButtonChecked(int command) const override { return bars.IsChecked(command); }
    void HideFigureBars(bool hide) override { bars.Hide(hide); }
    bool AreFigureBarsVisible() const override { return bars.Visible(); }
    void ShowFigureBar2Button(int command, bool show) override {
        bars.ShowBar2Button(command, show);
    }

    // Queues the answer to the next message box or dialog.
    void QueueAnswer(ScriptAnswer answer) { answers_.push_back(answer); }

    // Every event line so far.
    std::vector<std::string> events;
    // Decides dialogs when set (and may fill their fields).
    std::function<DialogResult(DialogLogic&)> dialogHandler;
    FigureBarState bars;
    bool captured = false;
    int invalidations = 0;
    int scrollWidth = 0, scrollHeight = 0;

private:
    void Emit(std::string line);
    std::optional<ScriptAnswer> NextAnswer();

    std::ostream* out_;
    std::deque<ScriptAnswer> answers_;
};

// A text as a double-quoted literal, with \" \\ \n \r \t escaped.
std::string QuotedText(const std::string& text);
