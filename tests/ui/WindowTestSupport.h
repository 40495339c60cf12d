#pragma once
// The main window in tests: a fixture with a folder of data files and
// settings, a document manager and the window made over them, its
// questions answered by a scripted asker (ServicesTestSupport.h).

#include <QCoreApplication>
#include <QUrl>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "lib/TextLines.h"
#include "ui/window/MainWindow.h"

namespace morivo {
namespace {

// A folder with data files and settings, a document manager and the windows
// made over it.  Socket names carry the process id, so that the tests meet
// neither a running program nor each other's runs.
class TWindowFixture : public TDataFolder {
public:
    TWindowFixture() {
        manager_ = MakeManager(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        // Recovery copies go to the test's folder, never to the user's.
        qputenv("XDG_STATE_HOME", Path(QStringLiteral("state")).toUtf8());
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
    bool MessageShown(const QString& start) const { return asker_->MessageShown(start); }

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

    std::unique_ptr<TDocumentManager> manager_;
    std::unique_ptr<TfrmCalendar> window_;
    TScriptedAsker* asker_ = nullptr;
    bool started_ = false;
    std::vector<QUrl> openedUrls_;
};

// What the grid tells of the day (its cell's accessible description and
// its popup): the date, then its range items, todo lines, series labels and
// memos, as the merged view holds them now.
inline QString DayDescription(TfrmCalendar& window, TDate date) {
    window.GoToDate(date, false, true);
    return QString::fromStdString(window.Manager().GetDayText(date));
}

}  // namespace
}  // namespace morivo
