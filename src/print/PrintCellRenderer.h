#pragma once
// The screen's cell renderer set up for paper: the print fonts, white cells
// and header, no today frame, and with "前後の月を非表示" the days of the
// neighbouring months left empty.  The preview and the paper are drawn by
// the same renderer, so what the preview shows is what prints.

#include "ui/grid/CellRenderer.h"

namespace morivo {

class TPrintCellRenderer : public TCellRenderer {
public:
    TPrintCellRenderer(TDocumentManager& manager, const TCalendarConfiguration& configuration, int unit);

protected:
    bool IsCellShown(TDate date, const TMonthPage& page) const override;
};

}  // namespace morivo
