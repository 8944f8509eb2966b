// Recovery copies of the changed scores, and the offer at start-up of those a
// run that ended without saving left behind.
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/MainFrame.h"
#include "app/QtPorts.h"
#include "app/ScoreWindow.h"
#include "dialogs/SaveCommands.h"
#include "model/ScoreFile.h"

// If the store cannot be opened, the error goes to stderr and recovery_ is reset, which turns
// every other recovery method into a no-op because each checks recovery_ first.
bool MainFrame::EnableRecovery(const QString& folder, int idleMilliseconds,
                               int intervalMilliseconds) {
    recovery_ = std::make_unique<RecoveryStore>(U(folder));
    if (!recovery_->Ok()) {
        std::fprintf(stderr, "ruvenk: no recovery copies: %s\n", recovery_->Error().c_str());
        recovery_.reset();
        return false;
    }
    // Tidy runs on the new store before any copy is written to it.
    recovery_->Tidy();
    recoveryIdle_ = idleMilliseconds;
    recoveryInterval_ = intervalMilliseconds;
    // clock_ supplies the millisecond times that KeepRecoveryCopies compares against the idle and
    // interval limits.
    clock_.start();
    // Created once and reused if recovery is enabled again, so repeated calls never add a second
    // timer or connection.
    if (recoveryTimer_ == nullptr) {
        recoveryTimer_ = new QTimer(this);
        connect(recoveryTimer_, &QTimer::timeout, this, [this] { KeepRecoveryCopies(); });
    }
    // Ticks at half the idle time, kept within 10..1000 ms: idle 3000 gives 1000, idle 400 gives
    // 200, idle 10 gives 10.
    recoveryTimer_->start(std::clamp(idleMilliseconds / 2, 10, 1000));
    return true;
}

// Writes a copy for each modified document that has changed since its last copy and is idle, due
// by interval, or forced by `now`; unmodified documents lose their copy.
void MainFrame::KeepRecoveryCopies(bool now) {
    if (!recovery_) return;
    const long long at = clock_.elapsed();
    for (const auto& d : Documents()) {
        ScoreDocument::Recovery& r = d->recovery;
        const std::size_t revision = d->history.Revision();
        if (!d->doc.IsModified()) {
            // Saved, or undone back to the saved state: the file holds it all.
            recovery_->Remove(r.slot);
            // Slot 0 stands for "no copy", which is what NewSlot is asked to replace later.
            r.slot = 0;
            r.copiedRevision = revision;
            continue;
        }
        // seenAt marks when this revision was first noticed, so idleness is measured from the last
        // edit.
        if (revision != r.seenRevision) {
            r.seenRevision = revision;
            r.seenAt = at;
        }
        // This revision is already in the copy; nothing to write.
        if (r.slot != 0 && revision == r.copiedRevision) continue;
        const bool idle = at - r.seenAt >= recoveryIdle_;
        // A negative copiedAt counts as due at once, so the first change is copied on the next
        // tick. With idle 2000 and interval 60000, a burst of edits is copied 2 s after it stops,
        // and steady editing is still copied every 60 s.
        const bool due = r.copiedAt < 0 || at - r.copiedAt >= recoveryInterval_;
        if (!now && !idle && !due) continue;
        // A slot is taken only when the first copy is written.
        if (r.slot == 0) r.slot = recovery_->NewSlot();
        const RecoveryInfo info{d->doc.pathName, d->title,
                                static_cast<long long>(std::time(nullptr))};
        std::string error;
        if (recovery_->Write(r.slot, WriteScore(d->doc), info, error)) {
            r.copiedRevision = revision;
            r.copiedAt = at;
            // A success clears the flag, so a later failure is reported again.
            recoveryFailureTold_ = false;
        } else if (!recoveryFailureTold_) {
            // Told once until a copy succeeds again; the work goes on.
            recoveryFailureTold_ = true;
            ShowStatusMessage(QString::fromUtf8("Kurtarma kopyası yazılamadı: ") + Q(error));
        }
    }
}

void MainFrame::ScoreClosed(ScoreDocument& document) {
    // The slot is cleared in the document even when no store is open.
    if (recovery_) recovery_->Remove(document.recovery.slot);
    document.recovery.slot = 0;
}

ScoreWindow* MainFrame::OpenRecovered(const RecoveredScore& copy) {
    std::string bytes, error;
    // The copy's score bytes are read first; if that fails, nothing is created and nullptr is
    // returned.
    if (!ReadFileBytes(copy.scorePath, bytes, error)) {
        QtPrompter(this).MessageBox(APP_TITLE, "Kurtarılan nota açılamadı:\n" + error,
                                    MessageIcon::Error, MessageButtons::Ok);
        return nullptr;
    }
    auto document = std::make_shared<ScoreDocument>();
    document->doc.ReadFrom(bytes);
    // paintEvent reports a load error only while pendingAction is negative, so 0 keeps that report
    // from running for a recovered copy.
    document->doc.pendingAction = 0;
    // The original path is restored, so saving writes to the score's own file and not to the copy.
    document->doc.pathName = copy.info.originalPath;
    // The copy holds changes its file does not: it is modified, and no undo
    // makes it the saved state.
    document->doc.SetModifiedFlag(true);
    document->history.Reset();
    // The title is taken from the original file, else from the stored title, else from a fresh
    // "Yeni" number that also advances newScores_.
    document->title = !copy.info.originalPath.empty() ? FileTitle(copy.info.originalPath)
                      : !copy.info.title.empty()      ? copy.info.title
                                                      : "Yeni" + std::to_string(++newScores_);
    if (recovery_) {
        // The store adopts the old copy into a slot of this document, so later changes update that
        // copy; copiedAt set to now makes the interval count from opening.
        document->recovery.slot = recovery_->Adopt(copy, error);
        document->recovery.copiedAt = clock_.elapsed();
    }
    CRuvenkDoc::CountOpenedDocument();
    return AddWindow(document);
}

namespace {

QString CopyLine(const RecoveredScore& copy) {
    // Rows show the name, or a note that the score was never saved, then the copy's date as
    // d.MM.yyyy HH:mm.
    const QString when = QDateTime::fromSecsSinceEpoch(copy.info.savedAt)
                             .toString(QStringLiteral("d.MM.yyyy HH:mm"));
    const QString name = !copy.info.originalPath.empty() ? Q(copy.info.originalPath)
                         : !copy.info.title.empty()
                             ? Q(copy.info.title) + QString::fromUtf8(" (hiç kaydedilmemiş)")
                             : QString::fromUtf8("(hiç kaydedilmemiş nota)");
    return name + QStringLiteral("  —  ") + when;
}

}  // namespace

void MainFrame::OfferRecoveredScores() {
    if (!recovery_) return;
    // Nothing is shown when recovery is off or no copies were left.
    const std::vector<RecoveredScore> left = recovery_->Left();
    if (left.empty()) return;

    QDialog offer(this);
    offer.setObjectName(QStringLiteral("recoveryOffer"));
    offer.setWindowTitle(QString::fromUtf8("Kurtarılan notalar"));
    auto* text = new QLabel(
        QString::fromUtf8("Ruvenk geçen sefer notalar kaydedilmeden kapandı. Şu notaların "
                          "son kurtarma kopyaları duruyor:"),
        &offer);
    text->setWordWrap(true);
    auto* list = new QListWidget(&offer);
    list->setObjectName(QStringLiteral("copies"));
    // Rows are added in the order of `left` and the list is never sorted, so row i stands for
    // left[i] in the loop after exec.
    for (const RecoveredScore& copy : left) {
        auto* item = new QListWidgetItem(CopyLine(copy), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto* hint =
        new QLabel(QString::fromUtf8("İşaretli notalar: Aç, yeni pencerelerde açar (özgün dosyalar "
                                     "siz kaydedene kadar değişmez); Sil, kopyaları siler. Sonra: "
                                     "hepsi bir sonraki açılışta yine sorulur."),
                   &offer);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(&offer);
    QPushButton* open = buttons->addButton(QString::fromUtf8("&Aç"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("open"));
    open->setDefault(true);
    QPushButton* later =
        buttons->addButton(QString::fromUtf8("&Sonra"), QDialogButtonBox::RejectRole);
    later->setObjectName(QStringLiteral("later"));
    QPushButton* discard =
        buttons->addButton(QString::fromUtf8("S&il"), QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discard"));
    enum { LATER, OPEN, DISCARD };
    // Stays LATER for "&Sonra", Esc and closing the window; only "&Aç" and a confirmed "S&il"
    // change it.
    int choice = LATER;
    connect(open, &QPushButton::clicked, &offer, [&] {
        choice = OPEN;
        offer.accept();
    });
    connect(later, &QPushButton::clicked, &offer, &QDialog::reject);
    connect(discard, &QPushButton::clicked, &offer, [&] {
        const MessageAnswer sure = QtPrompter(&offer).MessageBox(
            "Kurtarılan notalar",
            "İşaretli notaların kurtarma kopyaları silinsin mi?\nBu geri alınamaz.",
            MessageIcon::Warning, MessageButtons::YesNo);
        // Anything but "&Evet" keeps the offer open with nothing changed.
        if (sure != MessageAnswer::Yes) return;
        choice = DISCARD;
        offer.accept();
    });
    auto* layout = new QVBoxLayout(&offer);
    layout->addWidget(text);
    layout->addWidget(list, 1);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    offer.resize(640, 320);
    offer.exec();

    // Later leaves every copy in the store, to be offered again at the next start.
    if (choice == LATER) return;
    for (int i = 0; i < list->count(); ++i) {
        // Only checked rows are opened or discarded; unchecked copies stay in the store.
        if (list->item(i)->checkState() != Qt::Checked) continue;
        const RecoveredScore& copy = left[static_cast<std::size_t>(i)];
        if (choice == OPEN)
            OpenRecovered(copy);
        else
            RecoveryStore::Discard(copy);
    }
}
