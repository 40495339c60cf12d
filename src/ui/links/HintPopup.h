#pragma once
// The day popups: small stay-on-top windows that show the whole day text of
// a date near the pointer, for a clipped grid cell, a date link or the tray
// icon.  THintWindowStack keeps the open popups as a stack (a date link
// inside a popup opens another popup on top of it); each popup is a
// TfrmHintWindow.  A popup closes when the pointer leaves it and the area
// it belongs to (its hover rectangle), after the hide timeout, on Esc or by
// the program.  An activated popup (clicked into) stays until closed.
//
// The popup windows are children of the owner window, made on demand and
// reused; the stack must be destroyed before its owner.

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lib/CalendarDate.h"
#include "lib/Color.h"

class QPlainTextEdit;

namespace morivo {

class TCalendarConfiguration;
class THintWindowStack;

class TfrmHintWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr TColor kActiveColor = 0x0080C0C0;
    static constexpr TColor kInactiveColor = 0x00C0E4E4;
    static constexpr TColor kTextBackColor = 0x00F0FBFF;  // cream
    static constexpr int kTextLeft = 1;
    static constexpr int kTextTop = 8;  // the strip above the text, which drags the popup
    // The hidden close button still counts in the width.
    static constexpr int kCloseButtonWidth = 42;

    TfrmHintWindow(THintWindowStack& stack, QWidget* owner);
    ~TfrmHintWindow() override;

    // Shows the text with the window's top left corner at the screen point,
    // moved left and up as far as needed to stay inside the work area,
    // without taking the activation; starts the hide timer.
    void ShowAt(QPoint point, const std::string& text, QRect hoverRect, TDate date);
    // The window size for the text: each line's width plus room for the
    // close button, wrapped lines counted, both limited to the work area.
    QSize MeasureText(const std::string& text) const;
    // Hides the window; when it was active, the owner becomes active again.
    void HidePopup();
    // The user made this popup the active window (a click into it, or
    // ActivateTop): it stays until closed.  Platforms that activate every
    // window they show do not count.
    void Activate();
    bool IsUserActive() const { return userActive_; }

    TDate PopupDate() const { return popupDate_; }
    QRect HoverRect() const { return hoverRect_; }
    QPlainTextEdit& HintString() const { return *hintString_; }
    QColor WindowColor() const { return color_; }
    const QTimer& HideTimer() const { return timer_; }
    void StopHideTimer() { timer_.stop(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect WorkArea(QPoint point) const;
    QSize MeasureText(const QString& text, const QRect& workArea) const;
    void SetWindowColor(TColor color);
    // Esc, the hide timer and the close button: this popup and those above
    // it close and stay closed while the pointer rests where it was.
    void CloseByUser();

    THintWindowStack& stack_;
    QPlainTextEdit* hintString_;
    QTimer timer_;
    TDate popupDate_;
    QRect hoverRect_;
    QColor color_;
    QPoint dragOffset_;  // pointer position in the window while the strip is dragged
    bool userActive_ = false;
};

class THintWindowStack {
public:
    static constexpr int kMaxTopIndex = 32;  // at most 33 popups at once
    static constexpr int kHideTime = 2500;   // milliseconds

    THintWindowStack(QWidget& owner, const TCalendarConfiguration& configuration);
    ~THintWindowStack();
    THintWindowStack(const THintWindowStack&) = delete;
    THintWindowStack& operator=(const THintWindowStack&) = delete;

    // Opens a popup for the date at the screen point, unless the top popup
    // shows that date already or the pointer has not yet left a popup the
    // user closed.  Popups above `ownerForm` (a popup, or the main window)
    // that are not active are closed first, so a popup opened from a link in
    // another popup stacks on it.
    void Push(QPoint point, const std::string& text, const QWidget* ownerForm, QRect hoverRect, TDate date);
    // Hides the window and every popup above it.
    void PopTo(const TfrmHintWindow& window, bool suppress);
    void CloseAll();
    // The top popup becomes the active window.
    void ActivateTop();
    // Closes the top popup; false (the key is not consumed) when none is shown.
    bool CloseTopOnEsc();
    // Every mouse move over a control that can open popups comes here first:
    // popups that the pointer has left close.  `point` is in the control's
    // coordinates.
    void TrackPointer(const QWidget& control, QPoint point);
    // The top popup's date; serial 0 when none is shown.
    TDate TopDate() const;
    void ClearSuppressed() { suppressed_ = false; }
    // Measured with the first popup window (made when none exists yet).
    QSize MeasureText(const std::string& text);
    // 0 (no timeout) with PopupNoHideTimeout, else kHideTime.
    int HideTimeout() const;

    // Each new popup window is announced, so that its text can be made
    // link-aware.
    void SetWindowCreated(std::function<void(TfrmHintWindow&)> created) { windowCreated_ = std::move(created); }

    int TopIndex() const { return topIndex_; }
    bool Suppressed() const { return suppressed_; }
    int WindowCount() const { return static_cast<int>(windows_.size()); }
    TfrmHintWindow& Window(int index) const { return *windows_.at(static_cast<std::size_t>(index)); }

private:
    TfrmHintWindow& AppendWindow();
    int IndexOf(const TfrmHintWindow& window) const;

    QWidget& owner_;
    const TCalendarConfiguration& configuration_;
    std::vector<std::unique_ptr<TfrmHintWindow>> windows_;  // index 0 is the lowest popup
    int topIndex_ = -1;                                     // -1: none shown
    bool suppressed_ = false;
    std::function<void(TfrmHintWindow&)> windowCreated_;
};

}  // namespace morivo
