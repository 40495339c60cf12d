/*
 * Parses and rewrites PDF files that have a classic cross-reference table. TPdfLexer reads tokens
 * from a byte range, and ReadValue builds arrays, dictionaries and "n g R" references from them
 * recursively. The TPdfFile constructor reads the cross-reference table that the last startxref
 * points to and cuts the bytes into one raw slice per object, each running up to the next object
 * in file order. Value and StreamData lex those slices again on each call. ReplaceStream swaps a
 * slice, and Write joins the header and the slices in their original order, then builds a new
 * table.
 */
#include "print/PdfObjects.h"

#include <algorithm>
#include <cctype>

namespace morivo {
namespace {

// PDF white space; NUL counts as blank too.
bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

bool IsDelimiter(char c) {
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' ||
           c == '/' || c == '%';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only unsigned digit runs count: "-1" and "1.0" are not integers. Object numbers, generations,
// offsets and lengths are checked this way.
bool IsInteger(const TPdfValue& value) {
    if (value.Kind != TPdfValue::TKind::Number || value.Text.isEmpty()) return false;
    return std::all_of(value.Text.begin(), value.Text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// operator[] returns this shared null for a missing key, so lookups chain without checks:
// d["A"]["B"] on a missing A yields null.
const TPdfValue kNull;

}  // namespace

const TPdfValue& TPdfValue::operator[](const QByteArray& key) const {
    const auto found = Entries.find(key);
    return found == Entries.end() ? kNull : found->second;
}

// ---- lexer ----

TPdfLexer::TPdfLexer(const QByteArray& bytes, qsizetype from, qsizetype to)
    : bytes_(bytes), at_(from), end_(std::min(to, bytes.size())) {}

// A comment is skipped up to its line break, which the next pass then skips as blank.
void TPdfLexer::SkipBlanks() {
    while (at_ < end_) {
        if (IsBlank(bytes_[at_])) {
            ++at_;
        } else if (bytes_[at_] == '%') {
            while (at_ < end_ && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
        } else {
            return;
        }
    }
}

// Leaves at_ on the next token's first byte; ReadValue's array loop depends on this to peek for
// "]".
bool TPdfLexer::AtEnd() {
    SkipBlanks();
    return at_ >= end_;
}

QByteArray TPdfLexer::ReadName() {
    QByteArray name;
    ++at_;  // "/"
    while (at_ < end_ && !IsBlank(bytes_[at_]) && !IsDelimiter(bytes_[at_])) {
        // "#xx" stands for one byte, so "/A#20B" reads as "A B"; a "#" without two hex digits
        // after it is kept as it is.
        if (bytes_[at_] == '#' && at_ + 2 < end_ && HexDigit(bytes_[at_ + 1]) >= 0 && HexDigit(bytes_[at_ + 2]) >= 0) {
            name.append(static_cast<char>(HexDigit(bytes_[at_ + 1]) * 16 + HexDigit(bytes_[at_ + 2])));
            at_ += 3;
        } else {
            name.append(bytes_[at_++]);
        }
    }
    return name;
}

QByteArray TPdfLexer::ReadLiteralString() {
    QByteArray text;
    // Balanced parentheses inside the string are kept as text; only the ")" that brings depth back
    // to 0 ends it.
    int depth = 1;
    ++at_;  // "("
    while (at_ < end_) {
        const char c = bytes_[at_++];
        if (c == '\\' && at_ < end_) {
            const char escaped = bytes_[at_++];
            switch (escaped) {
                case 'n': text.append('\n'); break;
                case 'r': text.append('\r'); break;
                case 't': text.append('\t'); break;
                case 'b': text.append('\b'); break;
                case 'f': text.append('\f'); break;
                // A backslash before a line break continues the line: CR, LF or CRLF is dropped.
                case '\r': if (at_ < end_ && bytes_[at_] == '\n') ++at_; break;
                case '\n': break;
                default:
                    if (escaped >= '0' && escaped <= '7') {
                        int value = escaped - '0';
                        // Up to three octal digits make one byte: "\101" gives 65, "\0" gives 0.
                        for (int i = 0; i < 2 && at_ < end_ && bytes_[at_] >= '0' && bytes_[at_] <= '7'; ++i) {
                            value = value * 8 + (bytes_[at_++] - '0');
                        }
                        text.append(static_cast<char>(value));
                    } else {
                        // An unknown escape keeps its character, so "\(" adds "(" without changing
                        // depth.
                        text.append(escaped);
                    }
            }
        } else if (c == '(') {
            ++depth;
            text.append(c);
        } else if (c == ')') {
            if (--depth == 0) return text;
            text.append(c);
        } else {
            text.append(c);
        }
    }
    throw PdfStructureException("unterminated string");
}

QByteArray TPdfLexer::ReadHexString() {
    QByteArray text;
    int high = -1;
    ++at_;  // "<"
    while (at_ < end_ && bytes_[at_] != '>') {
        const int digit = HexDigit(bytes_[at_++]);
        // White space and other non-hex bytes between digits are ignored.
        if (digit < 0) continue;
        if (high < 0) {
            high = digit;
        } else {
            text.append(static_cast<char>(high * 16 + digit));
            high = -1;
        }
    }
    if (at_ >= end_) throw PdfStructureException("unterminated hex string");
    ++at_;  // ">"
    // An odd count of digits pads the last one with 0: "<414>" gives 0x41 then 0x40.
    if (high >= 0) text.append(static_cast<char>(high * 16));
    return text;
}

TPdfValue TPdfLexer::ReadToken() {
    SkipBlanks();
    if (at_ >= end_) throw PdfStructureException("unexpected end of data");
    TPdfValue value;
    const char c = bytes_[at_];
    if (c == '/') {
        value.Kind = TPdfValue::TKind::Name;
        value.Text = ReadName();
    } else if (c == '(') {
        value.Kind = TPdfValue::TKind::String;
        value.Text = ReadLiteralString();
    } else if (c == '<' && at_ + 1 < end_ && bytes_[at_ + 1] == '<') {
        at_ += 2;
        value.Kind = TPdfValue::TKind::Keyword;
        value.Text = "<<";
    } else if (c == '>' && at_ + 1 < end_ && bytes_[at_ + 1] == '>') {
        at_ += 2;
        value.Kind = TPdfValue::TKind::Keyword;
        value.Text = ">>";
    } else if (c == '<') {
        value.Kind = TPdfValue::TKind::String;
        value.Text = ReadHexString();
    } else if (c == '[' || c == ']' || c == '{' || c == '}') {
        ++at_;
        value.Kind = TPdfValue::TKind::Keyword;
        value.Text = QByteArray(1, c);
    } else {
        const qsizetype start = at_;
        while (at_ < end_ && !IsBlank(bytes_[at_]) && !IsDelimiter(bytes_[at_])) ++at_;
        if (at_ == start) throw PdfStructureException("unexpected delimiter");
        value.Text = bytes_.mid(start, at_ - start);
        // Any run of digits, ".", "-" and "+" is a Number, e.g. "-3.5"; any other bare word, such
        // as "obj", "R" or "true", is a Keyword, and "null" becomes Null.
        const bool number = std::all_of(value.Text.begin(), value.Text.end(), [](char d) {
            return std::isdigit(static_cast<unsigned char>(d)) || d == '.' || d == '-' || d == '+';
        });
        value.Kind = number ? TPdfValue::TKind::Number : TPdfValue::TKind::Keyword;
        if (value.Text == "null") value.Kind = TPdfValue::TKind::Null;
    }
    return value;
}

TPdfValue TPdfLexer::ReadValue() {
    TPdfValue value = ReadToken();
    if (value.Kind == TPdfValue::TKind::Keyword && value.Text == "[") {
        TPdfValue array;
        array.Kind = TPdfValue::TKind::Array;
        for (;;) {
            if (AtEnd()) throw PdfStructureException("unterminated array");
            // AtEnd has already skipped blanks, so at_ is on the next token.
            if (bytes_[at_] == ']') {
                ++at_;
                return array;
            }
            array.Items.push_back(ReadValue());
        }
    }
    if (value.Kind == TPdfValue::TKind::Keyword && value.Text == "<<") {
        TPdfValue dictionary;
        dictionary.Kind = TPdfValue::TKind::Dictionary;
        for (;;) {
            // Keys are read as single tokens; their values may nest arrays and dictionaries.
            const TPdfValue key = ReadToken();
            if (key.Kind == TPdfValue::TKind::Keyword && key.Text == ">>") return dictionary;
            if (key.Kind != TPdfValue::TKind::Name) throw PdfStructureException("dictionary key is not a name");
            dictionary.Entries[key.Text] = ReadValue();
        }
    }
    // "12 0 R" becomes a Reference to object 12, with the generation dropped. In "[1 2 3]" or "12
    // 0 obj" no "R" follows, so the position is put back and the next call reads "2" or "0" again.
    if (IsInteger(value)) {
        // "n g R" is a reference; look ahead without consuming otherwise.
        const qsizetype mark = at_;
        SkipBlanks();
        if (at_ < end_ && std::isdigit(static_cast<unsigned char>(bytes_[at_]))) {
            const TPdfValue generation = ReadToken();
            SkipBlanks();
            if (IsInteger(generation) && at_ < end_ && bytes_[at_] == 'R' &&
                (at_ + 1 >= end_ || IsBlank(bytes_[at_ + 1]) || IsDelimiter(bytes_[at_ + 1]))) {
                ++at_;
                TPdfValue reference;
                reference.Kind = TPdfValue::TKind::Reference;
                reference.Object = value.Text.toInt();
                return reference;
            }
        }
        at_ = mark;
    }
    return value;
}

// ---- file ----

TPdfFile::TPdfFile(QByteArray bytes) : bytes_(std::move(bytes)) {
    // Takes the last startxref in the file; +9 skips the word itself.
    const qsizetype startxref = bytes_.lastIndexOf("startxref");
    if (startxref < 0) throw PdfStructureException("no startxref");
    TPdfLexer lexer(bytes_, startxref + 9, bytes_.size());
    const TPdfValue xrefOffset = lexer.ReadValue();
    if (!IsInteger(xrefOffset)) throw PdfStructureException("bad startxref");
    const qsizetype xref = xrefOffset.Text.toLongLong();
    std::map<int, qsizetype> offsets;
    ReadCrossReference(xref, offsets);
    const qsizetype trailer = bytes_.indexOf("trailer", xref);
    // trailer_ keeps the bytes from "trailer" up to the startxref that Write appends afresh.
    if (trailer < 0 || trailer > startxref) throw PdfStructureException("no trailer");
    trailer_ = bytes_.mid(trailer, startxref - trailer);

    std::vector<std::pair<qsizetype, int>> byOffset;
    for (const auto& [object, offset] : offsets) byOffset.emplace_back(offset, object);
    // Sorting by offset lets each slice end where the next object starts and the last one at the
    // table: offsets 15 and 120 with the table at 300 give slices 15..119 and 120..299.
    std::sort(byOffset.begin(), byOffset.end());
    if (byOffset.empty()) throw PdfStructureException("no objects");
    // Everything before the first object, kept for Write.
    header_ = bytes_.left(byOffset.front().first);
    for (std::size_t i = 0; i < byOffset.size(); ++i) {
        const auto [offset, object] = byOffset[i];
        const qsizetype next = i + 1 < byOffset.size() ? byOffset[i + 1].first : xref;
        // Equal offsets, or an object at or after the table, throw here.
        if (offset >= next || next > bytes_.size()) throw PdfStructureException("objects overlap");
        TObject entry;
        entry.Offset = offset;
        entry.Raw = bytes_.mid(offset, next - offset);
        TPdfLexer head(entry.Raw, 0, entry.Raw.size());
        const TPdfValue number = head.ReadValue();
        const TPdfValue generation = head.ReadValue();
        const TPdfValue keyword = head.ReadValue();
        // Each slice must open with "n g obj" naming the object number that the table gave for
        // that offset.
        if (!IsInteger(number) || number.Text.toInt() != object || !IsInteger(generation) || keyword.Text != "obj") {
            throw PdfStructureException("object " + std::to_string(object) + " is not where the table says");
        }
        entry.BodyStart = head.Position();
        objects_[object] = std::move(entry);
    }
}

void TPdfFile::ReadCrossReference(qsizetype xrefOffset, std::map<int, qsizetype>& offsets) const {
    // Only a table that starts with "xref" is read; a cross-reference stream throws here.
    if (xrefOffset < 0 || !bytes_.mid(xrefOffset, 4).startsWith("xref")) {
        throw PdfStructureException("no classic cross-reference table");
    }
    TPdfLexer lexer(bytes_, xrefOffset + 4, bytes_.size());
    for (;;) {
        const TPdfValue first = lexer.ReadValue();
        // Subsections of "first count" are read until the trailer keyword. "0 3" is followed by
        // three entries for objects 0, 1 and 2, each "offset generation n|f".
        if (first.Kind == TPdfValue::TKind::Keyword && first.Text == "trailer") return;
        const TPdfValue count = lexer.ReadValue();
        if (!IsInteger(first) || !IsInteger(count)) throw PdfStructureException("bad cross-reference section");
        for (int i = 0; i < count.Text.toInt(); ++i) {
            const TPdfValue offset = lexer.ReadValue();
            const TPdfValue generation = lexer.ReadValue();
            const TPdfValue use = lexer.ReadValue();
            if (!IsInteger(offset) || !IsInteger(generation)) throw PdfStructureException("bad cross-reference entry");
            // Free entries ("f") are skipped; a number listed twice keeps its last offset.
            if (use.Text == "n") offsets[first.Text.toInt() + i] = offset.Text.toLongLong();
        }
    }
}

const TPdfFile::TObject& TPdfFile::Find(int object) const {
    const auto found = objects_.find(object);
    if (found == objects_.end()) throw PdfStructureException("no object " + std::to_string(object));
    return found->second;
}

std::vector<int> TPdfFile::ObjectNumbers() const {
    std::vector<int> numbers;
    for (const auto& entry : objects_) numbers.push_back(entry.first);
    return numbers;
}

TPdfValue TPdfFile::Value(int object) const {
    const TObject& entry = Find(object);
    TPdfLexer lexer(entry.Raw, entry.BodyStart, entry.Raw.size());
    // Reads a single value, so for a stream it stops after the dictionary.
    return lexer.ReadValue();
}

QByteArray TPdfFile::StreamData(int object) const {
    const TObject& entry = Find(object);
    TPdfLexer lexer(entry.Raw, entry.BodyStart, entry.Raw.size());
    const TPdfValue dictionary = lexer.ReadValue();
    TPdfValue length = dictionary["Length"];
    // An indirect Length is read from its own object.
    if (length.Kind == TPdfValue::TKind::Reference) length = Value(length.Object);
    if (!IsInteger(length)) throw PdfStructureException("stream without a length");
    qsizetype at = entry.Raw.indexOf("stream", lexer.Position());
    if (at < 0) throw PdfStructureException("object is not a stream");
    at += 6;
    // Skips the line end after "stream": CRLF, LF or a lone CR.
    if (at < entry.Raw.size() && entry.Raw[at] == '\r') ++at;
    if (at < entry.Raw.size() && entry.Raw[at] == '\n') ++at;
    const qsizetype size = length.Text.toLongLong();
    if (at + size > entry.Raw.size()) throw PdfStructureException("stream longer than its object");
    // The bytes are returned as stored, with no filter applied.
    return entry.Raw.mid(at, size);
}

void TPdfFile::ReplaceStream(int object, const QByteArray& dictionary, const QByteArray& data) {
    // at throws std::out_of_range for an object the table did not list.
    TObject& entry = objects_.at(object);
    entry.Raw = QByteArray::number(object) + " 0 obj\n" + dictionary + "\nstream\n" + data + "\nendstream\nendobj\n";
    // The body starts after "n 0 obj", e.g. after 8 bytes for "12 0 obj". Offset is left as read,
    // so Write keeps the object in its old place.
    entry.BodyStart = QByteArray::number(object).size() + 6;
}

QByteArray TPdfFile::Write() const {
    QByteArray out = header_;
    std::vector<std::pair<qsizetype, int>> order;
    // Objects go out in their original file order, and their offsets are recomputed from the new
    // sizes.
    for (const auto& [object, entry] : objects_) order.emplace_back(entry.Offset, object);
    std::sort(order.begin(), order.end());
    std::map<int, qsizetype> offsets;
    for (const auto& [offset, object] : order) {
        offsets[object] = out.size();
        out += objects_.at(object).Raw;
    }
    // The table runs from 0 to the highest object number; with objects 1, 2 and 4 it has 5
    // entries.
    const int size = offsets.empty() ? 1 : offsets.rbegin()->first + 1;
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n";
    for (int object = 1; object < size; ++object) {
        const auto found = offsets.find(object);
        const qint64 position = found == offsets.end() ? 0 : found->second;
        const QByteArray offset = QByteArray::number(position).rightJustified(10, '0');
        // Every entry is 20 bytes: a 10-digit offset, generation, type, then " \n". Numbers not in
        // use are written as free.
        out += offset + (found == offsets.end() ? " 65535 f \n" : " 00000 n \n");
    }
    // The trailer dictionary is copied as it was read.
    out += trailer_ + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

}  // namespace morivo
