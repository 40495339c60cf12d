#pragma once
// A reader and rewriter of PDF files with a classic cross-reference table,
// as the printer's PDF writer makes them: the objects by number, the values
// of their dictionaries, their stream data, and the file written anew with
// some objects replaced and the cross-reference table recomputed.

#include <QByteArray>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace morivo {

// The file is not of the structure this reader understands.
class PdfStructureException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A parsed PDF value.  Names keep their text without "/" (escapes
// resolved); strings their bytes; references their object number.
struct TPdfValue {
    enum class TKind { Null, Number, Name, String, Keyword, Array, Dictionary, Reference };
    TKind Kind = TKind::Null;
    QByteArray Text;  // number, name, string or keyword
    std::vector<TPdfValue> Items;
    std::map<QByteArray, TPdfValue> Entries;
    int Object = 0;  // a reference's object number

    // The entry `key` of a dictionary, or a null value.
    const TPdfValue& operator[](const QByteArray& key) const;
};

// Reads PDF tokens and values from a byte range.
class TPdfLexer {
public:
    TPdfLexer(const QByteArray& bytes, qsizetype from, qsizetype to);

    bool AtEnd();
    // The next value; "n g R" becomes a reference.
    TPdfValue ReadValue();
    qsizetype Position() const { return at_; }

private:
    void SkipBlanks();
    TPdfValue ReadToken();
    QByteArray ReadName();
    QByteArray ReadLiteralString();
    QByteArray ReadHexString();

    const QByteArray& bytes_;
    qsizetype at_;
    qsizetype end_;
};

class TPdfFile {
public:
    // Throws PdfStructureException when there is no classic cross-reference
    // table or an object does not stand where it says.
    explicit TPdfFile(QByteArray bytes);

    std::vector<int> ObjectNumbers() const;
    // The value after "n g obj" (a stream's dictionary for a stream).
    TPdfValue Value(int object) const;
    // The data of a stream object, undecoded.
    QByteArray StreamData(int object) const;
    // Replaces an object's body with a stream of `dictionary` text and data.
    void ReplaceStream(int object, const QByteArray& dictionary, const QByteArray& data);

    // The file with the replacements and a new cross-reference table.
    QByteArray Write() const;

private:
    struct TObject {
        qsizetype Offset = 0;
        QByteArray Raw;  // "n g obj" .. "endobj" and what follows up to the next object
        qsizetype BodyStart = 0;  // within Raw, after "obj"
    };
    const TObject& Find(int object) const;
    void ReadCrossReference(qsizetype xrefOffset, std::map<int, qsizetype>& offsets) const;

    QByteArray bytes_;
    QByteArray header_;   // before the first object
    QByteArray trailer_;  // "trailer" and its dictionary
    std::map<int, TObject> objects_;
};

}  // namespace morivo
