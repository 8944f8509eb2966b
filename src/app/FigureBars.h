// The two figure tool bars at the bottom of the main window: "FigureBar"
// (note values, articulations, group splits, rests, barlines, signs, editing)
// and "FigureBar2" (mouse pitch, new values, the accidentals of every system,
// koma numbers, voltas, ties, triplet, hairpins, gap, remark), every button in
// its order with its picture, tool tip and prompt. Button 0 of each bar is a
// check box; the seven note values form one check group.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QMainWindow;
class QString;
class QToolBar;

// A tool tip followed by the keys that do the same, in brackets ("Kes
// (Ctrl+X)"), so that no key is a secret; a tip or keys left empty stay so.
QString TipWithKeys(const QString& tip, const QString& keys);

class FigureBars {
public:
    // `command` runs when a button is pressed.
    FigureBars(QMainWindow& frame, std::function<void(int)> command);

    QToolBar* Bar() const { return bar_; }
    QToolBar* Bar2() const { return bar2_; }

    // The ViewHost operations of the main window.
    void CheckFigureButton(int command, bool pressed);
    bool IsFigureButtonChecked(int command) const;
    void HideFigureBars(bool hide);
    bool AreFigureBarsVisible() const;
    void ShowFigureBar2Button(int command, bool show);

    // Every button's action, bar by bar, in order.
    const std::vector<QAction*>& Actions(int bar) const { return bar == 0 ? actions_ : actions2_; }
    QAction* FirstAction(int command) const;
    void SetEnabled(bool enabled);

private:
    QToolBar* MakeBar(QMainWindow& frame, const char* name, const char* title);
    QAction* AddButton(QToolBar* bar, int command, bool checkable);
    void Pressed(QAction* action, int command);

    std::function<void(int)> command_;
    QToolBar* bar_ = nullptr;
    QToolBar* bar2_ = nullptr;
    std::vector<QAction*> actions_;
    std::vector<QAction*> actions2_;
    std::multimap<int, QAction*> byCommand_;
};
