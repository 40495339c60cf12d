// Start to first painted grid, as a whole process: the real main window on
// the file of the command line, ended at once after the grid's first paint.
// minimal_window.cpp is the floor it is compared with;
// window_start_bench.sh times both under Xvfb.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "print/CalendarPrintDialog.h"
#include "ui/window/Application.h"
#include "ui/window/MainWindow.h"

namespace {

// Ends the process once the watched widget's first paint has been handled.
class TExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(EXIT_SUCCESS); });
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    return morivo::RunMainWindow(argc, argv, [](morivo::TfrmCalendar& window) {
        morivo::AddPrintDialog(window);
        auto* grid = window.findChild<QWidget*>(QStringLiteral("CalGrid"));
        if (grid == nullptr) std::_Exit(2);
        grid->installEventFilter(new TExitAfterFirstPaint(grid));
    });
}
