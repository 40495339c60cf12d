// Whatever a document holds comes back from its file unchanged, and the file
// written again is the same to the byte.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "DataFileTestSupport.h"
#include "core/document/CalendarDocument.h"
#include "core/datafile/DataFileWriter.h"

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

}  // namespace
}  // namespace morivo
