#pragma once
// Picks the font for a drawing role: the screen map answers the screen
// fonts, the printer map their printing counterparts unless the settings say
// to print with the screen font.  Both answer from the settings' fonts.

#include "config/CalendarConfiguration.h"
#include "config/Font.h"

namespace morivo {

class TFontMap {
public:
    explicit TFontMap(const TCalendarConfiguration& config) : config_(config) {}
    virtual ~TFontMap() = default;

    // Font `index` (TFontIndex); none for an index outside 0..20.
    virtual const TFont* GetFont(int index) const { return config_.GetFont(index); }

    const TFont& TextFont() const { return Role(fiText); }
    const TFont& DayFont() const { return Role(fiDay); }
    const TFont& DayNameFont() const { return Role(fiDayName); }
    const TFont& HyperlinkFont() const { return Role(fiHyperlink); }
    const TFont& FreeMemoFont() const { return Role(fiFreeMemo); }
    const TFont& RangeItemFont() const { return Role(fiRangeItem); }
    const TFont& SeriesPlanItemFont() const { return Role(fiSeriesPlanItem); }
    const TFont& TodoFont() const { return Role(fiTodo); }
    const TFont& HolidayNameFont() const { return Role(fiHolidayName); }
    const TFont& TodoViewFont() const { return Role(fiTodoView); }

protected:
    const TCalendarConfiguration& Config() const { return config_; }

private:
    // The roles are screen indexes 0..9, which every map answers.
    const TFont& Role(TFontIndex index) const { return *GetFont(index); }

    const TCalendarConfiguration& config_;
};

class TPrinterFontMap : public TFontMap {
public:
    using TFontMap::TFontMap;

    // Screen index i answers print font i + 10 unless the screen font is to
    // be used for printing; other indexes pass through.
    const TFont* GetFont(int index) const override;
};

}  // namespace morivo
