#pragma once
// The links under the pointer: the link that the pointer rests on in the
// last control that reported a mouse move (the grid or a text control),
// shown by the hand pointer, and the link handling of the text controls
// (the in-place editor, the free memo, the text of the popups, the captions
// of a list).  In a text control a mouse move first lets the popups track
// the pointer, then finds the link under it; a date link there opens its
// day popup at once.  In an editor a press or release on a link selects it;
// a double click opens it.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractScrollArea;
class QFont;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace morivo {

class TCalendarConfiguration;
class TDocumentManager;
class THintWindowStack;
class THyperlink;

// The link the pointer rests on; Start and Length count UTF-16 units of the
// control's text.
struct TLinkUnderMouse {
    std::string Text;  // a URL as written, or a date as "yyyy/mm/dd"; empty: none
    int Start = 0;     // counted from 0
    int Length = 0;
};

class TLinkPointer : public QObject {
    Q_OBJECT
public:
    // The reference year of the dates written without a year.
    using TYearSource = std::function<int()>;
    // Whether the control takes part now (the in-place editor only while open).
    using TActiveTest = std::function<bool()>;

    TLinkPointer(THintWindowStack& stack, TDocumentManager& manager, const TCalendarConfiguration& configuration,
                 const THyperlink& hyperlink, QObject* parent = nullptr);
    ~TLinkPointer() override;

    // Makes a text control link-aware.  `activateTopOnClick`: a click on a
    // link activates the top popup (the free memo and the popups).
    void Attach(QPlainTextEdit& editor, TYearSource year, bool activateTopOnClick, TActiveTest active = {});
    void Attach(QTextEdit& editor, TYearSource year, bool activateTopOnClick, TActiveTest active = {});

    // A row's caption as the list draws it (viewport coordinates) and the
    // reference year of its dates.
    struct TCaption {
        QString Text;
        QRect Rect;
        int Year = 0;
    };
    using TCaptionAt = std::function<std::optional<TCaption>(QPoint)>;
    // Makes the captions of a list link-aware: a click on a link activates
    // the top popup and leaves the row's own handling alone.
    void AttachList(QAbstractScrollArea& list, TCaptionAt captionAt);

    // The grid reports the link the renderer found under the pointer (empty
    // when none).
    void SetGridLink(QWidget& viewport, std::string text);

    const TLinkUnderMouse& LinkUnderMouse() const { return link_; }
    // Whether the control shows the hand pointer.
    bool ShowsHand(const QWidget& viewport) const { return handControl_ == &viewport; }
    // The default pointer for the control, and no link under the mouse.
    void ClearLinkUnderMouse(QWidget& viewport);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TTextControl;
    // The character under a point: the control's text, its index in it
    // (UTF-16 units) and the reference year of the text's dates.
    struct TTextHit {
        QString Text;
        int Index = 0;
        int Year = 0;
    };

    template <class Editor>
    void AttachEditor(Editor& editor, TYearSource year, bool activateTopOnClick, TActiveTest active);
    void AddControl(std::unique_ptr<TTextControl> control);
    TTextControl* ControlOf(QObject* viewport) const;
    void MouseMoved(TTextControl& control, QPoint point);
    // A press or release: whether it was taken (an editor selects the link).
    bool Clicked(TTextControl& control, QEvent::Type type);
    void DetectLinkAt(TTextControl& control, const TTextHit& hit, QPoint point);
    void ShowHand(QWidget& viewport, TLinkUnderMouse link);
    // The control that showed the hand gets its own pointer back.
    void ReleaseHand();
    void RestoreCursor(QWidget& viewport) const;
    // The day popup of a date link of a text control.
    void PushDatePopup(TTextControl& control, const QString& text, QPoint point);
    static std::optional<TTextHit> CaptionHit(const TCaption& caption, const QFont& font, QPoint point);

    THintWindowStack& stack_;
    TDocumentManager& manager_;
    const TCalendarConfiguration& configuration_;
    const THyperlink& hyperlink_;
    std::vector<std::unique_ptr<TTextControl>> controls_;
    TLinkUnderMouse link_;
    QPointer<QWidget> handControl_;  // the viewport that shows the hand pointer
};

}  // namespace morivo
