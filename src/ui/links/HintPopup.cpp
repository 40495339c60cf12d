#include "ui/links/HintPopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>

#include "config/CalendarConfiguration.h"
#include "ui/editing/EditorMemoText.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

// The popup's own fixed font, not a setting; Noto stands in where the
// Japanese system font is missing.
QFont PopupFont() {
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSize(9);
    return font;
}

constexpr int kLineGap = 2;            // pixels between text lines
constexpr int kWidthAllowance = 20;    // beside the text and the close button
constexpr int kBottomAllowance = 4;    // below the text
constexpr int kDocumentMargin = 1;

}  // namespace

// ---- TfrmHintWindow ----

TfrmHintWindow::TfrmHintWindow(THintWindowStack& stack, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      stack_(stack),
      hintString_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("frmHintWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(320, 185);
    hintString_->setObjectName(QStringLiteral("HintString"));
    hintString_->setReadOnly(true);
    hintString_->setFrameShape(QFrame::NoFrame);
    hintString_->setFont(PopupFont());
    hintString_->document()->setDocumentMargin(kDocumentMargin);
    hintString_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = hintString_->palette();
    palette.setColor(QPalette::Base, ToQColor(kTextBackColor));
    palette.setColor(QPalette::Text, QGuiApplication::palette().color(QPalette::WindowText));
    hintString_->setPalette(palette);
    hintString_->installEventFilter(this);
    hintString_->viewport()->installEventFilter(this);
    hintString_->viewport()->setMouseTracking(true);
    SetWindowColor(kInactiveColor);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (isVisible()) CloseByUser();
    });
}

TfrmHintWindow::~TfrmHintWindow() = default;

QRect TfrmHintWindow::WorkArea(QPoint point) const {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize TfrmHintWindow::MeasureText(const std::string& text) const {
    return MeasureText(MemoToEditorText(text), WorkArea(isVisible() ? pos() : QPoint()));
}

QSize TfrmHintWindow::MeasureText(const QString& text, const QRect& workArea) const {
    const QFontMetrics metrics(hintString_->font());
    const int workWidth = std::max(workArea.width(), 1);
    int width = 0;
    int displayLines = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int lineWidth = metrics.horizontalAdvance(line) + kCloseButtonWidth + kWidthAllowance;
        width = std::max(width, lineWidth);
        displayLines += lineWidth / workWidth + 1;  // wrapped lines
    }
    const int height = (metrics.height() + kLineGap) * displayLines + kTextTop + kBottomAllowance;
    return QSize(std::min(width, workWidth), std::min(height, workArea.height()));
}

void TfrmHintWindow::ShowAt(QPoint point, const std::string& text, QRect hoverRect, TDate date) {
    popupDate_ = date;
    hoverRect_ = hoverRect;
    const QRect work = WorkArea(point);
    const QString shown = MemoToEditorText(text);
    // A trailing line end would add an empty last line.
    const QString trimmed = shown.endsWith(QLatin1Char('\n')) ? shown.chopped(1) : shown;
    const QSize size = MeasureText(trimmed, work);
    hintString_->setPlainText(trimmed);
    QPoint topLeft = point;
    topLeft.setX(std::min(topLeft.x(), work.right() + 1 - size.width()));
    topLeft.setY(std::min(topLeft.y(), work.bottom() + 1 - size.height()));
    setGeometry(QRect(topLeft, size));
    show();  // on top of the window order, not active
    const int timeout = stack_.HideTimeout();
    if (timeout > 0) timer_.start(timeout);
    else timer_.stop();
}

void TfrmHintWindow::HidePopup() {
    if (!isVisible()) return;
    const bool wasActive = isActiveWindow();
    userActive_ = false;
    SetWindowColor(kInactiveColor);
    hide();
    QWidget* owner = parentWidget();
    if (wasActive && owner && !owner->isMinimized()) owner->activateWindow();
}

void TfrmHintWindow::CloseByUser() { stack_.PopTo(*this, true); }

void TfrmHintWindow::SetWindowColor(TColor color) {
    color_ = ToQColor(color);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color_);
    setPalette(palette);
    setAutoFillBackground(true);
    update();
}

void TfrmHintWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_.darker(130));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfrmHintWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    hintString_->setGeometry(kTextLeft, kTextTop, std::max(width() - 2 * kTextLeft, 0),
                             std::max(height() - kTextTop - kTextLeft, 0));
}

void TfrmHintWindow::Activate() {
    // An activated popup stays until the user closes it.
    userActive_ = true;
    timer_.stop();
    SetWindowColor(kActiveColor);
    raise();
    activateWindow();
}

void TfrmHintWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && userActive_) {
        userActive_ = false;
        SetWindowColor(kInactiveColor);
    }
}

void TfrmHintWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CloseByUser();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TfrmHintWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == hintString_->viewport() && event->type() == QEvent::MouseButtonPress) Activate();
    // The window sees Esc before its text does.
    if (watched == hintString_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CloseByUser();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmHintWindow::mousePressEvent(QMouseEvent* event) {
    Activate();
    if (event->button() == Qt::LeftButton) dragOffset_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void TfrmHintWindow::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragOffset_);
    QWidget::mouseMoveEvent(event);
}

// ---- THintWindowStack ----

THintWindowStack::THintWindowStack(QWidget& owner, const TCalendarConfiguration& configuration)
    : owner_(owner), configuration_(configuration) {}

THintWindowStack::~THintWindowStack() = default;

TfrmHintWindow& THintWindowStack::AppendWindow() {
    windows_.push_back(std::make_unique<TfrmHintWindow>(*this, &owner_));
    TfrmHintWindow& window = *windows_.back();
    if (windowCreated_) windowCreated_(window);
    return window;
}

int THintWindowStack::IndexOf(const TfrmHintWindow& window) const {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const std::unique_ptr<TfrmHintWindow>& w) { return w.get() == &window; });
    return found == windows_.end() ? -1 : static_cast<int>(found - windows_.begin());
}

void THintWindowStack::Push(QPoint point, const std::string& text, const QWidget* ownerForm, QRect hoverRect,
                            TDate date) {
    if (topIndex_ == kMaxTopIndex) return;
    if (WindowCount() == topIndex_ + 1) AppendWindow();
    if (suppressed_) return;
    if (topIndex_ >= 0 && Window(topIndex_).PopupDate() == date) return;
    // Close the popups above the one the request came from, unless active.
    while (topIndex_ >= 0 && &Window(topIndex_) != ownerForm && !Window(topIndex_).IsUserActive()) {
        Window(topIndex_).HidePopup();
        --topIndex_;
    }
    if (topIndex_ >= 0 && Window(topIndex_).PopupDate() == date) return;
    // A popup with a child never times out.
    if (topIndex_ >= 0) Window(topIndex_).StopHideTimer();
    Window(topIndex_ + 1).ShowAt(point, text, hoverRect, date);
    ++topIndex_;
}

void THintWindowStack::PopTo(const TfrmHintWindow& window, bool suppress) {
    const int index = IndexOf(window);
    if (index < 0) return;
    for (int i = topIndex_; i >= index; --i) Window(i).HidePopup();
    Window(index).StopHideTimer();
    topIndex_ = std::min(topIndex_, index - 1);
    suppressed_ = suppress;
}

void THintWindowStack::CloseAll() {
    for (; topIndex_ >= 0; --topIndex_) {
        Window(topIndex_).HidePopup();
        Window(topIndex_).StopHideTimer();
    }
}

void THintWindowStack::ActivateTop() {
    if (topIndex_ >= 0) Window(topIndex_).Activate();
}

bool THintWindowStack::CloseTopOnEsc() {
    if (topIndex_ < 0) return false;
    PopTo(Window(topIndex_), true);
    return true;
}

void THintWindowStack::TrackPointer(const QWidget& control, QPoint point) {
    const QPoint screenPoint = control.mapToGlobal(point);
    // The pointer has left the place of the popup the user closed last.
    if (suppressed_ && topIndex_ < kMaxTopIndex && topIndex_ + 1 < WindowCount() &&
        !Window(topIndex_ + 1).HoverRect().contains(screenPoint)) {
        suppressed_ = false;
    }
    while (topIndex_ >= 0) {  // each turn closes at least the top popup
        const TfrmHintWindow& top = Window(topIndex_);
        const bool keepsOpen = top.HoverRect().contains(screenPoint) || top.frameGeometry().contains(screenPoint);
        if (keepsOpen || top.IsUserActive()) break;
        PopTo(top, false);
    }
}

TDate THintWindowStack::TopDate() const { return topIndex_ >= 0 ? Window(topIndex_).PopupDate() : TDate(); }

QSize THintWindowStack::MeasureText(const std::string& text) {
    if (windows_.empty()) AppendWindow();
    return Window(0).MeasureText(text);
}

int THintWindowStack::HideTimeout() const { return configuration_.PopupNoHideTimeout ? 0 : kHideTime; }

}  // namespace morivo
