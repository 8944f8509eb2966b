// Port: a dialog's logic object, which the host shows modally. The core
// creates the logic (its fields preset), the host runs it in a window of its
// own and answers whether the user accepted; the core then reads the fields.
#pragma once

#include <string_view>

enum class DialogResult { Ok, Cancel };

// The dialogs the editing commands open.
enum class DialogKind {
    Volta,               // "Dolap": text and bracket height of a volta start
    StaffRemark,         // "Porte Notu": text and position of a staff remark
    Section,             // "Hane - Usul ": a section marker
    Sizes,               // "Boyutlar": sign size, staves per page, lyric lines and distance
    Title,               // "Baslik": title block texts and makam
    KeySignatureDialog,  // "Donanim ve Ölcü": the key signature
};

class DialogLogic {
public:
    virtual ~DialogLogic() = default;
    virtual DialogKind Kind() const = 0;
    // The window's caption.
    virtual std::string_view Caption() const = 0;
};
