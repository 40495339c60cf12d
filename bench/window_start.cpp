// Start to first painted grid, as a whole process: the real main window on
// the file of the command line, ended at once after the grid's first paint.
// minimal_window.cpp is the floor it is compared with;
// window_start_bench.sh times both under Xvfb.

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

#include "print/CalendarPrintDialog.h"
#include "ui/common/WindowServices.h"
#include "ui/window/Application.h"

namespace {

// Ends the process once the grid (or the viewport it paints in) has
// handled its first paint.
class TExitAfterFirstPaint : public QObject {
public:
    explicit TExitAfterFirstPaint(QWidget* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && (widget == grid_ || grid_->isAncestorOf(widget)))
            QTimer::singleShot(0, [] { std::_Exit(EXIT_SUCCESS); });
        return false;
    }

private:
    QWidget* grid_;
};

}  // namespace

int main(int argc, char** argv) {
    return morivo::RunMainWindow(argc, argv, [](const morivo::TWindowServices& services) {
        morivo::AddPrintDialog(services);
        auto* grid = services.Window.DialogParent()->findChild<QWidget*>(QStringLiteral("CalGrid"));
        if (grid == nullptr) std::_Exit(2);
        QApplication::instance()->installEventFilter(new TExitAfterFirstPaint(grid));
    });
}
