#include "ui/window/MarkingToolBar.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QToolButton>
#include <iterator>

#include "ui/common/QtConversions.h"
#include "ui/common/UnexpectedErrorReport.h"

namespace morivo {
namespace {

constexpr int kFindBoxWidth = 160;

}  // namespace

TMarkingToolBar::TMarkingToolBar(TCommandGuard& guard, QWidget* parent)
    : QToolBar(QStringLiteral("検索"), parent), guard_(guard) {
    setObjectName(QStringLiteral("MarkingToolBar"));
    findBox_ = new QComboBox(this);
    findBox_->setObjectName(QStringLiteral("FindBox"));
    findBox_->setAccessibleName(QStringLiteral("検索語"));
    findBox_->setEditable(true);
    findBox_->setInsertPolicy(QComboBox::NoInsert);
    findBox_->setMinimumWidth(kFindBoxWidth);
    SetAutoComplete(false);
    addWidget(findBox_);

    findMethodBox_ = new QComboBox(this);
    findMethodBox_->setObjectName(QStringLiteral("FindMethodBox"));
    findMethodBox_->setAccessibleName(QStringLiteral("検索方法"));
    findMethodBox_->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
    addWidget(findMethodBox_);

    markingButton_ = AddButton("MarkingBtn", QStringLiteral("マーキング"));
    findBackwardButton_ = AddButton("FindBackwardBtn", QStringLiteral("前の出現位置へ移動"));
    findBackwardButton_->setArrowType(Qt::LeftArrow);
    findButton_ = AddButton("FindBtn", QStringLiteral("次の出現位置へ移動"));
    findButton_->setArrowType(Qt::RightArrow);

    const auto mark = guard_.Slot([this] { emit markingRequested(); });
    connect(markingButton_, &QToolButton::clicked, this, mark);
    connect(findBox_->lineEdit(), &QLineEdit::returnPressed, this, mark);
    connect(findBox_, &QComboBox::activated, this, mark);
    connect(findMethodBox_, &QComboBox::activated, this, mark);
    connect(findButton_, &QToolButton::clicked, this, guard_.Slot([this] { emit stepRequested(+1); }));
    connect(findBackwardButton_, &QToolButton::clicked, this, guard_.Slot([this] { emit stepRequested(-1); }));
}

QToolButton* TMarkingToolBar::AddButton(const char* name, const QString& caption) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(caption);
    button->setAccessibleName(caption);
    addWidget(button);
    return button;
}

std::string TMarkingToolBar::Text() const { return ToStdString(findBox_->currentText()); }

void TMarkingToolBar::SetText(const std::string& text) { findBox_->setEditText(ToQString(text)); }

TMatchMode TMarkingToolBar::Mode() const {
    return findMethodBox_->currentIndex() == 1 ? TMatchMode::Or : TMatchMode::And;
}

void TMarkingToolBar::SetAutoComplete(bool on) {
    if (!on) {
        findBox_->setCompleter(nullptr);
        return;
    }
    auto* completer = new QCompleter(findBox_->model(), findBox_);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    findBox_->setCompleter(completer);
}

void TMarkingToolBar::AddFindWord(const std::string& word) {
    if (word.empty()) return;
    const auto [place, added] = history_.insert(word);
    if (!added) return;
    // The box shows the history in its sorted order; the typed text stays.
    const QString typed = findBox_->currentText();
    findBox_->insertItem(static_cast<int>(std::distance(history_.begin(), place)), ToQString(word));
    findBox_->setEditText(typed);
}

}  // namespace morivo
