#include "model/CRuvenkDoc.h"

#include <algorithm>
#include <array>

#include "model/Catalogue.h"
#include "model/ScoreFile.h"
#include "platform/Beeper.h"
#include "platform/Prompter.h"

namespace {

class SilentBeeper : public Beeper {
public:
    void Beep(int, int) override {}
};
class SilentPrompter : public Prompter {
public:
    // Answers Ok only for an Ok-only box and Cancel for every other button set, so without a real
    // prompter ChooseSave's YesNoCancel question ends in SaveChoice::Nothing.
    MessageAnswer MessageBox(const std::string&, const std::string&, MessageIcon,
                             MessageButtons buttons) override {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
};
SilentBeeper g_silentBeeper;
SilentPrompter g_silentPrompter;

// Only the first new score of the process (the empty one at start-up) skips
// the new-score dialogs.
bool g_newDocumentSeen = false;

constexpr int BEEP_HZ = 440;
constexpr int BEEP_MS = 100;

}  // namespace

CRuvenkDoc::CRuvenkDoc() : beeper_(&g_silentBeeper), prompter_(&g_silentPrompter) {}

CRuvenkDoc::~CRuvenkDoc() = default;

void CRuvenkDoc::SetPorts(Beeper* beeper, Prompter* prompter) {
    beeper_ = beeper != nullptr ? beeper : &g_silentBeeper;
    prompter_ = prompter != nullptr ? prompter : &g_silentPrompter;
}

void CRuvenkDoc::ResetNewDocumentCount() { g_newDocumentSeen = false; }

void CRuvenkDoc::CountOpenedDocument() { g_newDocumentSeen = true; }

bool CRuvenkDoc::OnNewDocument() {
    // The first new score of the process gets 0 and every later one gets 1; the flag is set only
    // after it is read, so only one score ever sees 0.
    pendingAction = g_newDocumentSeen ? 1 : 0;
    g_newDocumentSeen = true;
    loadError = 0;
    loadErrorPlace = {};
    // 21 is at least 20, so ChooseSave saves a new score without asking.
    fileVersion = 21;
    ClearKeySignature();
    lastCursorIndex = 0;
    cursorIndex = 0;
    showKomaValue = 0;
    fixedSlopes = 0;
    drawingStyle = 0;
    accidentalSystem = 0;
    lyricLineCount = 0;
    // These defaults agree with each other: SpareGapFor(24, 0, -2) = 24 - (0 - 2 + 24) = 2, and
    // LyricDistanceChoice gives (-2 + 6) / 2 = 2.
    spareGap = 2;
    lyricGap = -2;
    staffDistance = 24;
    sizeFactor = 28;
    voltaHeightDefault = 0;
    markIndex = -1;
    return true;
}

DrawSettings CRuvenkDoc::DrawingSettings() const {
    DrawSettings s;
    s.accidentalSystem = accidentalSystem;
    s.fixedSlopes = fixedSlopes;
    s.showKomaValue = showKomaValue;
    s.drawingStyle = drawingStyle;
    s.lyricLineCount = lyricLineCount;
    s.lyricGap = lyricGap;
    s.staffDistance = staffDistance;
    return s;
}

// Unlike OnNewDocument, this sets spareGap and lyricGap to 0 and empties the title block. It
// leaves fileVersion, pendingAction and markIndex for the reader to set.
void CRuvenkDoc::ResetForReading() {
    ClearKeySignature();
    lastCursorIndex = 0;
    cursorIndex = 0;
    showKomaValue = 0;
    fixedSlopes = 0;
    drawingStyle = 0;
    accidentalSystem = 0;
    lyricLineCount = 0;
    spareGap = 0;
    lyricGap = 0;
    loadError = 0;
    loadErrorPlace = {};
    staffDistance = 24;
    sizeFactor = 28;
    for (std::string* text : {&title, &composer, &lyricist, &makamName, &formName}) text->clear();
    hideTitle = hideComposer = hideLyricist = hideMakam = hideForm = 0;
}

// --- the figure array ---

bool CRuvenkDoc::HasRoomFor(int count) {
    // The subtraction keeps a very large count from overflowing FigureCount() + count. In a full
    // score of 200000 figures, a count of 1 gives 1 <= 0, which is false, so the user hears a beep
    // and sees the warning.
    if (count <= MAX_FIGURES - FigureCount()) return true;
    beeper_->Beep(BEEP_HZ, BEEP_MS);
    prompter_->MessageBox("Ruvenk", std::string(TOO_LARGE_MESSAGE), MessageIcon::Warning,
                          MessageButtons::Ok);
    return false;
}

void CRuvenkDoc::InsertFigure(std::unique_ptr<sFigur> figure) {
    if (!figure || !HasRoomFor(1)) return;
    // The clamp keeps a stale cursor inside 0..FigureCount(). Because the cursor then moves past
    // the new figure, a run of inserts keeps the order in which the figures were typed.
    cursorIndex = std::clamp(cursorIndex, 0, FigureCount());
    figures.insert(figures.begin() + cursorIndex, std::move(figure));
    ++cursorIndex;
    SetModifiedFlag();
}

void CRuvenkDoc::RemoveFigure(int offset) {
    // The offset is counted from the cursor and widened to long before the add. For example,
    // cursor 3 with offset -1 erases index 2. An index out of range only beeps, and the cursor
    // does not move in either case.
    long index = static_cast<long>(cursorIndex) + offset;
    if (index < 0 || index >= FigureCount()) {
        beeper_->Beep(BEEP_HZ, BEEP_MS);
        return;
    }
    figures.erase(figures.begin() + index);
    SetModifiedFlag();
}

void CRuvenkDoc::ClearFigures() {
    figures.clear();
    cursorIndex = 0;
    lastCursorIndex = 0;
    SetModifiedFlag();
}

sFigur* CRuvenkDoc::FigureAt(int offset) const {
    long index = static_cast<long>(cursorIndex) + offset;
    // Returns null when the cursor plus the offset falls outside the array; offset 0 is the figure
    // at the cursor.
    return index >= 0 && index < FigureCount() ? figures[static_cast<std::size_t>(index)].get() : nullptr;
}

// --- the key signature ---

void CRuvenkDoc::AddKeyEntry(std::unique_ptr<sAriza> entry) {
    // Null entries are dropped here and in InsertKeyEntryFront, so entries added through these
    // calls can be dereferenced by EnsureMiddleLineEntry and ChooseMissingGlyphs.
    if (!entry) return;
    keySignature.push_back(std::move(entry));
    SetModifiedFlag();
}

void CRuvenkDoc::InsertKeyEntryFront(std::unique_ptr<sAriza> entry) {
    if (!entry) return;
    keySignature.insert(keySignature.begin(), std::move(entry));
    SetModifiedFlag();
}

void CRuvenkDoc::ClearKeySignature() {
    keySignature.clear();
    SetModifiedFlag();
}

sAriza* CRuvenkDoc::KeyEntry(int i) const {
    return i >= 0 && i < KeySignatureCount() ? keySignature[static_cast<std::size_t>(i)].get() : nullptr;
}

void CRuvenkDoc::EnsureMiddleLineEntry() {
    for (auto& entry : keySignature)
        if (entry->staffPos == STAFF_T) return;
    // Goes through InsertKeyEntryFront, so the modified mark is set only when an entry is actually
    // added.
    InsertKeyEntryFront(std::make_unique<sAriza>(KEY_NATURAL, STAFF_T, accidentalSystem));
}

KeySignature MakamKeySignature(int makamRow, int system) {
    KeySignature entries;
    // A row out of range returns an empty list, without even the middle-line natural.
    if (makamRow < 0 || makamRow >= MAKAM_COUNT) return entries;
    std::string_view pairs = MAKAMS[makamRow].keySignature;
    bool middleLine = false;
    // Reads the row's text two characters at a time. Reading stops at the first blank or at a
    // single character left over. For example, "T-f# " yields two pairs and stops at index 4,
    // while row 12's " " yields none.
    for (std::size_t i = 0; i + 1 < pairs.size() && pairs[i] != ' '; i += 2) {
        int pos = FindChar(pairs[i], NOTE_LETTERS);
        int code = FindChar(pairs[i + 1], ACCIDENTAL_CHARS);
        // FindChar returning the table's size marks a character that is not in the table; reading
        // stops there, so any later pairs are dropped.
        if (pos == static_cast<int>(NOTE_LETTERS.size()) || code == static_cast<int>(ACCIDENTAL_CHARS.size()))
            break;
        middleLine = middleLine || pos == STAFF_T;
        entries.push_back(std::make_unique<sAriza>(code, pos, system));
    }
    // With no pair on STAFF_T, a natural there goes first, so an empty row still yields that one
    // entry.
    if (!middleLine)
        entries.insert(entries.begin(), std::make_unique<sAriza>(KEY_NATURAL, STAFF_T, system));
    return entries;
}

void CRuvenkDoc::InstallMakamKeySignature(int makamRow) {
    // The range check comes before ClearKeySignature, so a bad row leaves the current key
    // signature untouched.
    if (makamRow < 0 || makamRow >= MAKAM_COUNT) return;
    ClearKeySignature();
    for (auto& entry : MakamKeySignature(makamRow, accidentalSystem)) AddKeyEntry(std::move(entry));
    SetModifiedFlag();
}

void CRuvenkDoc::ChooseMissingGlyphs() {
    for (auto& entry : keySignature)
        if (entry->SymbolIn(accidentalSystem) == -1) entry->ChooseGlyph(accidentalSystem);
    for (auto& f : figures)
        if (auto* a = As<sAriza>(f.get()); a && a->SymbolIn(accidentalSystem) == -1)
            a->ChooseGlyph(accidentalSystem);
}

// --- sizes ---

int CRuvenkDoc::StavesPerPage() const { return StavesFor(sizeFactor, staffDistance); }

int CRuvenkDoc::StavesFor(int factor, int distance) {
    // Integer arithmetic. Factor 28 gives 28*259/28 - 35 = 224, and a distance of 24 gives 224/24
    // = 9 staves. Factor 32 gives 296 - 35 = 261, and 261/24 = 10.
    return distance > 0 ? (factor * 259 / 28 - 35) / distance : 0;
}

int CRuvenkDoc::StaffDistanceFor(int factor, int stavesPerPage) {
    // The inverse of StavesFor: 224/9 = 24 takes 9 staves back to the default distance.
    return stavesPerPage > 0 ? (factor * 259 / 28 - 35) / stavesPerPage : 0;
}

int CRuvenkDoc::LargestStavesPerPage(int factor) {
    switch (factor) {
        case 32: return 12;
        case 40: return 16;
        default: return 11;
    }
}

// --- reading, writing and their reports ---

void CRuvenkDoc::ReadFrom(std::string_view bytes) {
    // -1 lets ReportLoadError show an error that ReadScore recorded. The modified mark is cleared
    // even when the read failed partway.
    pendingAction = -1;
    ReadScore(*this, bytes);
    cursorIndex = 0;
    markIndex = -1;
    SetModifiedFlag(false);
}

std::string CRuvenkDoc::WriteToBytes() {
    pendingAction = -1;
    std::string bytes = WriteScore(*this);
    // WriteScore runs under the old version. Raising it afterwards means the next ChooseSave no
    // longer asks.
    fileVersion = 21;
    SetModifiedFlag(false);
    return bytes;
}

std::string_view LoadErrorMessage(int error) {
    static constexpr std::array<std::string_view, 7> kMessages = {
        "",
        "Dosyada, formatta hata var!",
        "Dosyada, donanimda hata var!",
        "Dosyada, notalarda hata var!",
        "Dosyada, parametrelerde hata var!",
        "Dosyada, güftede hata var!",
        "Dosyada, sistemlerde hata var!",
    };
    // 0, negative numbers and numbers above 6 all give the empty first text.
    return error >= 1 && error <= 6 ? kMessages[error] : kMessages[0];
}

std::string LoadErrorPlaceText(const ReadPlace& place) {
    std::string text = "satır " + std::to_string(place.line);
    // When atEnd is set, the column is left out.
    text += place.atEnd ? ", dosyanın sonunda" : ", sütun " + std::to_string(place.column);
    return text;
}

std::string DamagedFileReport(const CRuvenkDoc& doc) {
    return "\"" + doc.pathName + "\" dosyası okunurken hata bulundu:\n" +
           std::string(LoadErrorMessage(doc.loadError)) +
           "\nOkumanın durduğu yer: " + LoadErrorPlaceText(doc.loadErrorPlace) +
           ".\n\nOkunabilen kısım açıldı. Kaydederken hasarlı dosyanın üzerine yazmak "
           "yerine yeni bir ad önerilir.";
}

void CRuvenkDoc::ReportLoadError() {
    // A negative pendingAction exists only after ReadFrom or WriteToBytes, so nothing is reported
    // before a read or write has set it.
    if (loadError > 0 && pendingAction < 0) {
        // Told once: marked before the box, whose own event loop may paint
        // the window again and ask for the report a second time.
        pendingAction = 0;  // the error itself stays with the document
        prompter_->MessageBox("Dosyada hata", DamagedFileReport(*this), MessageIcon::Warning,
                              MessageButtons::Ok);
    }
}

CRuvenkDoc::SaveChoice CRuvenkDoc::ChooseSave() {
    // Versions 20 and up save directly. For older files, Yes means save under a new name, No means
    // overwrite, and Cancel or any other answer does nothing.
    if (fileVersion >= 20) return SaveChoice::Save;
    MessageAnswer answer = prompter_->MessageBox(
        "Kaydet",
        "Nota eski sürüm  bir dosyadan;\nisim  degistirmeden eski dosya\nüzerine  kaydedilirse bir "
        "daha\neski program ile  acmak mümkün\nolmaz.\nDosya ismini degistirmek ister\nmisiniz ?",
        MessageIcon::Question, MessageButtons::YesNoCancel);
    switch (answer) {
        case MessageAnswer::Yes: return SaveChoice::SaveAs;
        case MessageAnswer::No: return SaveChoice::Save;
        default: return SaveChoice::Nothing;
    }
}
