/*
 * Edits a working copy of a text-attribute list. Add refuses empty names and names already listed,
 * Overwrite changes the attribute of the first entry with that name in place, and Remove rebuilds
 * the list without one index.
 */
#include "config/TextAttributeEditor.h"

#include "config/AsciiText.h"

namespace morivo {

TTextAttributeEditor::TAddOutcome TTextAttributeEditor::Add(std::string_view name, TTextAttribute attribute) {
    if (name.empty()) return TAddOutcome::NoName;
    // IndexOf compares without regard to ASCII case, so Red is refused when red is already listed.
    if (IndexOf(name) >= 0) return TAddOutcome::NameExists;
    list_.Add(name, attribute);
    return TAddOutcome::Added;
}

bool TTextAttributeEditor::Overwrite(std::string_view name, TTextAttribute attribute) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    list_.Attribute(index) = attribute;
    return true;
}

int TTextAttributeEditor::IndexOf(std::string_view name) const {
    for (int index = 0; index < list_.Count(); ++index) {
        if (SameTextAscii(list_.Name(index), name)) return index;
    }
    return -1;
}

void TTextAttributeEditor::Remove(int index) {
    if (index < 0 || index >= list_.Count()) return;
    // The list is rebuilt by copying every other entry because TTextAttributeList has no way to
    // erase a single entry.
    TTextAttributeList kept;
    for (int i = 0; i < list_.Count(); ++i) {
        if (i != index) kept.Add(list_.Name(i), list_.Attribute(i));
    }
    list_ = std::move(kept);
}

}  // namespace morivo
