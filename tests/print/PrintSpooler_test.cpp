// A print job carries to the queue what the print dialog chose: paper,
// copies and their collation, two-sided printing, the orientation and the
// options of the dialog's printer pages.

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <ostream>
#include <string>
#include <vector>

#include "print/PrintSpooler.h"

namespace morivo {

// Lets gtest print each option as name=value when the option vectors differ; it sits in the morivo
// namespace so that lookup finds it for TSpoolOption.
void PrintTo(const TSpoolOption& option, std::ostream* out) { *out << option.Name << "=" << option.Value; }

namespace {

TEST(SpoolJob, CarriesTheDialogsChoices) {
    using O = QPageLayout::Orientation;
    // Each case holds the dialog's choices, the queue expected from them and the options expected
    // in order, because the vectors are compared whole. The cases expect the queue to be the part
    // before the slash and copies only above one copy. They expect Collate only when there is more
    // than one copy and collation was asked for. Duplex auto takes the short edge when landscape
    // and the long edge when portrait, and the printer-page options come last.
    const struct {
        TPrinterChoices Choices;
        std::string Queue;
        std::vector<TSpoolOption> Options;
    } cases[] = {
        {{"office", "A4", O::Portrait, 1, true, QPrinter::DuplexNone, {}},
         "office",
         {{"media", "A4"}, {"sides", "one-sided"}}},
        {{"office/draft", "A4", O::Landscape, 3, true, QPrinter::DuplexAuto, {}},
         "office",
         {{"media", "A4"}, {"copies", "3"}, {"Collate", "True"}, {"sides", "two-sided-short-edge"}, {"landscape", ""}}},
        {{"office", "A4", O::Portrait, 1, true, QPrinter::DuplexAuto, {}},
         "office",
         {{"media", "A4"}, {"sides", "two-sided-long-edge"}}},
        {{"home", "Letter", O::Portrait, 2, false, QPrinter::DuplexShortSide, {{"number-up", "2"}}},
         "home",
         {{"media", "Letter"}, {"copies", "2"}, {"sides", "two-sided-short-edge"}, {"number-up", "2"}}},
        {{"home", "B5", O::Landscape, 1, false, QPrinter::DuplexLongSide, {}},
         "home",
         {{"media", "B5"}, {"sides", "two-sided-long-edge"}, {"landscape", ""}}},
    };
    for (const auto& c : cases) {
        // The title comes back unchanged, whatever the choices are.
        const TSpoolJob job = SpoolJob(c.Choices, "plan.cal - Morivo");
        EXPECT_EQ(job.PrinterName, c.Queue) << c.Choices.PrinterName;
        EXPECT_EQ(job.Title, "plan.cal - Morivo");
        EXPECT_EQ(job.Options, c.Options) << c.Choices.PrinterName << " " << c.Choices.PaperName;
    }
}

TEST(SpoolJob, ReadsTheChoicesOffThePrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(4);
    printer.setCollateCopies(true);
    const TPrinterChoices choices = PrinterChoices(printer);
    // The paper name is checked against the A3 key that QPageSize reports, not against a fixed
    // string.
    EXPECT_EQ(choices.PaperName, QPageSize(QPageSize::A3).key().toStdString());
    EXPECT_EQ(choices.Orientation, QPageLayout::Landscape);
    EXPECT_EQ(choices.Copies, 4);
    EXPECT_TRUE(choices.Collate);
}

}  // namespace
}  // namespace morivo
