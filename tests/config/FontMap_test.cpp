/*
 * Tests that map a font index to a font of the configuration. The screen map hands back the
 * configuration's own fonts. The printer map swaps a screen role for its print counterpart unless
 * that role's screen-font flag is set.
 */
#include "config/FontMap.h"

#include <gtest/gtest.h>

namespace morivo {
namespace {

// Settings whose every font has a size equal to its index, to tell them apart.
class FontMaps : public ::testing::Test {
protected:
    void SetUp() override {
        // Each font's size equals its index, so a size read back names the font the map chose.
        for (int i = 0; i < kFontCount; ++i) config_.GetFont(i)->Size = i;
    }
    TCalendarConfiguration config_{"unused.ini"};
};

TEST_F(FontMaps, ScreenMapAnswersEveryFontByItsIndex) {
    const TFontMap screen(config_);
    EXPECT_EQ(screen.GetFont(fiHyperlink), config_.GetFont(fiHyperlink));
    EXPECT_EQ(screen.GetFont(fiPrintHeader)->Size, fiPrintHeader);
    EXPECT_EQ(screen.GetFont(kFontCount), nullptr);
    EXPECT_EQ(&screen.TextFont(), config_.GetFont(fiText));
    EXPECT_EQ(&screen.TodoViewFont(), config_.GetFont(fiTodoView));
}

TEST_F(FontMaps, PrinterMapFollowsTheScreenFontFlags) {
    // The flags are changed after the map is built, so the map reads them at each lookup.
    const TPrinterFontMap printer(config_);
    // Lookups through the base reference follow the printer's mapping too.
    const TFontMap& asBase = printer;
    config_.SetUseScreenFontForPrint(fiHyperlink, true);
    EXPECT_EQ(asBase.GetFont(fiHyperlink)->Size, fiHyperlink);
    config_.SetUseScreenFontForPrint(fiHyperlink, false);
    EXPECT_EQ(asBase.GetFont(fiHyperlink)->Size, fiPrintHyperlink);
    EXPECT_EQ(printer.HyperlinkFont().Size, fiPrintHyperlink);

    for (int i = 0; i < kScreenFontCount; ++i) config_.SetUseScreenFontForPrint(i, false);
    EXPECT_EQ(printer.TextFont().Size, fiPrintText);
    EXPECT_EQ(printer.TodoViewFont().Size, fiPrintTodoView);
    // Indexes outside the screen roles pass through.
    EXPECT_EQ(printer.GetFont(fiPrintHeader)->Size, fiPrintHeader);
    EXPECT_EQ(printer.GetFont(fiPrintDay)->Size, fiPrintDay);
    EXPECT_EQ(printer.GetFont(-1), nullptr);
    EXPECT_EQ(printer.GetFont(kFontCount), nullptr);
}

}  // namespace
}  // namespace morivo
