// "Donanim ve Ölcü": the key signature typed as up to seven short codes (a
// note letter, an accidental character, optionally the number of komas), shown
// at once on a small staff in the document's accidental system and style. An
// invalid keystroke is undone at once with a 500 Hz beep. The view keeps one
// instance for its whole life: the texts outlive one use.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/PreviewArea.h"
#include "model/DrawContext.h"
#include "model/sAriza.h"

class Beeper;
class CRuvenkDoc;
class Surface;

class KeySignatureDialog {
public:
    static constexpr std::string_view CAPTION = "Donanim ve Ölcü";
    static constexpr int EDITS = 7;
    static constexpr int EDIT_LIMIT = 3;  // characters per edit
    static constexpr int REFUSAL_HZ = 500;
    static constexpr int REFUSAL_MS = 100;

    // The notation settings the preview draws with: the document's, or the
    // ones the system dialog has just accepted.
    struct Settings {
        int accidentalSystem = 0;
        int drawingStyle = 0;
        int fixedSlopes = 0;
        int showKomaValue = 0;
    };

    KeySignatureDialog();

    void SetSettings(const Settings& settings) { settings_ = settings; }
    // The screen's layout units, which the preview draws with.
    void SetScreenMetrics(const Metrics& screen) { screen_ = screen; }
    const Settings& GetSettings() const { return settings_; }
    static Settings SettingsOf(const CRuvenkDoc& doc);

    // Before a use: the document's settings, and the texts of its key
    // signature (the natural on the middle line left out). With an empty key
    // signature the texts of the last use stay.
    void Open(const CRuvenkDoc& doc);
    // When the window is set up: every entry empty; the texts rebuild them.
    void Initialise();

    const std::string& Text(int i) const { return texts_[static_cast<std::size_t>(i)]; }
    // An edit's text as the user left it (UTF-8).
    void SetText(int i, std::string text);

    // Reads every text into its entry. A text that is refused goes back to the
    // last accepted one with a beep; true when some text was put back, so that
    // the window rewrites its edits.
    bool Refresh(Beeper& beeper);

    // The entry an edit holds, or null while it holds none.
    const sAriza* Entry(int i) const;

    // The preview, in the dialog's coordinates (baseUnit b, stepUnit s of the
    // screen): a white box from (68b, 6b) to (127b, 43b), the clef, the
    // entries and the five staff lines.
    using Box = PreviewArea;
    Box PreviewBox() const;
    void Draw(Surface& surface);

    // OK: the document's key signature rebuilt from the entries, a natural on
    // the middle line at the front when no entry lies there.
    void Apply(CRuvenkDoc& doc) const;

private:
    enum class Outcome { Cleared, Accepted, Refused };
    Outcome Parse(int i);
    static void Clear(sAriza& entry);
    static void Restore(sAriza& entry, const sAriza& from);

    // The context the preview draws with: the screen's units and the settings.
    DrawContext PreviewContext() const;

    Settings settings_;
    Metrics screen_;
    std::array<std::string, EDITS> texts_;
    std::array<std::string, EDITS> accepted_;
    std::array<sAriza, EDITS> entries_;
};
