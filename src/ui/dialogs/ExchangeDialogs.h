#pragma once
// The dialogs that the main window's exchange commands open: import of day
// memos, export, find and the reference list.  The dialogs that live for
// the whole run (find, references) are made on first use and owned here.
// Each command returns true when the dialog changed something or was
// confirmed; the window does its own work around them.

#include <QObject>

namespace morivo {

class TAsker;
class TfrmCalendar;
class TfrmReferenceDialog;

class TExchangeDialogs : public QObject {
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
    // The reference list; its changes are in force (rebuilt) when it returns.
    bool ManageReferences();

private:
    TfrmCalendar& window_;
    TAsker& asker_;
    TfrmReferenceDialog* referenceDialog_ = nullptr;  // a child of the window
};

}  // namespace morivo
