#pragma once
// What the main window lends to the parts it opens (dialogs, item editors,
// printing): the document manager, the settings, the asker that puts
// questions to the user, the menu's dialog entries, and the few things
// those parts ask of the window itself.  The window makes them before any
// of its widgets and passes them on, so that a dialog is built, and tested,
// with them alone, never with the window.

#include "core/document/CalendarCallback.h"
#include "lib/CalendarDate.h"

class QKeyEvent;
class QWidget;

namespace morivo {

class TAsker;
class TCalendarConfiguration;
class TDialogCommands;
class TDocumentManager;
enum class TDialogCommand;

// What the parts may ask of the window: what the edit actions ask
// (repaint, mark the document modified, show a date, keep the page), and
// the window's place among the dialogs.
class TWindowHost : public TCalendarCallback {
public:
    // The parent of the dialogs the window opens; null without a window.
    virtual QWidget* DialogParent() const = 0;
    // The first day of the month the grid shows.
    virtual TDate DisplayedMonth() const = 0;
    // Offers a key that a dialog of the `caller` entry got to the window's
    // shortcuts (Esc closes the dialog); true when the window took it.
    virtual bool RouteDialogShortcut(TDialogCommand caller, QWidget& dialog, const QKeyEvent& key) = 0;
};

// None is owned; they live as long as the window.
struct TWindowServices {
    TDocumentManager& Manager;
    TCalendarConfiguration& Configuration;
    TAsker& Asker;
    TDialogCommands& DialogCommands;
    TWindowHost& Window;
};

}  // namespace morivo
