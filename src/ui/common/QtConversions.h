#pragma once
// The bridge between the core's plain values (UTF-8 text, 0x00BBGGRR
// colours, font descriptors, day serials) and Qt's types.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPalette>
#include <QString>
#include <string>
#include <string_view>

#include "config/Font.h"
#include "lib/CalendarDate.h"
#include "lib/Color.h"

namespace morivo {

inline QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
inline std::string ToStdString(const QString& text) { return text.toStdString(); }

// Plain colours map directly; system colours are taken from the
// application palette; clDefault and clNone give an invalid QColor, which
// callers treat as "use your own default".
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// A Qt font for the descriptor; the point size is kept as given, so drawing
// at another scale multiplies it through the painter, not the font.
QFont ToQFont(const TFont& font);

inline QDate ToQDate(TDate date) { return QDate(date.Year(), static_cast<int>(date.Month()), static_cast<int>(date.Day())); }
inline TDate FromQDate(const QDate& date) {
    return TDate::FromYmd(date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

}  // namespace morivo
