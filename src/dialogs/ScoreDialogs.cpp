/*
 * Runs the score's settings dialogs through the DialogWindows port and writes accepted values into
 * the view's document. Run answers dialog requests from the view by kind, and OnCommand maps menu
 * numbers to the commands. Each command loads a dialog, shows it, and applies it only on OK.
 * system_ and keySignature_ live as long as this object, so key-signature texts and settings carry
 * from one use to the next; the other dialogs are local.
 */
#include "dialogs/ScoreDialogs.h"

#include "model/CRuvenkDoc.h"
#include "model/sHane.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"
#include "view/EditCommands.h"

ScoreDialogs::ScoreDialogs(EditCommands& editing, ViewHost& host, DialogWindows& windows)
    : editing_(editing), view_(editing.View()), host_(host), windows_(windows) {
    // Gives the key-signature dialog the document's settings before its first Open.
    keySignature_.SetSettings(KeySignatureDialog::SettingsOf(view_.Document()));
}

DialogResult ScoreDialogs::Run(DialogLogic& request) {
    switch (request.Kind()) {
        case DialogKind::Volta:
            // The static casts rely on Kind matching the request's concrete type.
            return windows_.RunVolta(static_cast<VoltaDialogLogic&>(request));
        case DialogKind::StaffRemark:
            return windows_.RunRemark(static_cast<RemarkDialogLogic&>(request));
        case DialogKind::Section: {
            SectionDialog form(static_cast<SectionDialogLogic&>(request), view_.ScreenMetrics());
            return windows_.RunSection(form);
        }
        case DialogKind::Sizes:
            return SizesCommand();
        case DialogKind::Title:
            return TitleCommand();
        case DialogKind::KeySignatureDialog:
            return KeySignatureCommand();
    }
    return DialogResult::Cancel;
}

bool ScoreDialogs::OnCommand(int command) {
    switch (command) {
        case menu::SYSTEM:
            SystemCommand();
            return true;
        case menu::KEY_SIGNATURE:
            KeySignatureCommand();
            return true;
        case menu::TITLE:
            TitleCommand();
            return true;
        case menu::SIZES:
            SizesCommand();
            return true;
        case menu::SECTION:
            SectionCommand();
            return true;
        case menu::NEW_SCORE:
            NewScoreCommand();
            return true;
        default:
            return false;
    }
}

DialogResult ScoreDialogs::SystemCommand() {
    CRuvenkDoc& doc = view_.Document();
    system_.Load(doc);
    if (windows_.RunSystem(system_) != DialogResult::Ok) return DialogResult::Cancel;
    // Read before Store so that a change of system can be detected.
    const int oldSystem = doc.accidentalSystem;
    system_.Store(doc);
    doc.SetModifiedFlag();
    // Keeps the key-signature preview in step with the new settings.
    keySignature_.SetSettings(KeySignatureDialog::SettingsOf(doc));
    if (doc.accidentalSystem != oldSystem) {
        doc.ChooseMissingGlyphs();
        editing_.ShowAccidentalButtons();
    }
    host_.Invalidate();
    return DialogResult::Ok;
}

DialogResult ScoreDialogs::KeySignatureCommand() {
    CRuvenkDoc& doc = view_.Document();
    // The order matters: Open sets the settings and texts, Initialise empties the entries, and
    // Refresh reads the texts into them so the preview shows them when the window opens.
    keySignature_.Open(doc);
    keySignature_.SetScreenMetrics(view_.ScreenMetrics());
    keySignature_.Initialise();
    keySignature_.Refresh(host_);
    const DialogResult result = windows_.RunKeySignature(keySignature_);
    if (result == DialogResult::Ok) {
        // The entries follow the texts as OK found them.
        keySignature_.Refresh(host_);
        keySignature_.Apply(doc);
        host_.Invalidate();
    }
    return result;
}

DialogResult ScoreDialogs::TitleCommand() {
    return TitleAndKeySignature(true);
}

DialogResult ScoreDialogs::TitleAndKeySignature(bool keySignatureAfterCancel) {
    CRuvenkDoc& doc = view_.Document();
    TitleDialog dialog;
    dialog.Load(doc);
    const DialogResult result = windows_.RunTitle(dialog);
    if (result == DialogResult::Ok) {
        dialog.Apply(doc);
        host_.Invalidate();
    } else if (!keySignatureAfterCancel) {
        return result;
    }
    // For the title command, the key-signature dialog may follow even a cancelled title, and the
    // title's result is returned. For a new score only an accepted title gets here, and the
    // key-signature result is returned when that dialog is shown.
    if (doc.KeySignatureCount() == 0 || doc.accidentalSystem != SYSTEM_AREL_EZGI) {
        const DialogResult keys = KeySignatureCommand();
        if (!keySignatureAfterCancel) return keys;
    }
    return result;
}

DialogResult ScoreDialogs::SizesCommand() {
    CRuvenkDoc& doc = view_.Document();
    SizesDialog dialog;
    dialog.Load(doc);
    const DialogResult result = windows_.RunSizes(dialog);
    // An OK with a field that fails Check is treated as a cancel, and nothing is applied.
    if (result == DialogResult::Ok && dialog.Check().field == SizesDialog::Field::None) {
        dialog.Apply(doc);
        host_.Invalidate();
        return DialogResult::Ok;
    }
    return DialogResult::Cancel;
}

void ScoreDialogs::SectionCommand() {
    CRuvenkDoc& doc = view_.Document();
    if (!doc.figures.empty() && doc.figures.front()->kind == KIND_HANE) {
        // A 440 Hz, 100 ms beep refuses a second marker at the start.
        host_.Beep(440, 100);
        return;
    }
    // The cursor goes to the start so the editing command inserts the marker there.
    doc.cursorIndex = 0;
    editing_.OnCommand(cmd::SECTION);
}

void ScoreDialogs::NewScoreCommand() {
    // Each dialog of a new score leads to the next; a cancel ends the chain
    // there.
    if (TitleAndKeySignature(false) != DialogResult::Ok) return;
    SectionCommand();
}
