// Whatever a document holds comes back from its file unchanged, and the file
// written again is the same to the byte.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileWriter.h"
#include "core/exchange/ImportText.h"

namespace morivo {
namespace {

TEST(DataFileRoundTrip, EveryKindOfContentComesBackFromTheFile) {
    test::TTempFolder folder;
    TCalendarDocument document;
    test::FillRichDocument(document);
    document.SetModified(true);
    const std::string path = folder.File("rich.cal");
    document.SaveToFile(path);
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.GetFileName(), path);
    EXPECT_TRUE(document.HasWriteLock());

    TCalendarDocument reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(path)) << reloaded.LoadError();
    EXPECT_EQ(test::DescribeDocument(reloaded), test::DescribeDocument(document));
    EXPECT_FALSE(reloaded.Modified());

    // The first document holds the lock: the copy saves under another name.
    const std::string again = folder.File("again.cal");
    reloaded.SaveToFile(again);
    EXPECT_EQ(test::ReadBytes(again), test::ReadBytes(path));
}

TEST(DataFileRoundTrip, GeneratedDocumentsComeBackUnchanged) {
    constexpr int kDocuments = 300;
    std::mt19937 random(20260401);
    for (int n = 0; n < kDocuments; ++n) {
        TCalendarDocument document;
        test::FillRandomDocument(document, random);
        const std::string bytes = EncodeDataFile(document);
        TCalendarDocument reloaded;
        ASSERT_TRUE(reloaded.LoadFromBytes(bytes)) << "document " << n << ": " << reloaded.LoadError();
        ASSERT_EQ(test::DescribeDocument(reloaded), test::DescribeDocument(document)) << "document " << n;
        ASSERT_EQ(EncodeDataFile(reloaded), bytes) << "document " << n;
    }
}

// A file written by another program: stray bytes that are no CP932
// character, characters of the NEC and IBM extensions (in the bytes saving
// chooses for them), a backslash trail byte, a lone lead byte and
// half-width katakana, in memos and the free memo.  Read and written again it
// is the same to the byte, and read with LF or CR line ends it gives the
// same document, its memos joined by CR LF.
TEST(DataFileRoundTrip, StrayBytesAndEveryLineEndSurviveALoadAndSave) {
    const std::string memoDay = "1999/12/31\r\n";
    const std::string memo = "plain ascii text of some length \xff\xfd\xfe\x80\r\n"
                             "\r\n"
                             "\x95\x5c\xb1\xb2 \x87\x40\xfa\x40 \x82\r\n"
                             "last\r\n";
    TCalendarDocument empty;
    const std::string emptyFile = EncodeDataFile(empty);
    const std::string signatureLine = emptyFile.substr(0, emptyFile.find("\r\n") + 2);
    const std::string file = signatureLine + memoDay + memo + "\f\r\n" + emptyFile.substr(signatureLine.size()) +
                             "free \xa0\xfc\xfc memo\r\n";

    TCalendarDocument document;
    ASSERT_TRUE(document.LoadFromBytes(file)) << document.LoadError();
    EXPECT_EQ(EncodeDataFile(document), file);

    for (const std::string lineEnd : {"\n", "\r"}) {
        std::string other;
        for (std::size_t at = 0; at < file.size(); ++at) {
            if (file.compare(at, 2, "\r\n") == 0) {
                other += lineEnd;
                ++at;
            } else {
                other += file[at];
            }
        }
        TCalendarDocument reloaded;
        ASSERT_TRUE(reloaded.LoadFromBytes(other)) << reloaded.LoadError();
        EXPECT_EQ(EncodeDataFile(reloaded), file) << "line end " << static_cast<int>(lineEnd[0]);
        EXPECT_EQ(test::DescribeDocument(reloaded), test::DescribeDocument(document));
    }
}

// A loaded file's memos stay records until their days are asked for.  Every
// way of changing a day whose memo is still a record starts from the
// record's text, and the saved file differs from the loaded one in that day
// alone.
TEST(DataFileRoundTrip, ChangesToADayNobodyAskedForStartFromItsRecord) {
    const TDate day = TDate::FromYmd(2024, 5, 10);
    const auto fileWith = [day](const std::string& dayText) {
        TCalendarDocument document;
        document.SetMemoText(day - 1, "前日");
        document.SetMemoText(day, dayText);
        document.SetMemoText(day + 1, "翌日\r\n二行目");
        return EncodeDataFile(document);
    };
    const struct {
        const char* change;
        std::function<void(TCalendarDocument&)> edit;
        std::string expected;
    } cases[] = {
        {"text appended to the memo made for the day",
         [day](TCalendarDocument& d) {
             TCalendarItem* item = d.GetOrCreateCalendarItem(day);
             item->SetText(item->GetText() + "\r\n追記");
         },
         "既存\r\n追記"},
        {"lines imported into the day",
         [](TCalendarDocument& d) { TImportText::FromBytes("2024/05/10\n会議\n").Apply(d); }, "既存\r\n会議\r\n"},
        {"the memo's text read and appended to",
         [day](TCalendarDocument& d) { d.SetMemoText(day, d.GetMemoText(day) + "\r\n追記"); }, "既存\r\n追記"},
        {"the memo replaced", [day](TCalendarDocument& d) { d.SetMemoText(day, "新しい"); }, "新しい"},
        {"the memo emptied", [day](TCalendarDocument& d) { d.SetMemoText(day, ""); }, ""},
        {"the day found by a search, then appended to",
         [day](TCalendarDocument& d) {
             ASSERT_EQ(d.FindMemo("既存", TSearchDirection::Forward, false, TMatchMode::And, day - 5), day);
             d.SetMemoText(day, d.GetMemoText(day) + "\r\n追記");
         },
         "既存\r\n追記"},
    };
    test::TTempFolder folder;
    const std::string loaded = folder.File("loaded.cal");
    test::WriteBytes(loaded, fileWith("既存"));
    for (const auto& c : cases) {
        TCalendarDocument document;
        ASSERT_TRUE(document.LoadFromFile(loaded)) << document.LoadError();
        c.edit(document);
        const std::string saved = folder.File("saved.cal");
        document.SaveToFile(saved);
        EXPECT_EQ(test::ReadBytes(saved), fileWith(c.expected)) << c.change;
    }
}

}  // namespace
}  // namespace morivo
