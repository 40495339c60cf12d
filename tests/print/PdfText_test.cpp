// Printed PDFs keep their text: characters whose glyphs the fonts share with
// radicals or compatibility ideographs read back as the characters drawn.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../config/TempFolder.h"
#include "PdfProbe.h"
#include "config/CalendarConfiguration.h"
#include "core/document/CalendarDocument.h"
#include "core/references/DocumentManager.h"
#include "print/CalendarPrinter.h"
#include "print/DrawnText.h"
#include "print/PdfObjects.h"
#include "print/PdfTextMaps.h"
#include "print/PrintSpooler.h"
#include "print/ToUnicodeMap.h"

namespace morivo {
namespace {

constexpr TDate Ymd(int y, unsigned m, unsigned d) { return TDate::FromYmd(y, m, d); }

QString WithoutBlanks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

TEST(ToUnicodeMap, ReadsCharactersAndRangesAndWritesThemBack) {
    const QByteArray cmap =
        "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
        "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
        "2 beginbfchar <0001> <6708> <0002> <D840DC0B> endbfchar\n"
        "2 beginbfrange <0010> <0012> <0041> <0020> <0021> [<2F49> <65E5>] endbfrange\n"
        "endcmap CMapName currentdict /CMap defineresource pop end end\n";
    const TToUnicodeMap map = TToUnicodeMap::Parse(cmap);
    const std::map<QByteArray, QString> expected{
        {QByteArray::fromHex("0001"), QStringLiteral("月")},
        {QByteArray::fromHex("0002"), QString::fromUcs4(U"\U0002000B")},
        {QByteArray::fromHex("0010"), QStringLiteral("A")},
        {QByteArray::fromHex("0011"), QStringLiteral("B")},
        {QByteArray::fromHex("0012"), QStringLiteral("C")},
        {QByteArray::fromHex("0020"), QString(QChar(0x2F49))},
        {QByteArray::fromHex("0021"), QStringLiteral("日")},
    };
    EXPECT_EQ(map.Codes, expected);
    ASSERT_EQ(map.CodeSpace.size(), 1u);
    const TToUnicodeMap again = TToUnicodeMap::Parse(map.Write());
    EXPECT_EQ(again.Codes, expected);
    EXPECT_EQ(again.CodeSpace.front().High, QByteArray::fromHex("FFFF"));
    EXPECT_THROW(TToUnicodeMap::Parse("1 beginbfrange <01> <0002> <0041> endbfrange"), PdfStructureException);
}

TEST(PdfObjects, RefusesFilesWithoutAClassicCrossReferenceTable) {
    EXPECT_THROW(TPdfFile("%PDF-1.4\n1 0 obj\n<< >>\nendobj\n"), PdfStructureException);
    EXPECT_THROW(TPdfFile("%PDF-1.4\nxref\n0 2\n0000000000 65535 f \n0000000999 00000 n \ntrailer\n<< /Size 2 >>\n"
                          "startxref\n9\n%%EOF\n"),
                 PdfStructureException);
}

// A print queue that keeps a copy of what it is handed, or refuses it.
class TKeepingSpooler : public TPrintSpooler {
public:
    explicit TKeepingSpooler(std::string copy) : copy_(std::move(copy)) {}
    void Submit(const TSpoolJob& job, const std::string& pdfFile) override {
        Jobs.push_back(job);
        SpoolFiles.push_back(pdfFile);
        std::filesystem::copy_file(pdfFile, copy_);
    }
    std::vector<TSpoolJob> Jobs;
    std::vector<std::string> SpoolFiles;

private:
    std::string copy_;
};

class TFailingSpooler : public TPrintSpooler {
public:
    void Submit(const TSpoolJob&, const std::string& pdfFile) override {
        SpoolFile = pdfFile;
        throw PrintException("refused");
    }
    std::string SpoolFile;
};

// A month whose caption, holiday names and memos hold characters drawn with
// glyphs shared with radicals (月 日 人 力 大 入), the compatibility
// ideographs U+F900 and U+F901, whose glyphs the unified 豈 and 更 share,
// and 𠮷 beyond U+FFFF, which the writer leaves out of its maps.
class PdfTextTest : public ::testing::Test {
protected:
    PdfTextTest() : settings_(folder_.File("morivo.ini")) {
        manager_ = std::make_unique<TDocumentManager>(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        manager_->SetConfiguration(&settings_);
        TCalendarDocument& document = manager_->MainDocument();
        document.SetMemoText(Ymd(2026, 1, 14), "人力大入");
        document.SetMemoText(Ymd(2026, 1, 15), "月日の入力");
        document.SetMemoText(Ymd(2026, 1, 20), "\uF900\uF901と");
        document.SetMemoText(Ymd(2026, 1, 21), "\U00020BB7野家");  // beyond U+FFFF
        document.FreeMemo() = {"大入り満員"};
    }

    void PrintJanuary(QPrinter& device, TPrintSpooler& spooler) {
        TCalendarPrinter printer(*manager_, settings_);
        printer.FirstMonth = printer.LastMonth = Ymd(2026, 1, 1);
        printer.FreeMemoRatio = 20;
        printer.FileName = "/data/予定.cal";
        printer.Spooler = &spooler;
        printer.Print(device);
    }
    // Into a PDF file; its path.
    QString PrintJanuary() {
        const QString path = QString::fromStdString(folder_.File("out" + std::to_string(++printed_) + ".pdf"));
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(path);
        TFailingSpooler notUsed;
        PrintJanuary(device, notUsed);
        return path;
    }

    void ExpectDrawnText(const QString& pdf) {
        const QString text = WithoutBlanks(test::TPdfProbe(pdf).PageText(1));
        for (const QString& drawn : {QStringLiteral("2026年1月"), QStringLiteral("元日"), QStringLiteral("成人の日"),
                                     QStringLiteral("人力大入"), QStringLiteral("月日の入力"),
                                     QStringLiteral("\uF900\uF901と"), QStringLiteral("大入り満員"),
                                     QString::fromUcs4(U"\U00020BB7野家")}) {
            EXPECT_TRUE(text.contains(drawn)) << drawn.toStdString() << " in " << text.toStdString();
        }
        for (const QChar c : text) {
            EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
                << "radical U+" << std::hex << static_cast<int>(c.unicode());
        }
    }

    test::TempFolder folder_;
    TCalendarConfiguration settings_;
    std::unique_ptr<TDocumentManager> manager_;
    int printed_ = 0;
};

TEST_F(PdfTextTest, DefaultFontsReadBackAsDrawn) { ExpectDrawnText(PrintJanuary()); }

// A printer's queue gets the same corrected PDF as a file would, in a spool
// file of its own that is gone afterwards, also when the queue refuses it.
TEST_F(PdfTextTest, PagesForAPrinterReachItsQueueAsDrawn) {
    QPrinter device(QPrinter::HighResolution);  // no output file: the printer's queue
    TKeepingSpooler queue(folder_.File("spooled.pdf"));
    PrintJanuary(device, queue);
    ASSERT_EQ(queue.Jobs.size(), 1u);
    EXPECT_EQ(queue.Jobs[0].Title, "予定.cal - Morivo");
    EXPECT_FALSE(std::filesystem::exists(queue.SpoolFiles[0]));
    ExpectDrawnText(QString::fromStdString(folder_.File("spooled.pdf")));

    TFailingSpooler refusing;
    EXPECT_THROW(PrintJanuary(device, refusing), PrintException);
    ASSERT_FALSE(refusing.SpoolFile.empty());
    EXPECT_FALSE(std::filesystem::exists(refusing.SpoolFile));
}

TEST_F(PdfTextTest, NotoSansCjkAsPrintFontReadsBackAsDrawn) {
    for (int role = 0; role < kScreenFontCount; ++role) {
        settings_.GetFont(role + kPrintFontOffset)->Name = "Noto Sans CJK JP";
        settings_.GetFont(role + kPrintFontOffset)->Size = 9;
        settings_.SetUseScreenFontForPrint(role, false);
    }
    settings_.GetFont(fiPrintHeader)->Name = "Noto Sans CJK JP";
    ExpectDrawnText(PrintJanuary());
}

// Characters beyond U+FFFF get their entries only while the order the
// glyphs were drawn in agrees with the writer's own entries: a wrong entry
// would be worse than none.
TEST_F(PdfTextTest, AGlyphOrderThatDisagreesWithTheWriterAddsNoEntries) {
    TCalendarPrinter printer(*manager_, settings_);
    printer.FirstMonth = printer.LastMonth = Ymd(2026, 1, 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    printer.PrintPages(writer, [&writer] { return writer.newPage(); });
    TTextRecordingDevice recorder(writer);
    printer.PrintPages(recorder, [] { return true; });
    TDrawnText drawn = recorder.Text();
    // 𠮷's glyph swapped with the first one drawn: read by that order, the
    // code of 𠮷 would stand for "2".
    TDrawnFont& font = drawn.begin()->second;
    const quint32 glyph = font.Font.glyphIndexesForString(QString::fromUcs4(U"\U00020BB7")).value(0);
    const auto at = std::find(font.GlyphOrder.begin(), font.GlyphOrder.end(), glyph);
    ASSERT_NE(at, font.GlyphOrder.end());
    std::iter_swap(font.GlyphOrder.begin() + 1, at);
    const QString path = QString::fromStdString(folder_.File("swapped.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CorrectPdfTextMaps(buffer.data(), drawn));
    file.close();

    const test::TPdfProbe pdf(path);
    const std::vector<test::TPdfWord> words = pdf.Words(1);
    const auto memo = std::find_if(words.begin(), words.end(),
                                   [](const test::TPdfWord& word) { return word.Text.contains(QStringLiteral("野家")); });
    ASSERT_NE(memo, words.end());
    EXPECT_EQ(memo->Text, QStringLiteral("野家")) << "no entry rather than a wrong one";
    EXPECT_TRUE(WithoutBlanks(pdf.PageText(1)).contains(QStringLiteral("月日の入力"))) << "shared glyphs still corrected";
}

}  // namespace
}  // namespace morivo
