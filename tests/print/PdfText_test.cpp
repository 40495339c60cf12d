// Printed PDFs keep their text: characters whose glyphs the fonts share with
// radicals or compatibility ideographs read back as the characters drawn.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <memory>

#include "../config/TempFolder.h"
#include "PdfProbe.h"
#include "config/CalendarConfiguration.h"
#include "core/CalendarDocument.h"
#include "core/DocumentManager.h"
#include "print/CalendarPrinter.h"
#include "print/PdfObjects.h"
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
    EXPECT_THROW(TToUnicodeMap::Parse("1 beginbfrange <01> <0002> <0041> endbfrange"), TPdfStructureError);
}

TEST(PdfObjects, RefusesFilesWithoutAClassicCrossReferenceTable) {
    EXPECT_THROW(TPdfFile("%PDF-1.4\n1 0 obj\n<< >>\nendobj\n"), TPdfStructureError);
    EXPECT_THROW(TPdfFile("%PDF-1.4\nxref\n0 2\n0000000000 65535 f \n0000000999 00000 n \ntrailer\n<< /Size 2 >>\n"
                          "startxref\n9\n%%EOF\n"),
                 TPdfStructureError);
}

// A month whose caption, holiday names and memos hold characters drawn with
// glyphs shared with radicals (月 日 人 力 大 入) and the compatibility
// ideographs U+F900 and U+F901, whose glyphs the unified 豈 and 更 share.
class PdfTextTest : public ::testing::Test {
protected:
    PdfTextTest() : settings_(folder_.File("morivo.ini")) {
        manager_ = std::make_unique<TDocumentManager>(MORIVO_SHIPPED_DATA_DIR "/holidays.txt");
        manager_->SetConfiguration(&settings_);
        TCalendarDocument& document = manager_->MainDocument();
        document.SetMemoText(Ymd(2026, 1, 14), "人力大入");
        document.SetMemoText(Ymd(2026, 1, 15), "月日の入力");
        document.SetMemoText(Ymd(2026, 1, 20), "\uF900\uF901と");
        document.FreeMemo() = {"大入り満員"};
    }

    QString PrintJanuary() {
        TCalendarPrinter printer(*manager_, settings_);
        printer.FirstMonth = printer.LastMonth = Ymd(2026, 1, 1);
        printer.FreeMemoRatio = 20;
        const QString path = QString::fromStdString(folder_.File("out" + std::to_string(++printed_) + ".pdf"));
        QPrinter device(QPrinter::HighResolution);
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(path);
        printer.Print(device);
        return path;
    }

    void ExpectDrawnText(const QString& pdf) {
        const QString text = WithoutBlanks(test::TPdfProbe(pdf).PageText(1));
        for (const QString& drawn : {QStringLiteral("2026年1月"), QStringLiteral("元日"), QStringLiteral("成人の日"),
                                     QStringLiteral("人力大入"), QStringLiteral("月日の入力"),
                                     QStringLiteral("\uF900\uF901と"), QStringLiteral("大入り満員")}) {
            EXPECT_TRUE(text.contains(drawn)) << drawn.toStdString();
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

TEST_F(PdfTextTest, NotoSansCjkAsPrintFontReadsBackAsDrawn) {
    for (int role = 0; role < kScreenFontCount; ++role) {
        settings_.GetFont(role + kPrintFontOffset)->Name = "Noto Sans CJK JP";
        settings_.GetFont(role + kPrintFontOffset)->Size = 9;
        settings_.SetUseScreenFontForPrint(role, false);
    }
    settings_.GetFont(fiPrintHeader)->Name = "Noto Sans CJK JP";
    ExpectDrawnText(PrintJanuary());
}

}  // namespace
}  // namespace morivo
