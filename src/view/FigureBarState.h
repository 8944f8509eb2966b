// The pressed and shown states of the two figure bars' buttons, for hosts
// that keep them without real tool bars (the command-line tool, tests). Only
// the check buttons hold a pressed state: "Carpma" and "Yeni perde" alone, the
// seven note values as one group in which pressing one lets the others up.
#pragma once

#include <set>

class FigureBarState {
public:
    // Sets a check button's state; false when the command is no check button.
    bool Check(int command, bool pressed);
    bool IsChecked(int command) const { return pressed_.count(command) != 0; }

    void Hide(bool hide) { visible_ = !hide; }
    bool Visible() const { return visible_; }

    void ShowBar2Button(int command, bool show);
    bool IsBar2ButtonShown(int command) const { return hidden_.count(command) == 0; }

private:
    std::set<int> pressed_;
    std::set<int> hidden_;
    bool visible_ = true;
};
