/*
 * Shows a checker's findings in a modeless tool window that moves the insertion point when a line
 * is chosen. ShowFindings fills the ErrorList logic and copies its lines into the list widget. It
 * then shows the window, and only after that moves it to the lower-left corner of the client area.
 * Row changes from the user go to ErrorList::Select, and `jumped_` runs when the point has moved.
 */
#include "app/ErrorListWindow.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtPorts.h"

ErrorListWindow::ErrorListWindow(QWidget* mainWindow, Beeper& beeper, std::function<void()> jumped)
    : QDialog(mainWindow, Qt::Tool), beeper_(beeper), jumped_(std::move(jumped)) {
    setWindowTitle(Q(ErrorList::CAPTION));
    setObjectName(QStringLiteral("errorList"));
    setModal(false);
    lines_ = new QListWidget(this);
    lines_->setObjectName(QStringLiteral("1086"));
    auto* close = new QPushButton(Q(ErrorList::CLOSE), this);
    close->setObjectName(QStringLiteral("2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lines_);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(420, 220);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    // Row −1 means nothing is selected, and it does nothing. The callback runs only when Select
    // reports Moved and a callback was given.
    connect(lines_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && list_.Select(row, beeper_) == ErrorList::Jump::Moved && jumped_) jumped_();
    });
}

void ErrorListWindow::ShowFindings(CRuvenkDoc& doc, const std::vector<Finding>& findings,
                                   QWidget* clientArea, const CRuvenkView* view) {
    list_.Show(doc, findings, view);
    // Blocks signals while the list is refilled. Otherwise clear, addItem and the reset to row −1
    // would reach the row handler and could jump on their own.
    QSignalBlocker block(lines_);
    lines_->clear();
    for (const std::string& line : list_.Lines()) lines_->addItem(Q(line));
    lines_->setCurrentRow(-1);
    // Lower-left corner of the client area, keeping the window's size; a
    // top-level window is moved by its frame, known once it is shown.
    show();
    if (clientArea != nullptr) {
        const QPoint corner = clientArea->mapToGlobal(QPoint(0, clientArea->height()));
        move(corner.x(), corner.y() - frameGeometry().height());
    }
    raise();
}
