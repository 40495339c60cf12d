#include "print/CalendarPrintPreview.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPrinter>
#include <QScreen>

#include "print/CalendarPrinter.h"
#include "ui/common/QtConversions.h"

namespace morivo {

TCalendarPrintPreview::TCalendarPrintPreview(TCalendarPrinter& calendarPrinter, QPrinter& printer, QWidget* parent)
    : QPrintPreviewDialog(&printer, parent), calendarPrinter_(calendarPrinter) {
    setObjectName(QStringLiteral("frmCalendarPrintPreview"));
    setWindowTitle(ToQString(calendarPrinter.JobTitle()));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TCalendarPrintPreview::PaintPages);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableGeometry().size() * 3 / 4);
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The kit asks for pages twice: to show them (its own recording engine) and
// when its print button is pressed (the printer's engine).
void TCalendarPrintPreview::PaintPages(QPrinter* printer) {
    // A failure must not cross Qt's signal frames; it is kept for the caller.
    try {
        if (printer->paintEngine() != nullptr && printer->paintEngine()->type() == QPaintEngine::Picture) {
            calendarPrinter_.PrintPages(*printer);
        } else {
            calendarPrinter_.Print(*printer);
        }
    } catch (...) {
        if (!failure_) failure_ = std::current_exception();
    }
}

}  // namespace morivo
