#pragma once
// Where the main window opens: on a first start (no saved place) at four
// fifths of the screen's free area, centred, so that the cells show their
// text; a saved place that does not fit the present screen (another monitor,
// another scale factor) is shrunk to the free area and moved onto it.

#include <QList>
#include <QRect>
#include <optional>

namespace morivo {

// `available` is the free area (without panels) of the screen chosen by
// ScreenAreaFor.
QRect StartPlacement(const std::optional<QRect>& saved, const QRect& available);

// The free area of the screen that shows most of the saved place, or
// `primary` when there is no saved place or no screen shows any of it.
QRect ScreenAreaFor(const std::optional<QRect>& saved, const QList<QRect>& screens, const QRect& primary);

}  // namespace morivo
