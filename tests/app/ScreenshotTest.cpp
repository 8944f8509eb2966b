// Pictures of the windows for review: with RUVENK_SCREENSHOTS=DIR set, every
// dialog, the error list and the print preview are opened on a score and
// saved as DIR/NAME.png. Without it the test is skipped.
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewDialog>

#include "app/AppTestSupport.h"
#include "app/ErrorListWindow.h"
#include "view/CommandTable.h"

namespace {

// qEnvironmentVariable gives an empty string when the variable is unset, which makes the test
// skip.
QString ShotDir() {
    return qEnvironmentVariable("RUVENK_SCREENSHOTS");
}

void Save(QWidget* w, const QString& name) {
    // Waits 60 ms so pending paint events run before grab renders the widget into a pixmap.
    QTest::qWait(60);
    w->grab().save(QDir(ShotDir()).filePath(name + QStringLiteral(".png")));
}

}  // namespace

TEST_F(AppTest, Screenshots) {
    if (ShotDir().isEmpty()) GTEST_SKIP() << "RUVENK_SCREENSHOTS not set";
    // Creates every missing directory of the path.
    QDir().mkpath(ShotDir());
    ScoreWindow* window = frame->OpenScore(Fixture("tests/golden/sections.rvk"));
    ASSERT_NE(window, nullptr);
    // Lets the opened score draw before the first grab.
    QTest::qWait(100);
    Save(frame.get(), QStringLiteral("main-window"));

    ModalScript script;
    // Queues one step for the next modal window: it optionally fills it in, saves it, and rejects
    // it if it is a dialog. Each shoot must come just before the Dispatch that opens its window,
    // since steps are taken in order.
    auto shoot = [&](const char* name, std::function<void(QWidget*)> fill = {}) {
        script.Then([name, fill](QWidget* w) {
            if (fill) fill(w);
            Save(w, QString::fromUtf8(name));
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
    };
    shoot("system", [](QWidget* w) { Click(w, "1013"); });
    frame->Dispatch(32771);
    shoot("key-signature", [](QWidget* w) {
        for (const char* edit : {"1035", "1038"}) Child<QLineEdit>(w, edit)->selectAll();
        Type(w, "1035", QStringLiteral("T-"));
        Type(w, "1038", QStringLiteral("f#"));
        Type(w, "1041", QStringLiteral("Lb4"));
    });
    frame->Dispatch(32772);
    shoot("title", [](QWidget* w) {
        Type(w, "1049", QStringLiteral("Hüzzam Saz Semaisi"));
        Child<QComboBox>(w, "1099")->setEditText(QString::fromUtf8("Hüzzam "));
    });
    frame->Dispatch(cmd::TITLE_DIALOG);
    shoot("section", [](QWidget* w) {
        Type(w, "1071", QStringLiteral("1. Hane"));
        Type(w, "1072", QStringLiteral("10"));
        Type(w, "1073", QStringLiteral("8"));
        Type(w, "1074", QStringLiteral("80"));
        auto* usul = Child<QComboBox>(w, "1070");
        usul->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so it
        // is emitted here for the dialog to react.
        emit usul->activated(0);
    });
    frame->Dispatch(cmd::SECTION);
    shoot("sizes");
    frame->Dispatch(32774);
    shoot("volta", [](QWidget* w) { Type(w, "1079", QStringLiteral("1.")); });
    frame->Dispatch(cmd::VOLTA_START);
    shoot("remark", [](QWidget* w) { Type(w, "1093", QString::fromUtf8("Ağır")); });
    frame->Dispatch(cmd::REMARK);
    shoot("about");
    frame->Dispatch(MainFrame::ID_APP_ABOUT);
    ScoreWindow* playable = frame->OpenScore(Fixture("tests/perform/fixtures/koma.rvk"));
    ASSERT_NE(playable, nullptr);
    shoot("midi");
    frame->Dispatch(32781);
    // Cleared so that closing this window raises no save question, which the script would
    // otherwise meet as its next modal window.
    playable->Document().doc.SetModifiedFlag(false);
    qobject_cast<QMdiSubWindow*>(playable->parentWidget())->close();
    // Commands and keys that follow go to the first score again.
    frame->Activate(window);

    // Moves the cursor past the last figure, so the keys below are added at the end of the score.
    window->Document().doc.cursorIndex = window->Document().doc.FigureCount();
    window->setFocus();
    QTest::keyClicks(window, QStringLiteral("T#"));
    frame->Dispatch(32778);
    // The error list is saved alone and as part of the main window.
    Save(&window->ErrorList(), QStringLiteral("error-list"));
    Save(frame.get(), QStringLiteral("main-window-error-list"));

    script.Then([](QWidget* w) {
        // A longer wait than in Save, so the preview pages are drawn before the grab.
        QTest::qWait(300);
        Save(w, QStringLiteral("print-preview"));
        qobject_cast<QDialog*>(w)->reject();
    });
    frame->Dispatch(MainFrame::ID_FILE_PRINT_PREVIEW);
}
