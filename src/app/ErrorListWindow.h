// The error-list window ("Bulunan hatalar"): modeless, one per view, made
// hidden with the view and kept for its life. It shows the findings of the
// last check in the lower-left corner of the main window's client area;
// choosing a line moves the insertion point just after the faulty figure and
// gives the focus back to the view.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "dialogs/ErrorList.h"

class Beeper;
class CRuvenkView;
class QListWidget;

class ErrorListWindow : public QDialog {
public:
    // `jumped` runs after the insertion point has moved.
    ErrorListWindow(QWidget* mainWindow, Beeper& beeper, std::function<void()> jumped);

    // Fills the list and shows the window over `clientArea` (main-window widget).
    // With the view that shows the score, each line tells the page, staff and
    // measure of its figure.
    void ShowFindings(CRuvenkDoc& doc, const std::vector<Finding>& findings, QWidget* clientArea,
                      const CRuvenkView* view = nullptr);
    ErrorList& List() { return list_; }
    QListWidget* Lines() const { return lines_; }

private:
    ErrorList list_;
    Beeper& beeper_;
    std::function<void()> jumped_;
    QListWidget* lines_;
};
