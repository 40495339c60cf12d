#pragma once
// The pointer on the calendar grid: each move lets the popups track the
// pointer, finds the link under it (hand pointer) and restarts the hover
// delay, after which a date link or a clipped cell opens its day popup.  A
// press paints the day in paint mode; a click on a link activates the top
// popup; a double click or Enter opens the link under the pointer (else the
// grid opens the in-place editor); the context menu is the cell menu; text
// and files dropped on a day are appended to its memo.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "lib/CalendarDate.h"

class QContextMenuEvent;
class QDropEvent;
class QMimeData;

namespace morivo {

class TCalendarConfiguration;
class TCalendarGrid;
class TCellMenu;
class TCommandGuard;
class TDocumentManager;
class TEditCommands;
class THintWindowStack;
class THyperlink;
class TLinkLabels;
class TLinkPointer;
struct TGridCell;

class TGridPointer : public QObject {
    Q_OBJECT
public:
    // The delay after the last mouse move before a popup opens.
    static constexpr int kHoverDelay = 500;  // milliseconds

    struct TParts {
        TCalendarGrid& Grid;
        TDocumentManager& Manager;
        const TCalendarConfiguration& Configuration;
        THintWindowStack& Stack;
        TLinkPointer& Links;
        const THyperlink& Hyperlink;
        TLinkLabels& Labels;
        TCellMenu& CellMenu;
        TEditCommands& Commands;
        TCommandGuard& Guard;
        std::function<bool()> PaintMode;
        std::function<void(TDate)> PaintDay;  // with the current pair
    };

    explicit TGridPointer(TParts parts, QObject* parent = nullptr);

    const QTimer& HoverTimer() const { return hoverTimer_; }
    // What the hover delay runs; public so the popups can be opened at once.
    void HoverElapsed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ViewportEvent(QEvent* event);
    bool GridEvent(QEvent* event);
    void MouseMoved(QPoint point);
    void Pressed(QPoint point, Qt::MouseButton button);
    bool OverOpenEditor(QPoint point) const;
    // Opens the link under the pointer; false when there is none.
    bool OpenLinkUnderPointer();
    void ShowContextMenu(const QContextMenuEvent& event);
    std::optional<int> HeaderColumnAt(QPoint point) const;
    bool AcceptsDrop(const QDropEvent& event) const;
    void Dropped(const QDropEvent& event);

    TParts parts_;
    QTimer hoverTimer_;
    QPoint hoverPoint_;  // viewport coordinates of the last move
};

// Whether the data are files of this machine only (links, not text).
bool HoldsLocalFiles(const QMimeData& data);
// The text that data dropped on a day adds to its memo: for files,
// file:"path" per file, separated by CR LF; else the data's text.
std::string DroppedText(const QMimeData& data);

}  // namespace morivo
