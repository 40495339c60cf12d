#pragma once
// Day memo text on its way between the document and the editors, the
// clipboard and dropped data.  A memo ends its lines with CR LF; Qt's text
// editors hold "\n", and text from outside may end lines in any way.  The
// data file is CP932, so characters that it cannot hold are taken out of
// text as it comes in, and the user is told which ones, rather than the
// save failing later.

#include <QString>
#include <string>
#include <string_view>

namespace morivo {

// The text with every CR LF, lone CR and lone LF made CR LF.
std::string ToCrLfLineEnds(std::string_view text);

// A memo as an editor shows it (line ends "\n").
QString MemoToEditorText(std::string_view memo);
// An editor's text as a memo (line ends CR LF).
std::string EditorTextToMemo(const QString& text);

// Text with the characters removed that CP932 cannot hold.
struct TStorableText {
    std::string Text;
    std::string Removed;  // each removed character once, in the order first met
};
TStorableText RemoveUnstorableCharacters(std::string_view text);

// The message that names the removed characters.
std::string UnstorableCharactersMessage(std::string_view removed);

}  // namespace morivo
