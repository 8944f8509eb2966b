// A score view whose dialogs are answered by the test: every dialog window is
// a handler that may change the dialog's values and answers OK or cancel; a
// dialog without a handler is cancelled. The editing commands' requests reach
// the dialogs through the host, as in the application.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/ScoreDialogs.h"
#include "model/CRuvenkDoc.h"
#include "support/FakeViewHost.h"
#include "view/CRuvenkView.h"
#include "view/EditCommands.h"
#include "view/Metrics.h"

// An empty handler stands for a dialog the test leaves unanswered; Answer turns it into Cancel
// without touching the dialog.
template <class D>
using Handler = std::function<DialogResult(D&)>;

// Each Run override records the dialog's caption in shown before any handler runs, so a test can
// tell that a dialog opened even when it was cancelled.
struct ScriptedWindows : DialogWindows {
    Handler<SystemDialog> system;
    Handler<KeySignatureDialog> keySignature;
    Handler<TitleDialog> title;
    Handler<SectionDialog> section;
    Handler<SizesDialog> sizes;
    Handler<VoltaDialogLogic> volta;
    Handler<RemarkDialogLogic> remark;
    std::vector<std::string> shown;  // captions, in order

    template <class D>
    DialogResult Answer(Handler<D>& h, D& d, std::string_view caption) {
        // The caption is recorded whether or not a handler is set.
        shown.emplace_back(caption);
        return h ? h(d) : DialogResult::Cancel;
    }
    DialogResult RunSystem(SystemDialog& d) override { return Answer(system, d, d.CAPTION); }
    DialogResult RunKeySignature(KeySignatureDialog& d) override {
        return Answer(keySignature, d, d.CAPTION);
    }
    DialogResult RunTitle(TitleDialog& d) override { return Answer(title, d, d.CAPTION); }
    DialogResult RunSection(SectionDialog& d) override { return Answer(section, d, d.CAPTION); }
    DialogResult RunSizes(SizesDialog& d) override { return Answer(sizes, d, d.CAPTION); }
    DialogResult RunVolta(VoltaDialogLogic& d) override { return Answer(volta, d, d.Caption()); }
    DialogResult RunRemark(RemarkDialogLogic& d) override { return Answer(remark, d, d.Caption()); }
};

// RunDialog dereferences dialogs, so it must be set before the first dialog request; DialogTest
// sets it in its constructor.
struct DialogHost : FakeViewHost {
    ScoreDialogs* dialogs = nullptr;
    DialogResult RunDialog(DialogLogic& d) override { return dialogs->Run(d); }
    // Hidden buttons are kept as a set: showing erases the command and hiding inserts it, so
    // repeating either call leaves the set as it was.
    void ShowFigureBar2Button(int command, bool show) override {
        if (show)
            hiddenButtons.erase(command);
        else
            hiddenButtons.insert(command);
    }
    std::set<int> hiddenButtons;
};

class DialogTest : public ::testing::Test {
protected:
    // Members are built in declaration order (doc, host, windows, view, commands, dialogs), and
    // each initialiser here uses only members declared above it. Reordering the fields would hand
    // unbuilt objects to these constructors.
    DialogTest() : view(doc, host), commands(view), dialogs(commands, host, windows) {
        // The count is reset before OnNewDocument, so whatever it yields is the same in every
        // test, whichever tests ran before.
        CRuvenkDoc::ResetNewDocumentCount();
        doc.OnNewDocument();
        // Starting unmodified lets a test check IsModified to see whether a command changed the
        // document.
        doc.SetModifiedFlag(false);
        host.dialogs = &dialogs;
        view.OnInitialUpdate(DEFAULT_SCREEN_WIDTH);
        commands.StartEditing();
    }

    // Flattens the recorded beeps, in order, to (frequency, milliseconds) pairs so a test can
    // compare them with one literal such as {{440, 100}}.
    std::vector<std::pair<int, int>> Beeps() const {
        std::vector<std::pair<int, int>> out;
        for (auto& b : host.beeper.beeps) out.emplace_back(b.frequency, b.milliseconds);
        return out;
    }

    CRuvenkDoc doc;
    DialogHost host;
    ScriptedWindows windows;
    CRuvenkView view;
    EditCommands commands;
    ScoreDialogs dialogs;
};

inline DialogResult Ok() {
    return DialogResult::Ok;
}
