/*
 * Tests for reading and writing INI text, and for the integer parser the typed reads use. Parse
 * takes the whole text at once, and Value gives the raw string for a section and key, or none. The
 * Read calls turn that string into a type or return the default, and the Write calls build the
 * lines that Lines returns.
 */
#include "config/IniFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/IntegerText.h"

namespace morivo {
namespace {

TEST(IntegerText, DecimalAndHexadecimalForms) {
    // Hexadecimal text is taken as 32 bits and wraps, so "$FFFFFFFF" is -1. Decimal past the int32
    // range fails, as does hex of more than eight digits. Blanks, a second sign and trailing text
    // fail too.
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"$10", 16},
        {"$ff", 255},
        {"0x1F", 31},
        {"0X1f", 31},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$100000000", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12abc", std::nullopt},
        {"--1", std::nullopt},
        {"$-1", std::nullopt},
        {"1.5", std::nullopt},
        {"yes", std::nullopt},
    };
    for (const auto& c : cases) {
        std::int32_t value = 12345;
        EXPECT_EQ(TryTextToInteger(c.text, value), c.value.has_value()) << c.text;
        if (c.value) {
            EXPECT_EQ(value, *c.value) << c.text;
        }
    }
}

TEST(IniFile, ReadingRules) {
    // Lines before the first section are dropped, as are lines starting with ";" and lines without
    // "=". A line may end in CR LF, LF or CR. Names are trimmed and compared without regard to
    // letter case, so "[ main ]" matches Main, yet its keys are never found: the first section and
    // the first key of a name win.
    const TIniFile ini = TIniFile::Parse(
        "orphan=before any section\r\n"
        "; comment=1\r\n"
        "[Main]\r\n"
        "  Plain  =  value with inner blanks  \r\n"
        "Double=\"quoted \"\n"
        "Single=' quoted'\r"
        "Unmatched='half\"\r\n"
        "Lone=\"\r\n"
        "Empty=\r\n"
        "EmptyQuotes=''\r\n"
        "no equals sign here\r\n"
        "Equals=a=b\r\n"
        "Dup=first\r\n"
        "dup=second\r\n"
        "[ main ]\r\n"
        "Plain=from the second section\r\n"
        "Later=only in the second section\r\n");
    // A value is trimmed, then loses one pair of matching quotes of either kind. A lone or
    // unmatched quote stays as written.
    const struct {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"Main", "Plain", "value with inner blanks"},
        {"MAIN", "plain", "value with inner blanks"},
        {"Main", "Double", "quoted "},
        {"Main", "Single", " quoted"},
        {"Main", "Unmatched", "'half\""},
        {"Main", "Lone", "\""},
        {"Main", "Empty", ""},
        {"Main", "EmptyQuotes", ""},
        {"Main", "Equals", "a=b"},
        {"Main", "Dup", "first"},
        {"Main", "Later", std::nullopt},
        {"Main", "orphan", std::nullopt},
        {"Main", "; comment", std::nullopt},
        {"Main", "no equals sign here", std::nullopt},
        {"Other", "Plain", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniFile, TypedReadsFallBackToTheDefault) {
    const TIniFile ini = TIniFile::Parse(
        "[S]\r\nInt=$20\r\nBadInt=12x\r\nNegative=-3\r\nOn=7\r\nOff=0\r\nBadBool=true\r\n"
        "Color=clSkyBlue\r\nHexColor='$00FF0000'\r\nBadColor=skyblue\r\nEmptyColor=\r\n");
    EXPECT_EQ(ini.ReadInteger("S", "Int", 1), 32);
    EXPECT_EQ(ini.ReadInteger("S", "BadInt", 1), 1);
    EXPECT_EQ(ini.ReadInteger("S", "Negative", 1), -3);
    EXPECT_EQ(ini.ReadInteger("S", "Missing", 1), 1);
    EXPECT_TRUE(ini.ReadBool("S", "On", false));
    EXPECT_FALSE(ini.ReadBool("S", "Off", true));
    // "true" is not a number, so the default comes back either way; any nonzero number reads as
    // true.
    EXPECT_TRUE(ini.ReadBool("S", "BadBool", true));
    EXPECT_FALSE(ini.ReadBool("S", "BadBool", false));
    EXPECT_EQ(ini.ReadColor("S", "Color", clBlack), 0x00F0CAA6);
    EXPECT_EQ(ini.ReadColor("S", "HexColor", clBlack), clBlue);
    EXPECT_EQ(ini.ReadColor("S", "BadColor", clRed), clRed);
    EXPECT_EQ(ini.ReadColor("S", "EmptyColor", clRed), clRed);
    EXPECT_EQ(ini.ReadString("S", "Missing", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadString("S", "EmptyColor", "dflt"), "");
}

TEST(IniFile, WritesInCallOrderWithoutBlanks) {
    TIniFile ini;
    ini.WriteBool("B", "Flag", true);
    ini.AddSection("Empty");
    ini.WriteInteger("A", "Number", -12);
    ini.WriteColor("B", "Color", 0x00123456);
    ini.WriteString("a", "Text", " kept as is ");
    // Letter case joins "b" to B and "a" to A. A rewrite keeps the key's place and first spelling.
    // Booleans are written as 1 or 0, and each CR or LF in a string becomes one space.
    ini.WriteBool("b", "flag", false);  // replaces B/Flag in place
    ini.WriteString("A", "Broken", "one\r\ntwo\nthree");
    const std::vector<std::string> expected{
        "[B]", "Flag=0", "Color=$00123456", "[Empty]",
        "[A]", "Number=-12", "Text= kept as is ", "Broken=one  two three",
    };
    EXPECT_EQ(ini.Lines(), expected);
}

}  // namespace
}  // namespace morivo
