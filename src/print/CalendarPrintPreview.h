#pragma once
// The preview window of the month pages: Qt's preview kit (first, previous,
// next and last page, zoom, whole page, page width, page set-up) drawing the
// pages through the printer's one drawing path.  Its print button prints
// every page anew through TCalendarPrinter::Print on the same printer, so a
// PDF printed from the preview is written like any other.

#include <QPrintPreviewDialog>
#include <exception>

namespace morivo {

class TCalendarPrinter;

class TCalendarPrintPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // Neither is owned; both outlive the window.
    TCalendarPrintPreview(TCalendarPrinter& calendarPrinter, QPrinter& printer, QWidget* parent);

    // The first failure while drawing or printing, or none.
    std::exception_ptr Failure() const { return failure_; }

private:
    void PaintPages(QPrinter* printer);

    TCalendarPrinter& calendarPrinter_;
    std::exception_ptr failure_;
};

}  // namespace morivo
