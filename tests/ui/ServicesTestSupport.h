#pragma once
// What the window lends to its dialogs, made for tests without a window: a
// scripted asker that answers questions and records messages, a window
// host that records what the dialogs ask of the window, and a fixture with
// a folder of data files, the settings, a document manager, the dialog
// entries and the services over them, so that a dialog is built alone.

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "ui/common/DialogCommands.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WindowServices.h"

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

    // A message starting so was shown.
    bool MessageShown(const QString& start) const {
        return std::any_of(Messages.begin(), Messages.end(),
                           [&](const TShownMessage& m) { return m.Text.startsWith(start); });
    }

private:
    std::optional<QString> NextFileName() {
        if (FileNames.empty()) return std::nullopt;
        const QString name = FileNames.front();
        FileNames.pop_front();
        return name;
    }
};

inline TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

// A folder of its own for a test's data files and settings, gone with it.
class TDataFolder {
public:
    QString Path(const QString& name) const { return folder_.filePath(name); }
    std::string StdPath(const QString& name) const { return Path(name).toStdString(); }

    // A data file with one memo, written through a document of its own.
    std::string WriteCalendar(const QString& name, const std::string& memo = "会議") const {
        TCalendarDocument document;
        document.SetMemoText(Ymd(2024, 5, 10), memo);
        document.SaveToFile(StdPath(name));
        return StdPath(name);
    }

private:
    QTemporaryDir folder_;
};

// The window as the dialogs see it: marking the document modified does
// what the window does; the other requests are counted or recorded, and no
// key is taken.
class TTestWindowHost : public TWindowHost {
public:
    TTestWindowHost(TDocumentManager& manager, QWidget& parent) : manager_(manager), parent_(parent) {}

    int Refreshes = 0;
    std::vector<TDate> ShownDates;
    TDate Month = TDate::Today();

    void RefreshCalendar() override { ++Refreshes; }
    void MarkModified() override { manager_.MainDocument().SetModified(true); }
    void ShowDate(TDate date) override { ShownDates.push_back(date); }
    void SetKeepPage(bool) override {}
    QWidget* DialogParent() const override { return &parent_; }
    TDate DisplayedMonth() const override { return Month; }
    bool RouteDialogShortcut(TDialogCommand, QWidget&, const QKeyEvent&) override { return false; }

private:
    TDocumentManager& manager_;
    QWidget& parent_;
};

// A folder with data files and settings, and the services a dialog gets
// from the window, made over them.  The dialogs' parent is a widget that
// is never shown.
class TServicesFixture : public TDataFolder {
public:
    TServicesFixture()
        : manager_(std::make_unique<TDocumentManager>(MORIVO_SHIPPED_DATA_DIR "/holidays.txt")),
          settings_(StdPath(QStringLiteral("morivo.ini"))),
          window_(*manager_, parent_),
          services_{*manager_, settings_, asker_, commands_, window_} {
        settings_.Load();
        manager_->SetConfiguration(&settings_);
    }

    // Opens the data file (with its references) as the window does.
    bool Open(const std::string& fileName) { return manager_->OpenFile(fileName); }

    const TWindowServices& Services() const { return services_; }
    TScriptedAsker& Asker() { return asker_; }
    TDocumentManager& Manager() const { return *manager_; }
    TCalendarDocument& Document() const { return manager_->MainDocument(); }
    TCalendarConfiguration& Settings() { return settings_; }
    TDialogCommands& DialogCommands() { return commands_; }
    TTestWindowHost& Window() { return window_; }
    QWidget& Parent() { return parent_; }

    bool MessageShown(const QString& start) const { return asker_.MessageShown(start); }
    // What the grid tells of the day: the date, then its range items, todo
    // lines, series labels and memos, as the merged view holds them now.
    QString DayDescription(TDate date) const { return QString::fromStdString(manager_->GetDayText(date)); }

private:
    std::unique_ptr<TDocumentManager> manager_;
    TCalendarConfiguration settings_;
    TScriptedAsker asker_;
    TDialogCommands commands_;
    QWidget parent_;  // goes before the manager, with the dialogs made on it
    TTestWindowHost window_;
    TWindowServices services_;
};

}  // namespace
}  // namespace morivo
