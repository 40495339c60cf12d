#pragma once
// The dialogs that the main window's exchange commands open: import of day
// memos, export, find and the reference list.  The dialogs that live for
// the whole run (find, references) are made on first use and owned here.
// Each command returns true when the dialog changed something or was
// confirmed; the window does its own work around them.

#include <QObject>

#include "ui/dialogs/FindDialog.h"

namespace morivo {

class TAsker;
class TfrmCalendar;
class TfrmReferenceDialog;

class TExchangeDialogs : public QObject, private TFindDialogHost {
    Q_OBJECT
public:
    // Gives the dialogs' commands to the window's dialog entries.
    TExchangeDialogs(TfrmCalendar& window, TAsker& asker);
    ~TExchangeDialogs() override;

    // A text file chosen, the effect of importing it shown, and applied on
    // the user's word: true when applied.
    bool ImportMemos();
    // The export dialog, open for any number of exports until closed.
    bool ExportSchedule();
    // The find dialog beside the window, made on first use, brought to the
    // front.
    bool ShowFindDialog();
    // The reference list; its changes are in force (rebuilt) when it returns.
    bool ManageReferences();

protected:
    // Minimising the window closes the find dialog; restoring brings it
    // back when it was shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MakeFindDialog();
    // Where the find dialog was last time when the window keeps its
    // placement, otherwise the middle of the screen.
    void PlaceFindDialog();
    void GiveFindOptions();

    // The find dialog shares the marking toolbar's words and marking, and
    // moves the window's grid.
    QStringList FindHistory() const override;
    void AddFindWord(const QString& word) override;
    void SetMarkingText(const QString& text) override;
    void GoToDate(TDate date, bool openEditor, bool focus) override;
    bool RouteKey(QWidget& dialog, const QKeyEvent& key) override;

    TfrmCalendar& window_;
    TAsker& asker_;
    TfrmFindDialog* findDialog_ = nullptr;            // a child of the window
    bool findDialogWasShown_ = false;                 // when the window was minimised
    TfrmReferenceDialog* referenceDialog_ = nullptr;  // a child of the window
};

}  // namespace morivo
