// The dialogs of one score view: the settings commands of the "&Veriler" menu
// and the dialogs the editing commands ask for. The view keeps one system
// dialog and one key-signature dialog for its whole life; every other dialog
// is made for one use. The windows that show them are a port.
#pragma once

#include "dialogs/KeySignatureDialog.h"
#include "dialogs/SectionDialog.h"
#include "dialogs/SizesDialog.h"
#include "dialogs/SystemDialog.h"
#include "dialogs/TitleDialog.h"
#include "platform/DialogLogic.h"
#include "view/EditDialogs.h"

class CRuvenkView;
class EditCommands;
class ViewHost;

// Port: shows one dialog modally and answers whether the user accepted it.
// The window reads the logic's values into its controls, reports every change
// of a control to the logic, and on OK leaves the logic holding the values.
class DialogWindows {
public:
    virtual ~DialogWindows() = default;
    virtual DialogResult RunSystem(SystemDialog& dialog) = 0;
    virtual DialogResult RunKeySignature(KeySignatureDialog& dialog) = 0;
    virtual DialogResult RunTitle(TitleDialog& dialog) = 0;
    virtual DialogResult RunSection(SectionDialog& dialog) = 0;
    virtual DialogResult RunSizes(SizesDialog& dialog) = 0;
    virtual DialogResult RunVolta(VoltaDialogLogic& dialog) = 0;
    virtual DialogResult RunRemark(RemarkDialogLogic& dialog) = 0;
};

// The score commands of the menus, by number.
namespace menu {
inline constexpr int SYSTEM = 32771;         // "&Sistem..."
inline constexpr int KEY_SIGNATURE = 32772;  // "&Donanim..."
inline constexpr int TITLE = 32773;          // "&Başlık..."
inline constexpr int SIZES = 32774;          // "&B&oyutlar..."
inline constexpr int SECTION = 32775;        // "&Hane - Usul..."
inline constexpr int NEW_SCORE = 32776;      // "&Yeni Nota..."
inline constexpr int FORMAL_CHECK = 32778;   // "&Bicimsel Denetim"
inline constexpr int GENERAL_CHECK = 32779;  // "&GenelDenetim"
inline constexpr int LISTEN = 32780;         // "&Dinle"
inline constexpr int MIDI = 32781;           // "&Midi Yap"
inline constexpr int TRANSPOSE = 32960;      // "&Göçür..."
}  // namespace menu

class ScoreDialogs {
public:
    // `editing` is the window's editing: the section command inserts through
    // it, and a change of accidental system changes its figure bar.
    ScoreDialogs(EditCommands& editing, ViewHost& host, DialogWindows& windows);

    // What the view's host answers when the view asks for a dialog.
    DialogResult Run(DialogLogic& request);
    // The settings commands 32771..32776; false for any other number.
    bool OnCommand(int command);

    // "&Sistem...": the four notation settings; a change of accidental system
    // gives the accidentals without a sign in the new system one, and shows
    // that system's accidental buttons.
    DialogResult SystemCommand();
    // "&Donanim...": the key signature.
    DialogResult KeySignatureCommand();
    // "&Başlık...": the title block; afterwards the key-signature dialog when
    // the score has no key signature or is not written in Arel-Ezgi.
    DialogResult TitleCommand();
    // "&B&oyutlar...": sign size, staves per page, lyric lines and distance.
    DialogResult SizesCommand();
    // "&Hane - Usul...": a section marker at the start of the score, refused
    // when the score already starts with one.
    void SectionCommand();
    // "&Yeni Nota...": the title dialog, the key-signature dialog as after
    // "&Başlık...", then the section marker; a cancelled dialog ends it.
    void NewScoreCommand();

    SystemDialog& System() { return system_; }
    KeySignatureDialog& KeySignature() { return keySignature_; }

private:
    // The title dialog and, where needed, the key-signature dialog after it.
    // Without `keySignatureAfterCancel` a cancelled title dialog ends there,
    // and the result is that of the last dialog shown.
    DialogResult TitleAndKeySignature(bool keySignatureAfterCancel);

    EditCommands& editing_;
    CRuvenkView& view_;
    ViewHost& host_;
    DialogWindows& windows_;
    SystemDialog system_;
    KeySignatureDialog keySignature_;
};
