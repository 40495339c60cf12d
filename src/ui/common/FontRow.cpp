#include "ui/common/FontRow.h"

#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

std::optional<QFont> AskFontDialog(QWidget* parent, const QFont& initial) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok) return std::nullopt;
    return chosen;
}

TFontRow::TChooser& Chooser() {
    static TFontRow::TChooser chooser = AskFontDialog;
    return chooser;
}

}  // namespace

TFontRow::TFontRow(const QString& labelName, const QString& buttonName, QWidget* parent)
    : QWidget(parent), label_(new QLabel), button_(new QPushButton(QStringLiteral("変更"))) {
    label_->setObjectName(labelName);
    button_->setObjectName(buttonName);
    label_->setMinimumWidth(200);
    label_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_, 1);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &TFontRow::Change);
    ShowFont();
}

void TFontRow::SetFont(const TFont& font) {
    font_ = font;
    ShowFont();
}

void TFontRow::SetChooser(TChooser chooser) { Chooser() = chooser ? std::move(chooser) : AskFontDialog; }

QString TFontRow::Caption(const TFont& font) {
    return QStringLiteral("%1 (%2)").arg(ToQString(font.Name)).arg(font.Size);
}

void TFontRow::Change() {
    const std::optional<QFont> chosen = Chooser()(window(), ToQFont(font_));
    if (!chosen) return;
    font_ = FontFromChoice(*chosen, font_);
    ShowFont();
    emit fontChanged();
}

void TFontRow::ShowFont() {
    label_->setText(Caption(font_));
    label_->setFont(ToQFont(font_));
    QPalette palette = label_->palette();
    const QColor color = ToQColor(font_.Color);
    palette.setColor(QPalette::WindowText, color.isValid() ? color : QColor(Qt::black));
    label_->setPalette(palette);
}

TFont FontFromChoice(const QFont& chosen, const TFont& base) {
    TFont result = base;
    result.Name = ToStdString(chosen.family());
    result.Size = chosen.pointSize() > 0 ? chosen.pointSize() : base.Size;
    result.Style = static_cast<TFontStyles>((chosen.bold() ? fsBold : 0) | (chosen.italic() ? fsItalic : 0) |
                                            (chosen.underline() ? fsUnderline : 0) |
                                            (chosen.strikeOut() ? fsStrikeOut : 0));
    if (chosen.fixedPitch()) {
        result.Pitch = TFontPitch::Fixed;
    } else if (base.Pitch == TFontPitch::Fixed) {
        result.Pitch = TFontPitch::Default;
    }
    return result;
}

}  // namespace morivo
