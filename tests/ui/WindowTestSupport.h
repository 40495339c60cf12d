#pragma once
// The main window in tests: a scripted asker that answers the window's
// questions and records its messages, and a fixture with a folder of data
// files and settings, a document manager and the window made over them.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "lib/TextLines.h"
#include "ui/window/MainWindow.h"

namespace morivo {
namespace {

struct TShownMessage {
    TMessageKind Kind;
    QString Text;
    QString Details;
};

// Answers questions and file dialogs from queues; a question without a
// queued answer is recorded and cancelled.
class TScriptedAsker : public TAsker {
public:
    std::deque<TAnswer> Answers;
    std::deque<QString> FileNames;  // chosen in file dialogs; none left: cancelled
    std::vector<TShownMessage> Messages;
    QStringList Questions;
    std::vector<TFileDialogRequest> FileDialogs;  // the other file dialogs shown

    void Show(QWidget*, TMessageKind kind, const QString& text) override { Messages.push_back({kind, text, {}}); }
    void ShowWithDetails(QWidget*, TMessageKind kind, const QString& text, const QString& details) override {
        Messages.push_back({kind, text, details});
    }
    TAnswer Ask(QWidget*, const QString& text, TQuestionButtons) override {
        Questions << text;
        if (Answers.empty()) return TAnswer::Cancel;
        const TAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::optional<QString> ChooseFileToOpen(QWidget*) override { return NextFileName(); }
    std::optional<QString> ChooseFileToSave(QWidget*, const QString&) override { return NextFileName(); }
    std::optional<QString> ChooseExistingFile(QWidget*, const TFileDialogRequest& request) override {
        FileDialogs.push_back(request);
        return NextFileName();
    }
    std::optional<QString> ChooseSaveFile(QWidget*, const TFileDialogRequest& request) override {
        FileDialogs.push_back(request);
        return NextFileName();
    }

private:
    std::optional<QString> NextFileName() {
        if (FileNames.empty()) return std::nullopt;
        const QString name = FileNames.front();
        FileNames.pop_front();
        return name;
    }
};

TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// A folder with data files and settings, a document manager and the windows
// made over it.  Socket names carry the process id, so that the tests meet
// neither a running program nor each other's runs.
class TWindowFixture {
public:
    TWindowFixture() {
        manager_ = MakeManager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        // Recovery copies go to the test's folder, never to the user's.
        qputenv("XDG_STATE_HOME", Path(QStringLiteral("state")).toUtf8());
    }

    QString Path(const QString& name) const { return folder_.filePath(name); }
    std::string StdPath(const QString& name) const { return Path(name).toStdString(); }

    // A data file with one memo, written through a document of its own.
    std::string WriteCalendar(const QString& name, const std::string& memo = "会議") const {
        TCalendarDocument document;
        document.SetMemoText(Ymd(2024, 5, 10), memo);
        document.SaveToFile(StdPath(name));
        return StdPath(name);
    }
    void WriteSettings(const std::vector<std::string>& lines) const {
        WriteTextFileLines(StdPath("morivo.ini"), lines);
    }

    // A window that is not started yet; its asker stays reachable, and the
    // URLs it opens are recorded instead.
    TfrmCalendar& Create(const std::string& configurationPath) {
        auto asker = std::make_unique<TScriptedAsker>();
        asker_ = asker.get();
        window_ = std::make_unique<TfrmCalendar>(TMainWindowEnvironment{
            configurationPath, *manager_, std::move(asker), InstanceKeyPrefix(),
            [this](const QUrl& url) { openedUrls_.push_back(url); }});
        return *window_;
    }
    // A started window on the file (none: untitled).
    TfrmCalendar& Start(const std::string& fileName = std::string(), const QString& settings = "morivo.ini") {
        TfrmCalendar& window = Create(StdPath(settings));
        QStringList arguments{QStringLiteral("morivo")};
        if (!fileName.empty()) arguments << QString::fromStdString(fileName);
        started_ = window.Start(arguments);
        if (started_) {
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window)) qWarning("the window did not become active");
        }
        return window;
    }
    bool Started() const { return started_; }
    TScriptedAsker& Asker() const { return *asker_; }
    TfrmCalendar& Window() const { return *window_; }
    const std::vector<QUrl>& OpenedUrls() const { return openedUrls_; }
    TCalendarDocument& Document() const { return manager_->MainDocument(); }
    TDocumentManager& Manager() const { return *manager_; }
    void ReplaceManager(const std::string& holidaysPath) {
        window_.reset();
        manager_ = MakeManager(holidaysPath);
    }
    // Closes the window as the close box does; whether it closed.
    bool Close() const { return window_->close(); }
    QAction& Action(const char* name) const {
        auto* action = window_->findChild<QAction*>(QString::fromLatin1(name));
        Q_ASSERT(action);
        return *action;
    }
    bool MessageShown(const QString& start) const {
        return std::any_of(asker_->Messages.begin(), asker_->Messages.end(),
                           [&](const TShownMessage& m) { return m.Text.startsWith(start); });
    }

    static QString InstanceKeyPrefix() {
        return QStringLiteral("morivo-test-%1").arg(QCoreApplication::applicationPid());
    }
    // Links are never opened on the desktop by these tests.
    static THyperlink::TUrlOpener NoOpener() {
        return [](const QUrl&) {};
    }

private:
    static std::unique_ptr<TDocumentManager> MakeManager(const std::string& holidaysPath) {
        return std::make_unique<TDocumentManager>(holidaysPath);
    }

    QTemporaryDir folder_;
    std::unique_ptr<TDocumentManager> manager_;
    std::unique_ptr<TfrmCalendar> window_;
    TScriptedAsker* asker_ = nullptr;
    bool started_ = false;
    std::vector<QUrl> openedUrls_;
};

}  // namespace
}  // namespace morivo
