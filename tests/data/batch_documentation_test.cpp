// The batch commands are documented where a user looks for them: the
// README, the man page and the help page on batch use each name the
// switches, every key of the print with its values, standard output as its
// output and the exit status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/TextLines.h"

namespace morivo {
namespace {

struct TDocument {
    const char* Path;
    std::vector<std::string> Phrases;
};

TEST(BatchDocumentation, EveryDocumentDescribesTheBatchPrint) {
    // The man page writes a minus as "\-"; the help page a key as <code>k</code>.
    const TDocument documents[] = {
        {MORIVO_SHIPPED_DATA_DIR "/../README.md",
         {"-export:", "-print:", "`i`", "`o`", "`r`", "`p`", "`l`", "`o=-`", "`A3`", "`A4`", "`A5`", "`B4`", "`B5`",
          "`Letter`", "`Legal`", "`landscape`", "`portrait`", "`2026/02/30`", "Exit status 0", "else 1"}},
        {MORIVO_SHIPPED_DATA_DIR "/../packaging/morivo.1",
         {"\\-export:", "\\-print:", ".BI i= file", ".BI o= file", ".BI r= from", ".BI p= paper", ".BI l= orientation",
          ".B o=\\-", "A3", "A4", "A5", "B4", "B5", "Letter", "Legal", "landscape", "portrait", "2026/02/30",
          ".SH EXIT STATUS", "otherwise 1"}},
        {MORIVO_SHIPPED_DATA_DIR "/help/batch.html",
         {"-export:", "-print:", "<td><code>i</code></td>", "<td><code>o</code></td>", "<td><code>r</code></td>",
          "<td><code>p</code></td>", "<td><code>l</code></td>", "<code>-</code> なら標準出力", "<code>A3</code>",
          "<code>A4</code>", "<code>A5</code>", "<code>B4</code>", "<code>B5</code>", "<code>Letter</code>",
          "<code>Legal</code>", "<code>landscape</code>", "<code>portrait</code>", "<code>2026/02/30</code>",
          "終了コード", "<td>0</td>", "<td>1</td>"}},
    };
    for (const TDocument& document : documents) {
        const std::string text = ReadFileBytes(document.Path);
        ASSERT_FALSE(text.empty()) << document.Path;
        for (const std::string& phrase : document.Phrases) {
            EXPECT_NE(text.find(phrase), std::string::npos) << document.Path << " lacks " << phrase;
        }
    }
}

}  // namespace
}  // namespace morivo
