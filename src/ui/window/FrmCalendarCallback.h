#pragma once
// TfrmCalendarCallback: how the parts the main window opens reach it: the
// edit actions and the dialogs (TWindowHost), and the find dialog, which
// shares the window's find words and marking (TFindDialogHost).

#include "ui/common/WindowServices.h"
#include "ui/dialogs/FindDialog.h"

namespace morivo {

class TfrmCalendar;

class TfrmCalendarCallback : public TWindowHost, public TFindDialogHost {
public:
    explicit TfrmCalendarCallback(TfrmCalendar& window) : window_(window) {}

    // ---- TCalendarCallback ----
    void RefreshCalendar() override;
    void MarkModified() override;
    // Selects the date without opening the editor and focuses the grid.
    void ShowDate(TDate date) override;
    void SetKeepPage(bool on) override;

    // ---- TWindowHost ----
    QWidget* DialogParent() const override;
    TDate DisplayedMonth() const override;
    bool RouteDialogShortcut(TDialogCommand caller, QWidget& dialog, const QKeyEvent& key) override;

    // ---- TFindDialogHost ----
    QStringList FindHistory() const override;
    void AddFindWord(const QString& word) override;
    void SetMarkingText(const QString& text) override;
    // A focusing move brings the window to the front first.
    void GoToDate(TDate date, bool openEditor, bool focus) override;
    bool RouteKey(QWidget& dialog, const QKeyEvent& key) override;

private:
    TfrmCalendar& window_;
};

}  // namespace morivo
