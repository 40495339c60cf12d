#pragma once
// The dialogs that the main window's exchange commands open: import of day
// memos, export, find and the reference list.  The dialogs that live for
// the whole run (find, references) are made on first use and owned here.
// Each command returns true when the dialog changed something or was
// confirmed; the window does its own work around them.

#include <QObject>

#include "ui/common/WindowServices.h"

namespace morivo {

class TFindDialogHost;
class TfrmFindDialog;
class TfrmReferenceDialog;

class TExchangeDialogs : public QObject {
    Q_OBJECT
public:
    // Gives the dialogs' commands to the window's dialog entries.  The find
    // dialog shares the words and the marking of `findHost`.
    TExchangeDialogs(const TWindowServices& services, TFindDialogHost& findHost);
    ~TExchangeDialogs() override;

    // The export dialog, open for any number of exports until closed.
    bool ExportSchedule();
    // The find dialog beside the window, made on first use, brought to the
    // front.
    bool ShowFindDialog();
    // The reference list; its changes are in force (rebuilt) when it returns.
    bool ManageReferences();
    // The settings changed: the find dialog takes its options anew.
    void SettingsApplied();

private:
    void MakeFindDialog();
    // Where the find dialog was last time when the window keeps its
    // placement, otherwise the middle of the screen.
    void PlaceFindDialog();

    TWindowServices services_;
    TFindDialogHost& findHost_;
    TfrmFindDialog* findDialog_ = nullptr;            // a child of the window
    TfrmReferenceDialog* referenceDialog_ = nullptr;  // a child of the window
};

}  // namespace morivo
