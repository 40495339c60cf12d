/*
 * Passes text to and from the system clipboard; text read from it is given CR LF line ends, and
 * text written to it is only converted to QString.
 */
#include "ui/QtClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/EditorMemoText.h"
#include "ui/QtConversions.h"

namespace morivo {

std::string TQtClipboardText::GetText() const {
    return ToCrLfLineEnds(ToStdString(QGuiApplication::clipboard()->text()));
}

void TQtClipboardText::SetText(std::string_view text) { QGuiApplication::clipboard()->setText(ToQString(text)); }

}  // namespace morivo
