/*
 * Checks how markup is split into styled runs, how broken markup falls back to literal text, and
 * which colour forms are accepted. Parse takes the markup and a base style. Describe flattens the
 * runs it returns into one string, so a single comparison covers text, colour, size and style, and
 * a failure shows the whole result. StripMarkup and ParseColor are checked directly on their
 * return values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/text/RichText.h"

namespace {

using engine::Color;
using engine::RichText;

// "[text|RRGGBBAA|size|b|i]" for each run, so that a table can state whole results.
std::string Describe(const std::vector<RichText::Run>& runs) {
    std::string out;
    for (const auto& run : runs) {
        char colour[16];
        // Adding 0.5 rounds to the nearest step instead of cutting off: an alpha of 0.5 becomes
        // 127.5 + 0.5 = 128, printed as 80.
        const auto byte = [](float c) { return static_cast<unsigned>(c * 255.0f + 0.5f); };
        std::snprintf(colour, sizeof colour, "%02X%02X%02X%02X", byte(run.style.color.r), byte(run.style.color.g),
                      byte(run.style.color.b), byte(run.style.color.a));
        out += "[" + std::string(run.text) + "|" + colour + "|" + std::to_string(run.style.size) +
               (run.style.bold ? "|b" : "") + (run.style.italic ? "|i" : "") + "]";
    }
    return out;
}

struct Case {
    const char* markup;
    const char* runs;
};

TEST(RichText, ParsesColoursSizesAndStylesWithNesting) {
    // The base style is the default one, so size 0 means that no size tag applied. Closing tags
    // need not nest: in "<b><i>x</b>y</i>" the </b> ends bold alone and y stays italic.
    const Case cases[] = {
        {"plain", "[plain|FFFFFFFF|0]"},
        {"<color=red>正在</color>x", "[正在|FF0000FF|0][x|FFFFFFFF|0]"},
        {"<color=#00FF00>g</color>", "[g|00FF00FF|0]"},
        {"<color=#0000ff80>b</color>", "[b|0000FF80|0]"},
        {"<COLOR=Red>x</COLOR>", "[x|FF0000FF|0]"},
        {"<color='yellow'>y</color><color=\"cyan\">c</color>", "[y|FFFF00FF|0][c|00FFFFFF|0]"},
        {"<color=grey>a</color><color=gray>b</color>", "[a|808080FF|0][b|808080FF|0]"},
        {"<color=red>a<color=blue>b</color>c</color>", "[a|FF0000FF|0][b|0000FFFF|0][c|FF0000FF|0]"},
        {"<b>x<i>y</i></b>z", "[x|FFFFFFFF|0|b][y|FFFFFFFF|0|b|i][z|FFFFFFFF|0]"},
        {"<b><i>x</b>y</i>", "[x|FFFFFFFF|0|b|i][y|FFFFFFFF|0|i]"},
        {"<size=20>big<size=8>s</size></size>", "[big|FFFFFFFF|20][s|FFFFFFFF|8]"},
        {"<color=red>unclosed", "[unclosed|FF0000FF|0]"},
        {"<b></b>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(RichText::Parse(c.markup, {})), c.runs) << c.markup;
}

TEST(RichText, MalformedOrUnknownTagsAreShownAsWritten) {
    // A rejected tag, or a closing tag with nothing open, must neither vanish nor change the
    // style, so each string has to come back as one run in the default style.
    const char* literal[] = {
        "<color=foo>x</color>", "a < b > c", "</b>x",        "<size=0>x</size>", "<size=abc>x", "<size=99999>x",
        "<size=-3>x",           "<color=#12345>x", "<color=#GG0000>x", "<color=red", "<b=1>x", "<>", "<u>x</u>",
        "</color>", "<color=>x", "<",
    };
    for (const char* text : literal) EXPECT_EQ(Describe(RichText::Parse(text, {})), "[" + std::string(text) + "|FFFFFFFF|0]") << text;
}

TEST(RichText, AValidTagAfterABrokenOneStillCounts) {
    // Only "<color=" becomes literal text. Parsing resumes at the next "<", so the <b> inside the
    // broken tag still opens.
    EXPECT_EQ(Describe(RichText::Parse("<color=<b>x</b>", {})), "[<color=|FFFFFFFF|0][x|FFFFFFFF|0|b]");
    EXPECT_EQ(RichText::StripMarkup("<color=red>正在尝试重新检测资源...</color>"), "正在尝试重新检测资源...");
    EXPECT_EQ(RichText::StripMarkup("<b>1</b> < 2 <size=3>x</size>"), "1 < 2 x");
}

TEST(RichText, TheBaseStyleAppliesOutsideTags) {
    RichText::Style base;
    // The half alpha shows that a colour tag replaces the whole colour, alpha included, while
    // italic carries on from the base into the tagged run.
    base.color = Color(0, 0, 0, 0.5f);
    base.italic = true;
    EXPECT_EQ(Describe(RichText::Parse("a<color=white>b</color>", base)), "[a|00000080|0|i][b|FFFFFFFF|0|i]");
}

TEST(RichText, EveryDocumentedColourNameParses) {
    const char* names[] = {"aqua", "black", "blue", "brown", "cyan", "darkblue", "fuchsia", "green", "grey", "gray",
                           "lightblue", "lime", "magenta", "maroon", "navy", "olive", "orange", "purple", "red",
                           "silver", "teal", "white", "yellow"};
    for (const char* name : names) EXPECT_TRUE(RichText::ParseColor(name)) << name;
    EXPECT_EQ(RichText::ParseColor("orange"), Color(1, 165 / 255.0f, 0, 1));
    EXPECT_FALSE(RichText::ParseColor("chartreuse"));
    // Three hex digits are refused. The forms accepted above have six, which get alpha FF, or
    // eight.
    EXPECT_FALSE(RichText::ParseColor("#FFF"));
}

}  // namespace
