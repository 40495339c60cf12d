#include "ui/editing/EditorMemoText.h"

#include "lib/Cp932Codec.h"
#include "ui/common/QtConversions.h"

namespace morivo {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kUnstorableMessage = "次の文字はファイルに保存できないため，取り除きました．\r\n";

bool IsStorable(std::string_view character) {
    std::string encoded;
    return TryEncodeCp932(character, encoded);
}

}  // namespace

std::string ToCrLfLineEnds(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            result += kCrLf;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            result += c;
        }
    }
    return result;
}

QString MemoToEditorText(std::string_view memo) {
    QString text = ToQString(memo);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string EditorTextToMemo(const QString& text) {
    // Qt's editors end paragraphs with U+2029 inside a selection's text.
    QString plain = text;
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return ToCrLfLineEnds(ToStdString(plain));
}

TStorableText RemoveUnstorableCharacters(std::string_view text) {
    TStorableText result;
    result.Text.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {  // every turn advances pos by at least one byte
        const std::size_t start = pos;
        NextCodePoint(text, pos);
        const std::string_view character = text.substr(start, pos - start);
        if (IsStorable(character)) {
            result.Text += character;
        } else if (result.Removed.find(character) == std::string::npos) {
            result.Removed += character;
        }
    }
    return result;
}

std::string UnstorableCharactersMessage(std::string_view removed) {
    std::string message(kUnstorableMessage);
    std::size_t pos = 0;
    while (pos < removed.size()) {
        const std::size_t start = pos;
        NextCodePoint(removed, pos);
        if (start > 0) message += ' ';
        message += removed.substr(start, pos - start);
    }
    return message;
}

}  // namespace morivo
