#include "ui/links/LinkPointer.h"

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

// A link-aware text control: the operations that QPlainTextEdit and
// QTextEdit both have, without a common base for them.
struct TLinkPointer::TTextControl {
    QAbstractScrollArea* Editor = nullptr;
    QWidget* Viewport = nullptr;
    QCursor DefaultCursor;
    TYearSource Year;
    bool ActivateTopOnClick = false;
    TActiveTest Active;
    std::function<QString()> Text;
    std::function<QTextCursor(QPoint)> CursorAt;
    std::function<QRect(const QTextCursor&)> CursorRect;
    std::function<void(const QTextCursor&)> SetCursor;
    std::function<QTextCursor()> Cursor;
};

TLinkPointer::TLinkPointer(THintWindowStack& stack, TDocumentManager& manager,
                           const TCalendarConfiguration& configuration, const THyperlink& hyperlink, QObject* parent)
    : QObject(parent), stack_(stack), manager_(manager), configuration_(configuration), hyperlink_(hyperlink) {}

TLinkPointer::~TLinkPointer() = default;

template <class Editor>
void TLinkPointer::AttachEditor(Editor& editor, TYearSource year, bool activateTopOnClick, TActiveTest active) {
    auto control = std::make_unique<TTextControl>();
    control->Editor = &editor;
    control->Viewport = editor.viewport();
    control->DefaultCursor = editor.viewport()->cursor();
    control->Year = std::move(year);
    control->ActivateTopOnClick = activateTopOnClick;
    control->Active = std::move(active);
    control->Text = [&editor] { return editor.toPlainText(); };
    control->CursorAt = [&editor](QPoint point) { return editor.cursorForPosition(point); };
    control->CursorRect = [&editor](const QTextCursor& cursor) { return editor.cursorRect(cursor); };
    control->SetCursor = [&editor](const QTextCursor& cursor) { editor.setTextCursor(cursor); };
    control->Cursor = [&editor] { return editor.textCursor(); };
    QWidget* viewport = control->Viewport;
    viewport->setMouseTracking(true);
    viewport->installEventFilter(this);
    connect(viewport, &QObject::destroyed, this, [this, viewport] {
        std::erase_if(controls_, [viewport](const auto& c) { return c->Viewport == viewport; });
    });
    controls_.push_back(std::move(control));
}

void TLinkPointer::Attach(QPlainTextEdit& editor, TYearSource year, bool activateTopOnClick, TActiveTest active) {
    AttachEditor(editor, std::move(year), activateTopOnClick, std::move(active));
}

void TLinkPointer::Attach(QTextEdit& editor, TYearSource year, bool activateTopOnClick, TActiveTest active) {
    AttachEditor(editor, std::move(year), activateTopOnClick, std::move(active));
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
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) return SelectLink(*control);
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
    const QString text = control.Text();
    const QTextCursor cursor = control.CursorAt(point);
    const QRect caret = control.CursorRect(cursor);
    // The boundary nearest to the point: the character under the point is
    // the one before it when the boundary lies right of the point.
    const int index = caret.x() > point.x() ? cursor.position() - 1 : cursor.position();
    if (index < 0 || index >= text.size() || point.y() > caret.bottom()) {
        ClearLinkUnderMouse(*control.Viewport);
        return;
    }
    DetectLinkAt(control, text, point, index);
}

void TLinkPointer::DetectLinkAt(TTextControl& control, const QString& text, QPoint point, int index) {
    const std::string utf8 = ToStdString(text);
    const std::size_t position = ToStdString(text.left(index)).size() + 1;
    const TURLExtractor& extractor = GetURLExtractor();
    if (const auto url = extractor.FindUrlAt(position, utf8)) {
        const int start = Utf16Index(utf8, url->Start);
        ShowHand(*control.Viewport, {url->Text, start, static_cast<int>(ToQString(url->Text).size())});
        return;
    }
    if (const auto date = extractor.FindDateAt(position, utf8, control.Year())) {
        const int start = Utf16Index(utf8, date->Start);
        const int end = Utf16Index(utf8, date->Start + date->Length);
        ShowHand(*control.Viewport, {DateToText(date->Date), start, end - start});
        if (configuration_.PopupLinkContents) PushDatePopup(control, text, point);
        return;
    }
    ClearLinkUnderMouse(*control.Viewport);
}

void TLinkPointer::PushDatePopup(TTextControl& control, const QString& text, QPoint point) {
    QTextCursor start = control.Cursor();
    start.setPosition(link_.Start);
    const QFontMetrics metrics(control.Editor->font());
    const QRect linkRect(control.CursorRect(start).topLeft(),
                         QSize(metrics.horizontalAdvance(text.mid(link_.Start, link_.Length)), metrics.height()));
    const QRect hover = linkRect.adjusted(-kHoverMargin, -kHoverMargin, kHoverMargin, kHoverMargin)
                            .translated(control.Viewport->mapToGlobal(QPoint(0, 0)));
    TDate date;
    TryTextToDate(link_.Text, date);
    stack_.Push(control.Viewport->mapToGlobal(point) + kDatePopupOffset, manager_.GetDayText(date),
                control.Editor->window(), hover, date);
}

bool TLinkPointer::SelectLink(TTextControl& control) {
    if (!ShowsHand(*control.Viewport)) return false;
    QTextCursor cursor = control.Cursor();
    cursor.setPosition(link_.Start);
    cursor.setPosition(link_.Start + link_.Length, QTextCursor::KeepAnchor);
    control.SetCursor(cursor);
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
