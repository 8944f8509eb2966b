// The editing commands of one score window, apart from the drawing pass:
// typed characters and keys, the tool-bar and menu commands, mouse entry and
// the note drag, the selection and the clipboard, lyrics mode. Every call
// changes the figure array, the cursor or the mark and asks the host for a
// repaint; hit tests read the positions of the view's last pass. The calls
// open no transaction: the score editor wraps each one in a step of the
// score's history.
#pragma once

class CRuvenkDoc;
class CRuvenkView;
class ViewHost;
class sNota;

// The keys held with a navigation key: Shift stretches the selection, Ctrl
// makes Home and End go to the start and end of the score.
struct KeyModifiers {
    bool shift = false;
    bool ctrl = false;
};

class EditCommands {
public:
    explicit EditCommands(CRuvenkView& view);

    CRuvenkView& View() const { return view_; }
    CRuvenkDoc& Document() const { return doc_; }

    // When the view is first shown: a quarter note chosen, no drag, the
    // accidental buttons of the document's system.
    void StartEditing();

    // The keys acted on before the text they produce.
    enum class Key {
        Backspace,
        Delete,
        Left,
        Right,
        Home,
        End,
        Up,
        Down,
        PageDown,
        PageUp,
        Escape
    };

    using Modifiers = KeyModifiers;

    // One typed character, in code page 1254.
    void OnChar(unsigned char ch);
    void OnKeyDown(Key key, Modifiers modifiers = {});
    // A tool-bar, menu or accelerator command; false when there is no
    // editing command of that number.
    bool OnCommand(int command);
    // Mouse events at client coordinates; the scroll position is added.
    void OnRButtonDown(int x, int y);
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    // Shift and a click: the selection stretches to the insertion point at
    // the click (client coordinates); nothing is entered.
    void ExtendSelectionTo(int x, int y);

    // The mouse at client coordinates without a button held: the view's
    // preview of the note a left click would enter. False when the preview
    // stays as it was.
    bool OnHover(int x, int y);
    void ClearHover();

    // The second figure bar shows only the accidental buttons of the
    // document's accidental system (when the view is first shown and after
    // the system changes).
    void ShowAccidentalButtons();
    // Duration code of the nearest note or rest before the cursor (grace
    // notes skipped); a quarter when there is none.
    int DefaultValue() const;
    // Gives the note or rest before the cursor the duration code `value`;
    // refused (beep) before anything else.
    void SetNoteValue(int value);
    // The note being moved by the mouse, or null.
    sNota* DragNote() const;

private:
    enum class Move { Refused, Moved, RanOff };
    void Repaint();
    void Refuse(int milliseconds = 100);
    void SetDragNote(sNota* note);

    // Keys.
    // The augmentation dots right after figure `index` when it is a note.
    int DotsAfter(int index) const;
    void RemoveWithDots(int index);
    void Backspace();
    void DeleteForward();
    void AfterRemoval();
    bool MoveHome();
    void MoveEnd();
    Move MoveUp();
    Move MoveDown();
    // Moves the cursor as the navigation key does; false when it cannot move.
    bool MoveCursor(Key key, bool ctrl);

    // Commands.
    void ApplyAccidental(int code);
    void ApplyKomaAmount(int komas);
    void ApplyArticulation(int articulation);
    void ApplyAccent();
    void InsertDot();
    void MakeTriplet();
    void InsertVoltaStart(bool beepOnCancel);
    void InsertRemark();
    void InsertSection();

    // Selection and clipboard.
    void Mark();
    void SelectAll();
    bool SelectedFigures(int& first, int& last) const;
    void SelectBetween(int anchor, int end);
    void SelectionEnds(int& anchor, int& end) const;
    bool ExtendSelection(Key key, bool ctrl);
    bool CopySelection();
    void Cut();
    void Paste();

    // Lyrics mode.
    void LyricsChar(unsigned char ch);
    void LyricsKey(Key key);
    void LyricsPageDown();
    void LyricsPageUp();
    void LyricsEscape();
    void LyricsClick(int x, int y);
    void DeleteLyricLevel();
    bool NextCarrier(int offset);
    bool PrevCarrier(int offset);
    void SetLyricStaffDistance();
    void RunSizesDialog();

    CRuvenkView& view_;
    CRuvenkDoc& doc_;
    ViewHost& host_;
    sNota* dragNote_ = nullptr;
    // Where the selection the Shift keys made began, and the mark and cursor
    // they left; the anchor holds while those are unchanged.
    struct Anchor {
        int anchor = -1;
        int mark = -1;
        int cursor = -1;
    };
    Anchor anchor_;
    // Whether the figure bars were visible when lyrics mode began.
    bool figureBarsWereShown_ = false;
};
