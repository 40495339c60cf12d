#include "ui/links/LinkLabels.h"

#include <QEvent>
#include <QLabel>

#include "config/CalendarConfiguration.h"
#include "core/references/DocumentManager.h"
#include "core/document/URLExtractor.h"
#include "ui/grid/CalendarGrid.h"
#include "ui/links/LinkOpener.h"
#include "ui/common/QtConversions.h"

namespace morivo {

TLinkLabels::TLinkLabels(TCalendarGrid& grid, TDocumentManager& manager, const TCalendarConfiguration& configuration,
                         const THyperlink& hyperlink, QObject* parent)
    : QObject(parent), grid_(grid), manager_(manager), configuration_(configuration), hyperlink_(hyperlink) {}

QLabel& TLinkLabels::LabelAt(int index) {
    while (LabelCount() <= index) {  // at most kMaxLabels turns
        auto* label = new QLabel(grid_.viewport());
        label->setObjectName(QStringLiteral("LinkLabel%1").arg(LabelCount()));
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(true);
        label->setCursor(Qt::PointingHandCursor);
        label->hide();
        label->installEventFilter(this);
        labels_.push_back(label);
        links_.emplace_back();
    }
    return Label(index);
}

void TLinkLabels::PlaceLinkLabels() {
    if (!configuration_.SHOWHyperlinkLabel) {
        HideLinkLabels(0);
        return;
    }
    const TDate date = grid_.CursorDate();
    const TLinkList links = manager_.GetDayLinks(date);
    const int count = std::min(static_cast<int>(links.Count()), kMaxLabels);
    const QRect cell = grid_.CellRect(grid_.Cursor().Column, grid_.Cursor().Row);
    for (int index = 0; index < count; ++index) PlaceLabel(index, links[static_cast<std::size_t>(index)].Text, cell);
    HideLinkLabels(count);
}

void TLinkLabels::PlaceLabel(int index, const std::string& link, const QRect& cell) {
    QLabel& label = LabelAt(index);
    label.hide();
    links_[static_cast<std::size_t>(index)] = link;
    if (const TFont* font = configuration_.GetFont(fiHyperlink)) {
        label.setFont(ToQFont(*font));
        QPalette palette = label.palette();
        if (const QColor color = ToQColor(font->Color); color.isValid()) palette.setColor(QPalette::WindowText, color);
        label.setPalette(palette);
    }
    label.setText(ToQString(link));
    label.setToolTip(TURLExtractor::IsDateText(link) ? ToQString(manager_.GetDayText(TextToDate(link))) : QString());
    label.adjustSize();
    const int left = cell.left() + kLabelIndent;
    const int top = cell.bottom() + 1 + index * Label(0).height();
    const int gridWidth = grid_.viewport()->width();
    const int width = left + label.width() > gridWidth ? gridWidth - left - kLabelIndent : label.width();
    label.setGeometry(left, top, std::max(width, 0), label.height());
    if (label.geometry().bottom() < grid_.viewport()->height()) label.show();
}

void TLinkLabels::HideLinkLabels(int from) {
    for (int index = std::max(from, 0); index < LabelCount(); ++index) Label(index).hide();
}

bool TLinkLabels::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int index = 0; index < LabelCount(); ++index) {
            if (watched != &Label(index)) continue;
            const std::string link = LinkOf(index);  // opening may move the labels
            hyperlink_.Open(link);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace morivo
