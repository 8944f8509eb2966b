// Driving the real windows of the application in tests (offscreen platform):
// a main window with recorded tones, fixture files copied to a scratch folder,
// and a script of actions for the modal windows that open one after another
// (dialogs, message boxes), each run when its window has appeared.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ScoreWindow.h"
#include "support/Recorders.h"

#ifndef RUVENK_SOURCE_DIR
#error "RUVENK_SOURCE_DIR must name the source tree"
#endif

inline QString SourcePath(const char* relative) {
    return QStringLiteral(RUVENK_SOURCE_DIR "/") + QString::fromUtf8(relative);
}

// Actions for the modal windows to come, in order. Each runs once its window
// is the active modal widget; a window no action is left for is cancelled
// (rejected), so that a test never hangs on an unexpected dialog.
class ModalScript {
public:
    using Action = std::function<void(QWidget*)>;

    ModalScript() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    ~ModalScript() { timer_.stop(); }

    void Then(Action action) { actions_.push_back(std::move(action)); }
    int Pending() const { return static_cast<int>(actions_.size()); }
    // Captions of the modal windows met, in order.
    QStringList captions;
    // Texts of the message boxes met.
    QStringList texts;

private:
    // An action runs in a timer of its own: one that opens another modal
    // window (a refusal over a dialog) leaves this poll free to find it.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        for (const QPointer<QWidget>& seen : handled_)
            if (seen == modal) return;
        handled_.push_back(modal);
        captions << modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) texts << box->text();
        QPointer<QWidget> target(modal);
        if (actions_.empty()) {
            QTimer::singleShot(0, modal, [target] {
                if (auto* d = qobject_cast<QDialog*>(target.data())) d->reject();
            });
            return;
        }
        Action a = std::move(actions_.front());
        actions_.pop_front();
        QTimer::singleShot(0, modal, [target, a] {
            if (target) a(target);
        });
    }

    QTimer timer_;
    std::deque<Action> actions_;
    std::vector<QPointer<QWidget>> handled_;
};

// Lets the event loop run until `done` holds or `milliseconds` have passed.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QTest::qWait(10);
    }
    return true;
}

template <class W = QWidget>
W* Child(QWidget* parent, const char* name) {
    W* w = parent->findChild<W*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << "no control " << name << " in " << parent->windowTitle().toStdString();
    return w;
}

// Clicks the button named `name` ("1" OK, "2" cancel) of the window.
inline void Click(QWidget* window, const char* name) {
    auto* b = Child<QAbstractButton>(window, name);
    if (b == nullptr) return;
    // Radio buttons and check boxes answer on their mark and text only.
    const bool mark = b->inherits("QRadioButton") || b->inherits("QCheckBox");
    QTest::mouseClick(b, Qt::LeftButton, {}, mark ? QPoint(6, b->height() / 2) : QPoint());
}

// Clicks the message box button with that text.
inline void Answer(QWidget* box, const QString& text) {
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->text() == text) return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Key presses that type `text`, any character (QTest's own clicks know
// Latin-1 only).
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Types into a line edit as the user would.
inline void Type(QWidget* window, const char* name, const QString& text) {
    if (auto* e = Child<QLineEdit>(window, name)) {
        e->setFocus();
        TypeText(e, text);
    }
}

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        // Each test starts as the program does: its first new score opens no dialog.
        CRuvenkDoc::ResetNewDocumentCount();
        frame = std::make_unique<MainFrame>(beeper);
        frame->ShowOnScreen();
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    void TearDown() override {
        // Close without questions: every score counts as saved.
        for (ScoreWindow* w : frame->ScoreWindows()) w->Document().doc.SetModifiedFlag(false);
        frame.reset();
    }

    // A fixture copied into the scratch folder.
    QString Fixture(const char* relative, const QString& as = QString()) {
        const QString target =
            scratch.filePath(as.isEmpty() ? QFileInfo(SourcePath(relative)).fileName() : as);
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(SourcePath(relative), target));
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        return target;
    }

    std::vector<std::pair<int, int>> Beeps() const {
        std::vector<std::pair<int, int>> out;
        for (auto& b : beeper.beeps) out.emplace_back(b.frequency, b.milliseconds);
        return out;
    }

    QTemporaryDir scratch;
    RecordingBeeper beeper;
    std::unique_ptr<MainFrame> frame;
};
