#pragma once
// The user's text attributes as the settings dialog edits them: a working
// copy that the settings take back only on "OK".  Names compare as the
// settings look them up (ASCII letters without regard to case).

#include <string_view>

#include "config/TextAttribute.h"

namespace morivo {

class TTextAttributeEditor {
public:
    enum class TAddOutcome { NoName, Added, NameExists };

    TTextAttributeList& List() { return list_; }
    const TTextAttributeList& List() const { return list_; }

    // Appends a new name; an empty name or one already listed changes
    // nothing (the dialog asks before it calls Overwrite).
    TAddOutcome Add(std::string_view name, TTextAttribute attribute);
    // The entry of that name takes the attribute; false when there is none.
    bool Overwrite(std::string_view name, TTextAttribute attribute);
    // Position of the entry of that name, or -1.
    int IndexOf(std::string_view name) const;
    // Nothing outside 0..Count() - 1.
    void Remove(int index);

private:
    TTextAttributeList list_;
};

}  // namespace morivo
