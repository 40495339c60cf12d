#include "ui/window/UrlToolbar.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "config/CalendarConfiguration.h"
#include "core/document/URLExtractor.h"
#include "lib/TypedDate.h"
#include "ui/links/LinkOpener.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

class TDropDownKeys : public QObject {
public:
    TDropDownKeys(QComboBox& box, std::function<void()> action)
        : QObject(&box), box_(box), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                box_.hidePopup();
                action_();
                return true;
            case Qt::Key_Down:
            case Qt::Key_Up:
                box_.showPopup();
                return true;
            default: return QObject::eventFilter(watched, event);
        }
    }

private:
    QComboBox& box_;
    std::function<void()> action_;
};

}  // namespace

void InstallDropDownKeys(QComboBox& box, std::function<void()> action) {
    auto* keys = new TDropDownKeys(box, std::move(action));
    box.installEventFilter(keys);
    if (box.lineEdit()) box.lineEdit()->installEventFilter(keys);
}

TUrlToolBar::TUrlToolBar(const THyperlink& hyperlink, const TCalendarConfiguration& configuration, QWidget* parent)
    : QToolBar(QStringLiteral("URL"), parent),
      hyperlink_(hyperlink),
      configuration_(configuration),
      box_(new QComboBox(this)),
      button_(new QToolButton(this)) {
    setObjectName(QStringLiteral("URLToolBar"));
    box_->setObjectName(QStringLiteral("DirectHyperLinkBox"));
    box_->setEditable(true);
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setToolTip(QString::fromUtf8(kBoxTip));
    box_->setAccessibleName(QString::fromUtf8(kBoxTip));
    box_->setMinimumContentsLength(30);
    box_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button_->setObjectName(QStringLiteral("DirectHyperLinkBtn"));
    button_->setText(QStringLiteral("開く"));
    addWidget(box_);
    addWidget(button_);
    connect(button_, &QToolButton::clicked, this, &TUrlToolBar::OpenTyped);
    connect(box_, &QComboBox::activated, this, &TUrlToolBar::OpenTyped);
    InstallDropDownKeys(*box_, [this] { OpenTyped(); });
}

namespace {

// A date typed with the input method on (full-width digits, ／ ・ 年 月 日)
// opens as if typed half-width; a day without month is no link here.
std::string LinkOfTypedText(const std::string& text) {
    if (THyperlink::UrlOfLink(text)) return text;
    const std::string plain = HalfWidthDateText(text);
    if (plain.find('/') == std::string::npos) return text;
    const std::optional<TDate> date = ParseTypedDate(plain, TDate::Today());
    return date ? DateToText(*date) : text;
}

}  // namespace

void TUrlToolBar::OpenTyped() {
    const std::string text = ToStdString(box_->currentText());
    hyperlink_.Open(LinkOfTypedText(text));
    if (text.empty() || IsFreeMemoLink(text) || typedHistory_.contains(text)) return;
    typedHistory_.insert(text);
    RebuildList();
}

bool TUrlToolBar::IsFreeMemoLink(const std::string& text) const {
    return std::any_of(freeMemoLinks_.begin(), freeMemoLinks_.end(),
                       [&text](const TLinkEntry& entry) { return entry.Text == text; });
}

void TUrlToolBar::RefreshUrlBox(std::string_view freeMemoText) {
    if (!configuration_.RegisterFreeMemoURLToToolbar) return;
    GetURLExtractor().ExtractLinks(freeMemoText, freeMemoLinks_, TDate::Today().Year());
    RebuildList();
}

void TUrlToolBar::RebuildList() {
    std::set<std::string> texts = typedHistory_;
    for (const TLinkEntry& entry : freeMemoLinks_) texts.insert(entry.Text);
    const QString typed = box_->currentText();
    box_->clear();
    for (const std::string& text : texts) box_->addItem(ToQString(text));
    box_->setEditText(typed);
}

}  // namespace morivo
