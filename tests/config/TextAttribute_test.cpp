/*
 * Tests for named text attributes, each a color and a style. They cover the predefined list,
 * lookup that ignores letter case, the settings dialog's editable copy, and the tag taken from
 * typed text. They also cover how the display choice maps to two stored keys and which tags each
 * choice hides.
 */
#include "config/TextAttribute.h"

#include <gtest/gtest.h>

#include "config/TextAttrDisplay.h"
#include "config/TextAttributeEditor.h"

namespace morivo {
namespace {

TEST(TextAttribute, PredefinedNamesInJapaneseAndEnglish) {
    const TTextAttributeList predefined = PredefinedTextAttributes();
    // In the cases checked, a Japanese name sits at an even index and its English name at the next
    // index, with the same color and no style.
    ASSERT_EQ(predefined.Count(), 40);
    const struct {
        int index;
        const char* name;
        TColor color;
    } cases[] = {
        {0, "黒", clBlack},           {1, "black", clBlack},          {18, "赤", clRed},
        {19, "red", clRed},           {32, "マネーグリーン", 0x00C0DCC0}, {33, "moneygreen", 0x00C0DCC0},
        {35, "skyblue", 0x00F0CAA6}, {38, "ミディアムグレー", 0x00A4A0A0}, {39, "medgray", 0x00A4A0A0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(predefined.Name(c.index), c.name) << c.index;
        EXPECT_EQ(predefined.Attribute(c.index), (TTextAttribute{c.color, 0})) << c.index;
    }
}

TEST(TextAttribute, LookupIgnoresLetterCaseAndTakesTheFirst) {
    TTextAttributeList list;
    // Two names that differ only in letter case may both be added; Find then returns the first
    // one. Find matches whole names only, so a prefix or an empty name finds nothing.
    list.Add("Mark", TTextAttribute{clRed, fsBold});
    list.Add("MARK", TTextAttribute{clBlue, 0});
    list.Add("重要", TTextAttribute{clDefault, fsUnderline});
    ASSERT_NE(list.Find("mark"), nullptr);
    EXPECT_EQ(*list.Find("mark"), (TTextAttribute{clRed, fsBold}));
    ASSERT_NE(list.Find("重要"), nullptr);
    EXPECT_EQ(list.Find("重要")->Style, fsUnderline);
    EXPECT_EQ(list.Find("mar"), nullptr);
    EXPECT_EQ(list.Find(""), nullptr);
    EXPECT_NE(PredefinedTextAttributes().Find("SkyBlue"), nullptr);
}

// The dialog's working list: a new name is appended, an existing one (in
// any letter case) is left for the question before overwriting.
TEST(TextAttribute, EditorAddsOverwritesAndRemoves) {
    using enum TTextAttributeEditor::TAddOutcome;
    TTextAttributeEditor editor;
    // An empty name, or one already present in any letter case, leaves the list unchanged and is
    // reported instead.
    EXPECT_EQ(editor.Add("", TTextAttribute{clRed, 0}), NoName);
    EXPECT_EQ(editor.Add("会議", TTextAttribute{clRed, fsBold}), Added);
    EXPECT_EQ(editor.Add("Memo", TTextAttribute{clBlue, 0}), Added);
    EXPECT_EQ(editor.Add("会議", TTextAttribute{clBlack, 0}), NameExists);
    EXPECT_EQ(editor.Add("MEMO", TTextAttribute{clBlack, 0}), NameExists);
    ASSERT_EQ(editor.List().Count(), 2);
    EXPECT_EQ(editor.List().Attribute(0), (TTextAttribute{clRed, fsBold}));

    EXPECT_TRUE(editor.Overwrite("memo", TTextAttribute{clBlack, fsItalic | fsStrikeOut}));
    EXPECT_FALSE(editor.Overwrite("other", TTextAttribute{}));
    EXPECT_EQ(editor.List().Name(1), "Memo");  // the name keeps its first spelling
    EXPECT_EQ(editor.List().Attribute(1), (TTextAttribute{clBlack, fsItalic | fsStrikeOut}));

    EXPECT_EQ(editor.Add("予定", TTextAttribute{}), Added);
    // Removing index 0 shifts the later entries down, so Memo moves to 0; an index past the end is
    // ignored.
    editor.Remove(0);
    editor.Remove(5);  // outside: nothing
    ASSERT_EQ(editor.List().Count(), 2);
    EXPECT_EQ(editor.List().Name(0), "Memo");
    EXPECT_EQ(editor.List().Name(1), "予定");
    EXPECT_EQ(editor.IndexOf("予定"), 1);
    EXPECT_EQ(editor.IndexOf("会議"), -1);
}

TEST(TextAttribute, TagIsTheFirstCharacterOfTheTypedText) {
    // The tag is one whole character, however many bytes it takes, so "＊印" gives "＊"; empty text
    // gives an empty tag.
    const struct {
        const char* typed;
        const char* tag;
    } cases[] = {{"##", "#"}, {"|", "|"}, {"", ""}, {"＊印", "＊"}, {"\xF0\x9F\x93\x85x", "\xF0\x9F\x93\x85"}};
    for (const auto& c : cases) EXPECT_EQ(TextAttrTagOf(c.typed), c.tag) << c.typed;
}

// The two keys of each pair against the three choices of the settings
// dialog: every combination of keys reads as one choice, and each choice
// stores the keys that read back as itself.
TEST(TextAttribute, DisplayChoiceAndItsTwoKeys) {
    using enum TTextAttrDisplay;
    // With Hide off, the second key does not matter. With Hide on, it chooses between hiding only
    // predefined names and hiding all of them.
    const struct {
        TTextAttrHidingKeys keys;
        TTextAttrDisplay display;
    } reading[] = {
        {{false, false}, ShowAll}, {{false, true}, ShowAll}, {{true, true}, UserDefinedOnly}, {{true, false}, HideAll},
    };
    for (const auto& r : reading) {
        EXPECT_EQ(TextAttrDisplayOf(r.keys), r.display) << r.keys.Hide << r.keys.HidePredefined;
    }
    EXPECT_EQ(HidingKeysOf(ShowAll), (TTextAttrHidingKeys{false, false}));
    EXPECT_EQ(HidingKeysOf(UserDefinedOnly), (TTextAttrHidingKeys{true, true}));
    EXPECT_EQ(HidingKeysOf(HideAll), (TTextAttrHidingKeys{true, false}));
}

// Which tags a choice hides, by where the name is defined: the user's own
// definition of a predefined name keeps its tag under UserDefinedOnly.
TEST(TextAttribute, TagsEachDisplayChoiceHides) {
    using enum TTextAttrDisplay;
    // ShowAll hides nothing. UserDefinedOnly hides a tag only when its name is predefined and not
    // user-defined. HideAll hides any tag whose name is defined somewhere, and leaves one defined
    // nowhere.
    const struct {
        TTextAttrDisplay display;
        bool userDefined;
        bool predefined;
        bool hidden;
    } cases[] = {
        {ShowAll, false, false, false},         {ShowAll, true, false, false},
        {ShowAll, false, true, false},          {ShowAll, true, true, false},
        {UserDefinedOnly, false, false, false}, {UserDefinedOnly, true, false, false},
        {UserDefinedOnly, false, true, true},   {UserDefinedOnly, true, true, false},
        {HideAll, false, false, false},         {HideAll, true, false, true},
        {HideAll, false, true, true},           {HideAll, true, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HidesTextAttrTag(c.display, c.userDefined, c.predefined), c.hidden)
            << static_cast<int>(c.display) << c.userDefined << c.predefined;
    }
}

}  // namespace
}  // namespace morivo
