#pragma once
// The plain text of the system clipboard, as the core reads and writes it;
// the window supplies the implementation, so the core needs no toolkit.

#include <string>
#include <string_view>

namespace morivo {

class TClipboardText {
public:
    virtual ~TClipboardText() = default;

    // UTF-8; empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view text) = 0;
};

}  // namespace morivo
