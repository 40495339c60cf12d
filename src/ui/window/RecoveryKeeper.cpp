#include "ui/window/RecoveryKeeper.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QPointer>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileWriter.h"
#include "core/references/DocumentManager.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Data file bytes as this program writes them, so that two files with the
// same content compare equal; none for bytes that are no data file.
std::optional<std::string> Normalized(const std::string& bytes) {
    TCalendarDocument document;
    if (!document.LoadFromBytes(bytes)) return std::nullopt;
    return EncodeDataFile(document);
}

// The copy holds what the data file holds: restoring it would change nothing.
bool CopyEqualsFile(const std::string& copyPath, const std::string& fileName) {
    if (fileName.empty()) return false;
    const std::optional<std::string> copy = Normalized(ReadAll(copyPath));
    return copy && copy == Normalized(ReadAll(fileName));
}

}  // namespace

TRecoveryKeeper::TRecoveryKeeper(TDocumentManager& manager, TRecoveryStore store, TPendingTextSource pendingText,
                                 QObject* parent)
    : QObject(parent), manager_(manager), store_(std::move(store)), pendingText_(std::move(pendingText)) {
    setObjectName("RecoveryKeeper");
    writer_.setMaxThreadCount(1);
    idleTimer_.setSingleShot(true);
    idleTimer_.setInterval(kIdleInterval);
    connect(&idleTimer_, &QTimer::timeout, this, &TRecoveryKeeper::WriteCopy);
    qApp->installEventFilter(this);
}

TRecoveryKeeper::~TRecoveryKeeper() { writer_.waitForDone(); }

bool TRecoveryKeeper::eventFilter(QObject* watched, QEvent* event) {
    // Every input restarts the wait, so that copies are taken while the user pauses.
    if (IsUserInput(event->type())) {
        inputSinceCopy_ = true;
        idleTimer_.start();
    }
    return QObject::eventFilter(watched, event);
}

std::optional<std::string> TRecoveryKeeper::CopyBytes(const TCalendarDocument& document) const {
    const TPendingText pending = pendingText_ ? pendingText_() : TPendingText{document.FreeMemo(), std::nullopt};
    const bool freeMemoPending = pending.FreeMemo != document.FreeMemo();
    const bool memoPending = pending.CellMemo && pending.CellMemo->Text != document.GetMemoText(pending.CellMemo->Date);
    if (!document.Modified() && !freeMemoPending && !memoPending) return std::nullopt;
    std::string bytes = EncodeDataFile(document);
    if (!freeMemoPending && !memoPending) return bytes;
    // The document stays as the user left it: the text goes into a copy of it.
    TCalendarDocument copy;
    if (!copy.LoadFromBytes(bytes)) throw std::runtime_error(copy.LoadError());
    copy.FreeMemo() = pending.FreeMemo;
    if (memoPending) copy.SetMemoText(pending.CellMemo->Date, pending.CellMemo->Text);
    return EncodeDataFile(copy);
}

void TRecoveryKeeper::WriteCopy() {
    const TCalendarDocument& document = manager_.MainDocument();
    if (!inputSinceCopy_) return;
    std::optional<std::string> copyBytes;
    try {
        copyBytes = CopyBytes(document);
    } catch (const std::exception& error) {
        inputSinceCopy_ = false;
        return ReportFailure(QString::fromUtf8(error.what()));
    }
    if (!copyBytes) return;
    inputSinceCopy_ = false;
    std::string bytes = std::move(*copyBytes);
    const std::string fileName = document.GetFileName();
    const std::optional<TFileStamp> original = document.LoadedFileStamp();
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    QPointer<TRecoveryKeeper> self(this);
    writer_.start([self, store = store_, fileName, bytes = std::move(bytes), original, now] {
        QString failure;
        try {
            store.Write(fileName, bytes, original, now);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        QMetaObject::invokeMethod(self, [self, failure] {
            if (!self) return;
            if (failure.isEmpty()) self->failureShown_ = false;
            else self->ReportFailure(failure);
        }, Qt::QueuedConnection);
    });
}

void TRecoveryKeeper::ReportFailure(const QString& message) {
    if (failureShown_) return;
    failureShown_ = true;
    emit copyFailed(QStringLiteral("復元用のコピーを保存できませんでした: ") + message);
}

void TRecoveryKeeper::Discard(const std::string& fileName) {
    idleTimer_.stop();
    inputSinceCopy_ = false;
    writer_.start([store = store_, fileName] { store.Remove(fileName); });
}

QString TRecoveryKeeper::OfferText(const TRecoveryCopy& copy, const std::string& fileName) const {
    const QString when = QDateTime::fromSecsSinceEpoch(copy.WrittenAt).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    const QString name = fileName.empty() ? QStringLiteral("(無題)") : ToQString(fileName);
    QString text = QStringLiteral("\"%1\" には，保存されていない変更の復元用コピーがあります（%2 に記録）．\r\n")
                       .arg(name, when);
    if (copy.OriginalChanged)
        text += QStringLiteral("ファイルはこのコピーを記録した後に変更されています．\r\n");
    return text + QStringLiteral("\r\n変更を復元しますか？\r\n"
                                 "「はい」: 復元する　「いいえ」: コピーを破棄する　「キャンセル」: 後で決める");
}

bool TRecoveryKeeper::OfferRecovery(QWidget* parent, TAsker& asker) {
    writer_.waitForDone();
    const std::string fileName = manager_.MainDocument().GetFileName();
    const std::optional<TRecoveryCopy> copy = store_.Find(fileName);
    if (!copy || !offered_.insert(fileName).second) return false;
    if (CopyEqualsFile(copy->Path, fileName)) {
        Discard(fileName);
        return false;
    }
    switch (asker.Ask(parent, OfferText(*copy, fileName), TQuestionButtons::YesNoCancel)) {
    case TAnswer::Yes:
        if (manager_.RestoreMainDocument(ReadAll(copy->Path), copy->Original)) return true;
        asker.Show(parent, TMessageKind::Error,
                   QStringLiteral("復元用のコピーを読み込めませんでした．コピーは %1 に残してあります．\r\n")
                           .arg(ToQString(copy->Path)) + ToQString(manager_.MainDocument().LoadError()));
        return false;
    case TAnswer::No:
        Discard(fileName);
        return false;
    default:
        return false;
    }
}

}  // namespace morivo
