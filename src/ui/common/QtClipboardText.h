#pragma once
// The core's clipboard text over the system clipboard.  Text read from the
// clipboard (CR LF, CR or LF) comes with CR LF line ends, as memos keep
// them; text put on it is plain text with LF line ends, as the other
// programs of the desktop expect.

#include "core/exchange/ClipboardText.h"

namespace morivo {

class TQtClipboardText : public TClipboardText {
public:
    std::string GetText() const override;
    void SetText(std::string_view text) override;
};

}  // namespace morivo
