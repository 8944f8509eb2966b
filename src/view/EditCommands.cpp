// The tool-bar and menu commands: each inserts a figure at the cursor or
// changes the figure just before it, as the matching character does.
#include "view/EditCommands.h"

#include <memory>

#include "model/CRuvenkDoc.h"
#include "model/ReplaceQuotes.h"
#include "model/sAriza.h"
#include "model/sAyirgac.h"
#include "model/sBag.h"
#include "model/sCreshendo.h"
#include "model/sDolap.h"
#include "model/sKayit.h"
#include "model/sNokta.h"
#include "model/sSenyo.h"
#include "platform/ViewHost.h"
#include "view/CRuvenkView.h"
#include "view/CommandTable.h"
#include "view/EditDialogs.h"
#include "view/EditSupport.h"

namespace {

// A note that can take a dot or an articulation.
sNota* FullNote(sFigur* f) {
    // Grace notes are excluded, so dots and articulations attach only to full notes; a null or
    // non-note figure gives null.
    auto* n = As<sNota>(f);
    return n != nullptr && !n->IsGrace() ? n : nullptr;
}

}  // namespace

// Holds references to the view's document and host, so the view must outlive this object.
EditCommands::EditCommands(CRuvenkView& view)
    : view_(view), doc_(view.Document()), host_(view.Host()) {}

void EditCommands::ShowAccidentalButtons() {
    // Mask character i decides button ACCIDENTAL_BUTTONS[i]: only '1' shows it, and this includes
    // the six blank buttons at the end.
    std::string_view mask = AccidentalMask(doc_.accidentalSystem);
    for (std::size_t i = 0; i < ACCIDENTAL_BUTTONS.size(); ++i)
        host_.ShowFigureBar2Button(ACCIDENTAL_BUTTONS[i], mask[i] == '1');
}

// --- changes of the figure before the cursor ---

void EditCommands::ApplyAccidental(int code) {
    // An accidental just before the cursor is changed in place, with amount 0 and the new code,
    // the reverse of ApplyKomaAmount's call. The modified flag is set here because no InsertFigure
    // call does it.
    if (auto* a = As<sAriza>(doc_.FigureAt(-1))) {
        a->ChangeAccidental(0, code, doc_.accidentalSystem);
        doc_.SetModifiedFlag();
        return;
    }
    // Typed before its note: the note after the cursor gives the position.
    const auto* next = As<sNota>(doc_.FigureAt(0));
    // With no note after the cursor, the accidental is inserted with staff position -1.
    doc_.InsertFigure(std::make_unique<sAriza>(code, next != nullptr ? next->staffPos : -1,
                                               doc_.accidentalSystem));
}

void EditCommands::ApplyKomaAmount(int komas) {
    auto* a = As<sAriza>(doc_.FigureAt(-1));
    // Refused when there is no accidental before the cursor, when it has no direction (komaTenths
    // 0), or when the amount is outside 1..8.
    if (a == nullptr || a->komaTenths == 0 || komas < 1 || komas > 8) return Refuse();
    // The sign is kept and the amount is in tenths: komaTenths -40 with 3 komas becomes -30.
    a->ChangeAccidental(a->komaTenths > 0 ? 10 * komas : -10 * komas, -1, doc_.accidentalSystem);
    doc_.SetModifiedFlag();
}

void EditCommands::ApplyArticulation(int articulation) {
    sNota* n = FullNote(doc_.FigureAt(-1));
    if (n == nullptr) return Refuse();
    // An articulation of 4 or more carries the accent, which survives the change: SHORT (2) on a
    // note at 5 gives 6.
    n->articulation = articulation + (n->articulation >= 4 ? 4 : 0);
    doc_.SetModifiedFlag();
}

void EditCommands::ApplyAccent() {
    sNota* n = FullNote(doc_.FigureAt(-1));
    if (n == nullptr) return Refuse();
    // An already-accented note is left as it is: it is neither refused nor marked modified.
    if (n->articulation < 4) {
        n->articulation += 4;
        doc_.SetModifiedFlag();
    }
}

void EditCommands::InsertDot() {
    const sNota* n = FullNote(doc_.FigureAt(-1));
    if (n == nullptr) return Refuse();
    // The dot is a figure of its own, placed at the note's staff position.
    doc_.InsertFigure(std::make_unique<sNokta>(n->staffPos));
}

void EditCommands::MakeTriplet() {
    sFigur* prev = doc_.FigureAt(-1);
    // Only a tie end (BAG_END) just before the cursor can become a triplet end; anything else is
    // refused.
    if (prev == nullptr || prev->kind != KIND_BAG || prev->subtype != BAG_END) return Refuse();
    prev->subtype = BAG_TRIPLET_END;
    doc_.SetModifiedFlag();
}

// --- figures made in a dialog ---

void EditCommands::InsertVoltaStart(bool beepOnCancel) {
    VoltaDialogLogic dialog;
    dialog.label = "Dolap No. / Dolap metni:";
    dialog.height = doc_.voltaHeightDefault;
    // A cancel is refused only when beepOnCancel is set; OnCommand passes true.
    if (host_.RunDialog(dialog) != DialogResult::Ok) {
        if (beepOnCancel) Refuse();
        return;
    }
    auto volta = std::make_unique<sDolap>(DOLAP_START, ReplaceQuotes(dialog.text));
    // A height outside 0..2 becomes 0, and it is stored as the document default so that the next
    // volta dialog starts from it.
    volta->voltaHeight = dialog.height >= 0 && dialog.height <= 2 ? dialog.height : 0;
    doc_.voltaHeightDefault = volta->voltaHeight;
    doc_.InsertFigure(std::move(volta));
}

void EditCommands::InsertRemark() {
    RemarkDialogLogic dialog;
    // A cancelled remark dialog is silent; the below flag is reduced to 0 or 1.
    if (host_.RunDialog(dialog) != DialogResult::Ok) return;
    doc_.InsertFigure(
        std::make_unique<sKayit>(ReplaceQuotes(dialog.text), dialog.below != 0 ? 1 : 0));
}

void EditCommands::InsertSection() {
    SectionDialogLogic dialog;
    // A cancel or an empty dialog is refused. Otherwise the new-staff barline, the segno and the
    // section marker are inserted in that order, each only if chosen, except the marker.
    if (host_.RunDialog(dialog) != DialogResult::Ok || !dialog.HasContent()) return Refuse();
    if (dialog.newStaff) doc_.InsertFigure(std::make_unique<sAyirgac>(BAR_NEW_STAFF));
    if (dialog.segno) doc_.InsertFigure(std::make_unique<sSenyo>(SENYO));
    doc_.InsertFigure(std::make_unique<sHane>(dialog.marker));
}

// --- dispatch ---

bool EditCommands::OnCommand(int command) {
    CRuvenkDoc& d = doc_;
    // The table lookups come first. KomaAmountOf gives 0 for non-koma ids, hence its positive
    // test, while the others test for 0 or more.
    if (int subtype = BarlineSubtypeOf(command); subtype >= 0) {
        d.InsertFigure(std::make_unique<sAyirgac>(subtype));
    } else if (int value = RestValueOf(command); value >= 0) {
        d.InsertFigure(std::make_unique<sEs>(value));
    } else if (int code = AccidentalCodeOf(command); code >= 0) {
        ApplyAccidental(code);
    } else if (int komas = KomaAmountOf(command); komas > 0) {
        ApplyKomaAmount(komas);
    } else if (int newValue = NewValueOf(command); newValue >= 0) {
        SetNoteValue(newValue);
    } else if (IsFigureCheckButton(command) || IsBlankButton(command)) {
        // No action: the pressed state is read by mouse entry.
        return true;
    } else {
        switch (command) {
            case 32824:
                d.InsertFigure(std::make_unique<sBag>(BAG_START));
                break;
            case 32825:
                d.InsertFigure(std::make_unique<sBag>(BAG_END));
                break;
            case 32829:
                d.InsertFigure(std::make_unique<sCreshendo>(CRESC_START));
                break;
            case 32830:
                d.InsertFigure(std::make_unique<sCreshendo>(CRESC_END));
                break;
            case 32831:
                d.InsertFigure(std::make_unique<sCreshendo>(DECRESC_START));
                break;
            case 32832:
                d.InsertFigure(std::make_unique<sCreshendo>(DECRESC_END));
                break;
            case 32837:
                d.InsertFigure(std::make_unique<sSenyo>(SENYO));
                break;
            case 32833:
                d.InsertFigure(std::make_unique<sSenyo>(SENYO2));
                break;
            case 32834:
                d.InsertFigure(std::make_unique<sSenyo>(KODA));
                break;
            case cmd::VOLTA_END:
                d.InsertFigure(std::make_unique<sDolap>(DOLAP_END));
                break;
            case cmd::VOLTA_START:
                InsertVoltaStart(true);
                break;
            case cmd::REMARK:
                InsertRemark();
                break;
            case cmd::SECTION:
                InsertSection();
                break;
            case cmd::TRIPLET:
                MakeTriplet();
                break;
            case cmd::DOT:
                InsertDot();
                break;
            case cmd::SHORT:
                ApplyArticulation(2);
                break;
            case cmd::LONG:
                ApplyArticulation(1);
                break;
            case cmd::ACCENT:
                ApplyAccent();
                break;
            case cmd::DELETE_LEFT:
                Backspace();
                break;
            case cmd::DELETE_RIGHT:
                DeleteForward();
                break;
            case cmd::LYRICS:
                LyricsPageDown();
                return true;
            case cmd::FIGURE_BARS:
                // The current visibility is handed to HideFigureBars. Like LYRICS, this returns
                // without the repaint below.
                host_.HideFigureBars(host_.AreFigureBarsVisible());
                return true;
            case cmd::TITLE_DIALOG: {
                // The title and key-signature dialogs work on the document directly; their result
                // is ignored, and the repaint follows either way.
                TitleDialogLogic dialog(d);
                host_.RunDialog(dialog);
                break;
            }
            case cmd::KEY_SIGNATURE_DIALOG: {
                KeySignatureDialogLogic dialog(d);
                host_.RunDialog(dialog);
                break;
            }
            case cmd::MARK:
                Mark();
                break;
            case cmd::SELECT_ALL:
                SelectAll();
                break;
            case cmd::COPY:
                CopySelection();
                break;
            case cmd::CUT:
                Cut();
                break;
            case cmd::PASTE:
                Paste();
                break;
            // False lets the caller route commands that this view does not handle.
            default:
                return false;
        }
    }
    // Every handled command that reaches here repaints, including the refused ones.
    Repaint();
    return true;
}
