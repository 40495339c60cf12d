#pragma once
// Keeps a recovery copy of the main document while it has unsaved changes,
// so that a crash, a kill or a lost session costs at most the last minute:
// after a minute without input following a change, the document is encoded
// on the window's thread (a snapshot) and written on a worker thread.  The
// copy holds the text the window has not given the document yet (the free
// memo, an open cell editor), which counts as a change.  Saves and closes
// the user chose drop the copy; opening a file that has one offers it back
// unless it holds what the file holds.

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/datafile/RecoveryStore.h"
#include "lib/CalendarDate.h"

class QWidget;

namespace morivo {

class TAsker;
class TCalendarDocument;
class TDocumentManager;

// Text the window holds that the document takes only later: the free memo
// (when saving) and an open cell editor's memo (when the editor closes).
struct TPendingText {
    std::vector<std::string> FreeMemo;
    struct TMemo {
        TDate Date;
        std::string Text;
    };
    std::optional<TMemo> CellMemo;
};
using TPendingTextSource = std::function<TPendingText()>;

class TRecoveryKeeper : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kIdleInterval{60};

    TRecoveryKeeper(TDocumentManager& manager, TRecoveryStore store, TPendingTextSource pendingText,
                    QObject* parent);
    ~TRecoveryKeeper() override;

    const TRecoveryStore& Store() const { return store_; }
    void SetIdleInterval(std::chrono::milliseconds interval) { idleTimer_.setInterval(interval); }

    // Drops the copy of the named data file (empty: the untitled document).
    void Discard(const std::string& fileName);
    // Offers the copy of the main document's file, once in a session: true
    // when the document took its content.
    bool OfferRecovery(QWidget* parent, TAsker& asker);
    // Waits until the copies in progress are on disk.
    void Flush() { writer_.waitForDone(); }

signals:
    // A copy could not be written; said once until a copy succeeds again.
    void copyFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WriteCopy();
    // The document's bytes with the pending text in them; none when the
    // document and the window hold the same.
    std::optional<std::string> CopyBytes(const TCalendarDocument& document) const;
    void ReportFailure(const QString& message);
    QString OfferText(const TRecoveryCopy& copy, const std::string& fileName) const;

    TDocumentManager& manager_;
    TRecoveryStore store_;
    TPendingTextSource pendingText_;
    QTimer idleTimer_;
    QThreadPool writer_;          // one thread: copies and removals keep their order
    bool inputSinceCopy_ = false;
    bool failureShown_ = false;
    std::set<std::string> offered_;  // files whose copy was offered in this session
};

}  // namespace morivo
