// The logic objects of the dialogs that the editing commands open: the values
// the view presets and reads back. The host shows each in a window of its own
// (ViewHost::RunDialog); a dialog that edits the document's settings itself
// (sizes, title, key signature) receives the document.
#pragma once

#include <string>
#include <string_view>

#include "model/sHane.h"
#include "platform/DialogLogic.h"

class CRuvenkDoc;

// "Dolap": the text and bracket height of a new volta start.
struct VoltaDialogLogic : DialogLogic {
    DialogKind Kind() const override { return DialogKind::Volta; }
    std::string_view Caption() const override { return "Dolap"; }

    std::string label;  // the text above the edit, set by the caller
    std::string text;   // as typed; the caller replaces double quotes
    int height = 0;     // voltaHeight 0, 1, 2: "4", "3", "2 porte arası kadar"
};

// "Porte Notu": the text and position of a new staff remark.
struct RemarkDialogLogic : DialogLogic {
    DialogKind Kind() const override { return DialogKind::StaffRemark; }
    std::string_view Caption() const override { return "Porte Notu"; }

    std::string text;
    int below = 0;  // 0 "Üstte", 1 "Altta"
};

// "Hane - Usul ": a new section marker, optionally after a new-staff barline
// and a segno.
struct SectionDialogLogic : DialogLogic {
    DialogKind Kind() const override { return DialogKind::Section; }
    std::string_view Caption() const override { return "Hane - Usul "; }

    // Something to insert: a section name, a metronome, both metre and unit,
    // or an usul name.
    bool HasContent() const {
        return !marker.sectionName.empty() || marker.metronome != 0 ||
               (marker.metre != 0 && marker.unit != 0) || !marker.usulName.empty();
    }

    sHane marker;
    bool newStaff = false;  // "&Yeni porte?"
    bool segno = false;     // "&Senyo?"
    // The marker holds the values of a marker already in the score, to be
    // changed in place (no barline or segno goes before it then).
    bool editing = false;
};

// Dialogs that change the document's settings themselves when accepted.
struct DocumentDialogLogic : DialogLogic {
    explicit DocumentDialogLogic(CRuvenkDoc& d) : doc(d) {}
    CRuvenkDoc& doc;
};

struct SizesDialogLogic : DocumentDialogLogic {
    using DocumentDialogLogic::DocumentDialogLogic;
    DialogKind Kind() const override { return DialogKind::Sizes; }
    std::string_view Caption() const override { return "Boyutlar"; }
};

struct TitleDialogLogic : DocumentDialogLogic {
    using DocumentDialogLogic::DocumentDialogLogic;
    DialogKind Kind() const override { return DialogKind::Title; }
    std::string_view Caption() const override { return "Baslik"; }
};

struct KeySignatureDialogLogic : DocumentDialogLogic {
    using DocumentDialogLogic::DocumentDialogLogic;
    DialogKind Kind() const override { return DialogKind::KeySignatureDialog; }
    std::string_view Caption() const override { return "Donanim ve Ölcü"; }
};
