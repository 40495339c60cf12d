// The free memo editor's text: the main memo followed by the protected
// memos of the referenced files, given back without them, counted in the
// UTF-16 units the editor counts in; and the colour of the protected part.

#include "ui/window/FreeMemoText.h"

#include <QtTest>
#include <string>
#include <vector>

#include "ui/window/FreeMemoEditor.h"

namespace morivo {
namespace {

using TLines = std::vector<std::string>;

// The heading's full-width comma and Japanese text are several UTF-8 bytes per character but one
// UTF-16 unit each, so the length checks see the difference between bytes and units.
const std::string kHeading = "-- 以下，参照ファイル: file://\"/予定/b.cal\"";
const TLines kReferenceMemo{kHeading, "ref b free"};
// The empty middle line checks that blank lines survive the round trip.
const TLines kMainMemo{"main 1", "", "main 3"};

}  // namespace

class FreeMemoTextTest : public QObject {
    Q_OBJECT
private slots:
    void editorGivesBackTheMainPart() {
        // Compose joins the main lines with "\n" and then adds the reference part, which starts
        // with its own line break. ReferenceLength therefore includes that leading "\n".
        const std::string referencePart = "\n" + kHeading + "\nref b free";
        const TFreeMemoEditorText editor = TFreeMemoEditorText::Compose(kMainMemo, kReferenceMemo);
        QCOMPARE(editor.Text, "main 1\n\nmain 3" + referencePart);
        QCOMPARE(editor.ReferenceLength, static_cast<int>(Utf16Length(referencePart)));
        // The editor keeps the length for giving the main part back.
        TFreeMemoEditor widget;
        // Load keeps ReferenceLength, and MainFreeMemo drops that many UTF-16 units from the end
        // before splitting the rest into lines.
        widget.Load(editor, QColor());
        QCOMPARE(widget.MainFreeMemo(), kMainMemo);

        const struct {
            std::string mainPart;
            TLines freeMemo;
        } cases[] = {
            {"main 1\n\nmain 3", {"main 1", "", "main 3"}},
            {"edited\n", {"edited", ""}},
            {"絵文字 😀\r\nnext", {"絵文字 😀", "next"}},  // counted in UTF-16 units, a pair for the emoji
            {"", {}},
        };
        for (const auto& c : cases) {
            // The protected tail is found by counting from the end, so any typed main part comes
            // back. For example, "edited\n" plus the tail gives the lines "edited" and "".
            QCOMPARE(MainFreeMemoLines(c.mainPart + referencePart, editor.ReferenceLength), c.freeMemo);
        }
    }

    void editorWithoutReferencedMemos() {
        // With no referenced memos nothing is added, ReferenceLength is 0, and the whole text is
        // the main memo.
        const TFreeMemoEditorText editor = TFreeMemoEditorText::Compose(kMainMemo, {});
        QCOMPARE(editor.Text, std::string("main 1\n\nmain 3"));
        QCOMPARE(editor.ReferenceLength, 0);
        QCOMPARE(MainFreeMemoLines("new\nlines", editor.ReferenceLength), (TLines{"new", "lines"}));
    }

    void editorWithAnEmptyMainMemo() {
        const TFreeMemoEditorText editor = TFreeMemoEditorText::Compose({}, kReferenceMemo);
        QCOMPARE(editor.Text.find("-- 以下，参照ファイル: "), std::size_t{0});
        // With no main memo the heading starts the text with no line break before it, and the
        // whole text is protected. Anything typed in front, such as "typed\n", is the main memo:
        // "typed" and "".
        QCOMPARE(editor.ReferenceLength, static_cast<int>(Utf16Length(editor.Text)));
        QCOMPARE(MainFreeMemoLines("typed\n" + editor.Text, editor.ReferenceLength), (TLines{"typed", ""}));
    }

    void editorTextIsCountedInUtf16Units() {
        const struct {
            const char* text;
            std::size_t units;
        } lengths[] = {{"", 0}, {"a", 1}, {"あ", 1}, {"😀", 2}, {"a😀b\n", 5}};
        for (const auto& c : lengths) QCOMPARE(Utf16Length(c.text), c.units);

        // Utf16Prefix gives the longest run of whole characters that fits in the count. Two units
        // of "a😀b" would split the pair, so only "a" comes back; nine units, more than the text
        // has, give the whole text.
        const struct {
            const char* text;
            std::size_t units;
            const char* prefix;
        } prefixes[] = {
            {"a😀b", 0, ""}, {"a😀b", 1, "a"}, {"a😀b", 2, "a"},  // never half a surrogate pair
            {"a😀b", 3, "a😀"}, {"a😀b", 9, "a😀b"}, {"あい", 1, "あ"},
        };
        for (const auto& c : prefixes) QCOMPARE(Utf16Prefix(c.text, c.units), std::string_view(c.prefix));
    }

    void editorLinesKeepAFinalEmptyLine() {
        const struct {
            const char* text;
            TLines lines;
        } cases[] = {
            {"", {}},
            {"a", {"a"}},
            {"a\n", {"a", ""}},
            {"a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}},
            {"\n", {"", ""}},
        };
        // "\r\n", "\r" and "\n" each count as one break, and a break at the very end leaves a
        // final empty line. Only texts without '\r' are joined back, because joining writes "\n".
        for (const auto& c : cases) {
            QCOMPARE(SplitEditorLines(c.text), c.lines);
            if (std::string_view(c.text).find('\r') == std::string_view::npos) {
                QCOMPARE(JoinEditorLines(c.lines), std::string(c.text));
            }
        }
    }

    void shiftColorMovesEachByteBy48() {
        const struct {
            TColor color;
            TColor shifted;
        } cases[] = {
            {0x00000000, 0x00303030}, {0x00FFFFFF, 0x00CFCFCF}, {0x00313030, 0x00016060},
            {0x00102030, 0x00405060}, {clRed, 0x003030CF},
        };
        // In these cases a byte of 0x30 or less rises by 0x30 and a larger byte falls by 0x30. So
        // 0x313030 becomes 0x016060, and clRed's FF byte drops to CF while its zero bytes rise to
        // 30; every byte stays within 0 to 255.
        for (const auto& c : cases) QCOMPARE(ShiftColor(c.color), c.shifted);
    }
};

}  // namespace morivo

QTEST_MAIN(morivo::FreeMemoTextTest)
#include "FreeMemoText_test.moc"
