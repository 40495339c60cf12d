/*
 * Sets the screen cell renderer up for paper: white colours, the printer font map, the print scale
 * and no today cursor. Neighbouring months' days are hidden only when the configuration's
 * OtherMonthPrintSkip is set.
 */
#include "print/PrintCellRenderer.h"

#include "config/CalendarConfiguration.h"
#include "config/FontMap.h"

namespace morivo {

TPrintCellRenderer::TPrintCellRenderer(TDocumentManager& manager, const TCalendarConfiguration& configuration,
                                       int unit)
    : TCellRenderer(manager, configuration, clWhite, clWhite) {
    SetFontMap(std::make_unique<TPrinterFontMap>(configuration));
    SetScale(unit);
    ShowTodayCursor = false;
}

bool TPrintCellRenderer::IsCellShown(TDate date, const TMonthPage& page) const {
    return !Configuration().OtherMonthPrintSkip || !page.IsOtherMonth(date);
}

}  // namespace morivo
