// The dialog windows on Qt: each shows one dialog's logic modally, with the
// captions, labels, control order, enabled states and defaults of the
// program's dialogs.
#pragma once

#include <QPointer>
#include <QWidget>

#include "dialogs/ScoreDialogs.h"

class Beeper;

class QtDialogWindows : public DialogWindows {
public:
    QtDialogWindows(QWidget* parent, Beeper& beeper) : parent_(parent), beeper_(beeper) {}

    DialogResult RunSystem(SystemDialog& dialog) override;
    DialogResult RunKeySignature(KeySignatureDialog& dialog) override;
    DialogResult RunTitle(TitleDialog& dialog) override;
    DialogResult RunSection(SectionDialog& dialog) override;
    DialogResult RunSizes(SizesDialog& dialog) override;
    DialogResult RunVolta(VoltaDialogLogic& dialog) override;
    DialogResult RunRemark(RemarkDialogLogic& dialog) override;

private:
    QPointer<QWidget> parent_;
    Beeper& beeper_;
};
