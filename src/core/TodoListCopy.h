#pragma once
// The text that "copy the todo list to the clipboard" makes: one line per
// entry of the main document and then of every referenced data file
// (enabled or not), in order, each ending in CR LF.

#include <string>

namespace morivo {

class TDocumentManager;
class TTodoList;

// The four choices of the copy dialog, kept in the settings.
struct TTodoCopyOptions {
    bool All = false;       // checked entries too
    bool WithHead = false;  // each line starts with its head text
    std::string Head = "[ ]";
    std::string HeadForCompleted = "[x]";
};

// The lines of one list, appended to `text`.
void AppendTodoCopyLines(const TTodoList& list, const TTodoCopyOptions& options, std::string& text);
// The lines of every list the manager holds.
std::string TodoListCopyText(const TDocumentManager& manager, const TTodoCopyOptions& options);

}  // namespace morivo
