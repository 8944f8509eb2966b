/*
 * Builds the two figure tool bars along the bottom of the main window and tracks which buttons are
 * pressed. Each button is an action tied to its command number and a painted icon. All actions are
 * held in byCommand_, and in a list for each bar. A click goes through Pressed, which fixes the
 * check state before calling the command callback. Note-value buttons act as one group in which
 * exactly one stays pressed. CheckFigureButton enforces this across every action with a note-value
 * command. Other buttons change only the actions with their own command.
 */
#include "app/FigureBars.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include "app/ButtonPictures.h"
#include "app/QtPorts.h"
#include "view/CommandTable.h"

namespace {

// The first buttons have the plain push style; the check buttons are made so
// afterwards (button 0 of each bar, the seven note values).
constexpr int kPlainButtons = 31;

}  // namespace

// Adds the keys in brackets after the tip, so "Tip" and "K" give "Tip (K)". If either one is
// empty, the tip comes back unchanged.
QString TipWithKeys(const QString& tip, const QString& keys) {
    if (tip.isEmpty() || keys.isEmpty()) return tip;
    return tip + QStringLiteral(" (") + keys + QLatin1Char(')');
}

FigureBars::FigureBars(QMainWindow& frame, std::function<void(int)> command)
    : command_(std::move(command)) {
    // FigureBar2 is made first; FigureBar stands above it, FigureBar2 just
    // above the status bar.
    bar2_ = MakeBar(frame, "FigureBar2", "Figürler 2");
    for (std::size_t i = 0; i < FIGURE_BAR2_BUTTONS.size(); ++i)
        actions2_.push_back(AddButton(bar2_, FIGURE_BAR2_BUTTONS[i], i == 0));
    bar_ = MakeBar(frame, "FigureBar", "Figürler");
    for (std::size_t i = 0; i < FIGURE_BAR_BUTTONS.size(); ++i) {
        const int id = FIGURE_BAR_BUTTONS[i];
        // A button is checkable if it is the first on the bar, or if it is a note-value button
        // among the first 31. A note-value command placed later stays a plain button.
        const bool check = i == 0 || (static_cast<int>(i) < kPlainButtons && IsNoteValueButton(id));
        actions_.push_back(AddButton(bar_, id, check));
    }
    // Lines of the bottom area stack upward from the status bar.
    frame.addToolBar(Qt::BottomToolBarArea, bar2_);
    // The break starts a new line, so `bar_` sits above `bar2_`, which was added first.
    frame.addToolBarBreak(Qt::BottomToolBarArea);
    frame.addToolBar(Qt::BottomToolBarArea, bar_);
}

QToolBar* FigureBars::MakeBar(QMainWindow& frame, const char* name, const char* title) {
    auto* bar = new QToolBar(QString::fromUtf8(title), &frame);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setIconSize(FIGURE_BUTTON_SIZE);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(Qt::BottomToolBarArea);
    bar->setStyleSheet(
        QStringLiteral("QToolBar { spacing: 0px; padding: 1px; }"
                       "QToolButton { padding: 1px; margin: 0px; }"));
    return bar;
}

QAction* FigureBars::AddButton(QToolBar* bar, int command, bool checkable) {
    // The action starts with no text. Text and tips are filled in only for commands found in the
    // command table.
    QAction* action = bar->addAction(FigureButtonIcon(command), QString());
    action->setData(command);
    action->setObjectName(QString::number(command));
    if (const CommandText* t = FindCommandText(command)) {
        action->setToolTip(TipWithKeys(Q(t->tooltip), Q(CommandKeys(command))));
        action->setStatusTip(Q(t->prompt));
        action->setWhatsThis(Q(t->prompt));
        action->setText(Q(t->tooltip.empty() ? t->prompt : t->tooltip));
    }
    action->setCheckable(checkable);
    QObject::connect(action, &QAction::triggered, bar,
                     [this, action, command] { Pressed(action, command); });
    // Several actions can share a command, and all of them are kept under it. This lets check
    // changes reach each copy.
    byCommand_.emplace(command, action);
    return action;
}

void FigureBars::Pressed(QAction* action, int command) {
    // Qt has already toggled the action by this point. Forcing a note-value button back to pressed
    // undoes the toggle-off when the user clicks the button that is already down.
    if (IsNoteValueButton(command)) {
        // One of the group stays down: pressing the pressed one keeps it.
        CheckFigureButton(command, true);
    } else if (action->isCheckable()) {
        CheckFigureButton(command, action->isChecked());
    }
    if (command_) command_(command);
}

void FigureBars::CheckFigureButton(int command, bool pressed) {
    if (IsNoteValueButton(command) && pressed) {
        // Steps through the contiguous command numbers NOTE_WHOLE to NOTE_64TH. It presses only
        // the chosen value and releases the rest, and it changes only checkable actions.
        for (int id = cmd::NOTE_WHOLE; id <= cmd::NOTE_64TH; ++id) {
            auto [from, to] = byCommand_.equal_range(id);
            for (auto it = from; it != to; ++it)
                if (it->second->isCheckable()) it->second->setChecked(id == command);
        }
        return;
    }
    auto [from, to] = byCommand_.equal_range(command);
    for (auto it = from; it != to; ++it)
        if (it->second->isCheckable()) it->second->setChecked(pressed);
}

// Returns the state of the first action with this command, searching FigureBar before FigureBar2.
// It returns false when neither bar has one.
bool FigureBars::IsFigureButtonChecked(int command) const {
    for (const std::vector<QAction*>* bar : {&actions_, &actions2_})
        for (QAction* a : *bar)
            if (a->data().toInt() == command) return a->isChecked();
    return false;
}

void FigureBars::HideFigureBars(bool hide) {
    bar_->setHidden(hide);
    bar2_->setHidden(hide);
}

// Only `bar_` is tested. HideFigureBars always hides or shows both bars together.
bool FigureBars::AreFigureBarsVisible() const {
    return !bar_->isHidden();
}

// Changes only buttons on FigureBar2. The same command on FigureBar is left alone.
void FigureBars::ShowFigureBar2Button(int command, bool show) {
    for (QAction* a : actions2_)
        if (a->data().toInt() == command) a->setVisible(show);
}

QAction* FigureBars::FirstAction(int command) const {
    auto it = byCommand_.find(command);
    // Returns null when no action was made for the command.
    return it == byCommand_.end() ? nullptr : it->second;
}

void FigureBars::SetEnabled(bool enabled) {
    for (const std::vector<QAction*>* bar : {&actions_, &actions2_})
        for (QAction* a : *bar) a->setEnabled(enabled);
}
