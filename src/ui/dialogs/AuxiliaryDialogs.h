#pragma once
// The owner of the window's auxiliary dialogs.  Made by the main window, it
// hands the window the commands that run them; each dialog is a child of
// the window, made on its first use and kept until its owner goes.

#include "ui/common/WindowServices.h"

namespace morivo {

class TfrmConfigDialog;
class TfrmCountdown;
class TfrmPaintColorConfig;
class TfrmTodoDialog;
class TfrmTodolistCopyDialog;
class TTodoUpdateManager;

class TAuxiliaryDialogs {
public:
    // The todo dialog is a second view of `todos`, whose copy command
    // opens the copy dialog made here.
    TAuxiliaryDialogs(const TWindowServices& services, TTodoUpdateManager& todos);
    // The dialogs go with their owner, before the parts of the window they
    // use.
    ~TAuxiliaryDialogs();
    TAuxiliaryDialogs(const TAuxiliaryDialogs&) = delete;
    TAuxiliaryDialogs& operator=(const TAuxiliaryDialogs&) = delete;

    TfrmConfigDialog& ConfigDialog();
    TfrmCountdown& CountdownDialog();
    TfrmTodolistCopyDialog& TodolistCopyDialog();
    TfrmPaintColorConfig& PaletteDialog();
    TfrmTodoDialog& TodoDialog();

private:
    TWindowServices services_;
    TTodoUpdateManager& todos_;
    TfrmConfigDialog* configDialog_ = nullptr;
    TfrmCountdown* countdownDialog_ = nullptr;
    TfrmTodolistCopyDialog* todolistCopyDialog_ = nullptr;
    TfrmPaintColorConfig* paletteDialog_ = nullptr;
    TfrmTodoDialog* todoDialog_ = nullptr;
};

}  // namespace morivo
