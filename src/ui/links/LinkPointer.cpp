#include "ui/links/LinkPointer.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "core/document/URLExtractor.h"
#include "ui/links/HintPopup.h"
#include "ui/links/LinkOpener.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// The day popup of a date link opens beside the pointer.
const QPoint kDatePopupOffset(12, 20);
constexpr int kHoverMargin = 4;

// UTF-16 units of `text` before the UTF-8 byte position (counted from 1).
int Utf16Index(const std::string& utf8, std::size_t bytePosition) {
    return static_cast<int>(ToQString(std::string_view(utf8).substr(0, bytePosition - 1)).size());
}

}  // namespace

// A link-aware text control: an editor (QPlainTextEdit or QTextEdit, which
// have no common base) or a list of captions.
struct TLinkPointer::TTextControl {
    QAbstractScrollArea* Widget = nullptr;
    QWidget* Viewport = nullptr;
    QCursor DefaultCursor;
    bool ActivateTopOnClick = false;
    TActiveTest Active;
    // The character under a point; none beyond the text.
    std::function<std::optional<TTextHit>(QPoint)> HitAt;
    // Where the link of the text under the point is drawn (viewport
    // coordinates): the hover rectangle of its day popup.
    std::function<QRect(const TLinkUnderMouse&, const QString& text, QPoint point)> LinkRect;
    // Selects the link in an editor; empty for a list.
    std::function<void(const TLinkUnderMouse&)> Select;
};

TLinkPointer::TLinkPointer(THintWindowStack& stack, TDocumentManager& manager,
                           const TCalendarConfiguration& configuration, const THyperlink& hyperlink, QObject* parent)
    : QObject(parent), stack_(stack), manager_(manager), configuration_(configuration), hyperlink_(hyperlink) {}

TLinkPointer::~TLinkPointer() = default;

template <class Editor>
void TLinkPointer::AttachEditor(Editor& editor, TYearSource year, bool activateTopOnClick, TActiveTest active) {
    auto control = std::make_unique<TTextControl>();
    control->Widget = &editor;
    control->Viewport = editor.viewport();
    control->ActivateTopOnClick = activateTopOnClick;
    control->Active = std::move(active);
    control->HitAt = [&editor, year = std::move(year)](QPoint point) -> std::optional<TTextHit> {
        const QString text = editor.toPlainText();
        const QTextCursor cursor = editor.cursorForPosition(point);
        const QRect caret = editor.cursorRect(cursor);
        // The boundary nearest to the point: the character under the point
        // is the one before it when the boundary lies right of the point.
        const int index = caret.x() > point.x() ? cursor.position() - 1 : cursor.position();
        if (index < 0 || index >= text.size() || point.y() > caret.bottom()) return std::nullopt;
        return TTextHit{text, index, year()};
    };
    control->LinkRect = [&editor](const TLinkUnderMouse& link, const QString& text, QPoint) {
        QTextCursor start = editor.textCursor();
        start.setPosition(link.Start);
        const QFontMetrics metrics(editor.font());
        const QRect rect(editor.cursorRect(start).topLeft(),
                         QSize(metrics.horizontalAdvance(text.mid(link.Start, link.Length)), metrics.height()));
        return rect.adjusted(-kHoverMargin, -kHoverMargin, kHoverMargin, kHoverMargin);
    };
    control->Select = [&editor](const TLinkUnderMouse& link) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(link.Start);
        cursor.setPosition(link.Start + link.Length, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    };
    AddControl(std::move(control));
}

void TLinkPointer::Attach(QPlainTextEdit& editor, TYearSource year, bool activateTopOnClick, TActiveTest active) {
    AttachEditor(editor, std::move(year), activateTopOnClick, std::move(active));
}

void TLinkPointer::Attach(QTextEdit& editor, TYearSource year, bool activateTopOnClick, TActiveTest active) {
    AttachEditor(editor, std::move(year), activateTopOnClick, std::move(active));
}

void TLinkPointer::AttachList(QAbstractScrollArea& list, TCaptionAt captionAt) {
    auto control = std::make_unique<TTextControl>();
    control->Widget = &list;
    control->Viewport = list.viewport();
    control->HitAt = [&list, captionAt](QPoint point) -> std::optional<TTextHit> {
        const std::optional<TCaption> caption = captionAt(point);
        return caption ? CaptionHit(*caption, list.font(), point) : std::nullopt;
    };
    control->LinkRect = [&list, captionAt](const TLinkUnderMouse& link, const QString& text, QPoint point) {
        const QRect caption = captionAt(point).value_or(TCaption{}).Rect;
        const QFontMetrics metrics(list.font());
        return QRect(caption.left() + metrics.horizontalAdvance(text.left(link.Start)), caption.top(),
                     metrics.horizontalAdvance(text.mid(link.Start, link.Length)), caption.height());
    };
    AddControl(std::move(control));
}

// The character under the point is the first whose end reaches it; none
// above, below or left of the caption, or right of its end.
std::optional<TLinkPointer::TTextHit> TLinkPointer::CaptionHit(const TCaption& caption, const QFont& font,
                                                               QPoint point) {
    const QRect& rect = caption.Rect;
    if (point.y() < rect.top() || point.y() > rect.bottom() || point.x() < rect.left()) return std::nullopt;
    const QFontMetrics metrics(font);
    const int distance = point.x() - rect.left();
    for (int count = 1; count <= caption.Text.size(); ++count) {
        if (metrics.horizontalAdvance(caption.Text.left(count)) >= distance) {
            return TTextHit{caption.Text, count - 1, caption.Year};
        }
    }
    return std::nullopt;
}

void TLinkPointer::AddControl(std::unique_ptr<TTextControl> control) {
    QWidget* viewport = control->Viewport;
    control->DefaultCursor = viewport->cursor();
    viewport->setMouseTracking(true);
    viewport->installEventFilter(this);
    connect(viewport, &QObject::destroyed, this, [this, viewport] {
        std::erase_if(controls_, [viewport](const auto& c) { return c->Viewport == viewport; });
    });
    controls_.push_back(std::move(control));
}

TLinkPointer::TTextControl* TLinkPointer::ControlOf(QObject* viewport) const {
    for (const auto& control : controls_) {
        if (control->Viewport == viewport) return control.get();
    }
    return nullptr;
}

bool TLinkPointer::eventFilter(QObject* watched, QEvent* event) {
    TTextControl* control = ControlOf(watched);
    if (!control || (control->Active && !control->Active())) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseMove:
            MouseMoved(*control, static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) return Clicked(*control, event->type());
            break;
        case QEvent::CursorChange:
            // The editor resets the pointer on its own moves: the hand stays.
            if (ShowsHand(*control->Viewport) && control->Viewport->cursor().shape() != Qt::PointingHandCursor) {
                control->Viewport->setCursor(Qt::PointingHandCursor);
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (ShowsHand(*control->Viewport)) {
                const std::string link = link_.Text;  // opening may move the pointer's link
                hyperlink_.Open(link);
                return true;
            }
            break;
        default: break;
    }
    return QObject::eventFilter(watched, event);
}

void TLinkPointer::MouseMoved(TTextControl& control, QPoint point) {
    stack_.TrackPointer(*control.Viewport, point);
    if (const std::optional<TTextHit> hit = control.HitAt(point)) DetectLinkAt(control, *hit, point);
    else ClearLinkUnderMouse(*control.Viewport);
}

void TLinkPointer::DetectLinkAt(TTextControl& control, const TTextHit& hit, QPoint point) {
    const std::string utf8 = ToStdString(hit.Text);
    const std::size_t position = ToStdString(hit.Text.left(hit.Index)).size() + 1;
    const TURLExtractor& extractor = GetURLExtractor();
    if (const auto url = extractor.FindUrlAt(position, utf8)) {
        const int start = Utf16Index(utf8, url->Start);
        ShowHand(*control.Viewport, {url->Text, start, static_cast<int>(ToQString(url->Text).size())});
        return;
    }
    if (const auto date = extractor.FindDateAt(position, utf8, hit.Year)) {
        const int start = Utf16Index(utf8, date->Start);
        const int end = Utf16Index(utf8, date->Start + date->Length);
        ShowHand(*control.Viewport, {DateToText(date->Date), start, end - start});
        if (configuration_.PopupLinkContents) PushDatePopup(control, hit.Text, point);
        return;
    }
    ClearLinkUnderMouse(*control.Viewport);
}

void TLinkPointer::PushDatePopup(TTextControl& control, const QString& text, QPoint point) {
    const QRect hover = control.LinkRect(link_, text, point).translated(control.Viewport->mapToGlobal(QPoint(0, 0)));
    TDate date;
    TryTextToDate(link_.Text, date);
    stack_.Push(control.Viewport->mapToGlobal(point) + kDatePopupOffset, manager_.GetDayText(date),
                control.Widget->window(), hover, date);
}

bool TLinkPointer::Clicked(TTextControl& control, QEvent::Type type) {
    if (!ShowsHand(*control.Viewport)) return false;
    if (!control.Select) {
        // A list keeps its own handling of the click (the row is chosen);
        // the end of the click activates the top popup.
        if (type == QEvent::MouseButtonRelease) stack_.ActivateTop();
        return false;
    }
    control.Select(link_);
    if (control.ActivateTopOnClick) stack_.ActivateTop();
    return true;
}

void TLinkPointer::SetGridLink(QWidget& viewport, std::string text) {
    if (text.empty()) ClearLinkUnderMouse(viewport);
    else ShowHand(viewport, {std::move(text), 0, 0});
}

void TLinkPointer::ShowHand(QWidget& viewport, TLinkUnderMouse link) {
    if (handControl_ && handControl_ != &viewport) ReleaseHand();
    handControl_ = &viewport;
    link_ = std::move(link);
    viewport.setCursor(Qt::PointingHandCursor);
}

void TLinkPointer::ClearLinkUnderMouse(QWidget& viewport) {
    ReleaseHand();
    link_ = TLinkUnderMouse{};
    RestoreCursor(viewport);
}

void TLinkPointer::ReleaseHand() {
    QWidget* previous = handControl_;
    handControl_ = nullptr;  // first: the control's own pointer changes must not bring the hand back
    if (previous) RestoreCursor(*previous);
}

void TLinkPointer::RestoreCursor(QWidget& viewport) const {
    if (const TTextControl* control = ControlOf(&viewport)) viewport.setCursor(control->DefaultCursor);
    else viewport.unsetCursor();
}

}  // namespace morivo
