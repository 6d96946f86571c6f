// Texts set on elements are held in the form their saved chart text reads
// back as: the host reads after setting what a save and a load give, and the
// chart text is a fixed point of loading and saving, from memory and from a
// file.
#include "DocTestSupport.h"

#include <cstdio>
#include <filesystem>

using doctest::Chart;
using doctest::DocTest;

namespace
{

struct TextCase
{
    const char* what;
    int code;
    int index;
    std::string set;
    std::string held;
};

const TextCase kCases[] = {
    // Line ends: a lone CR or LF is a line break of its own.
    {"lone CR in an action", SFC_STEP, SFC_TEXT_MAIN, "a\rb", "a\r\nb"},
    {"lone LF in an action", SFC_STEP, SFC_TEXT_P1, "a\nb\r\n", "a\r\nb\r\n"},
    {"LF CR is two breaks", SFC_STEP, SFC_TEXT_N, "a\n\rb", "a\r\n\r\nb"},
    {"CR CR LF", SFC_TRANS, SFC_TEXT_MAIN, "a\r\r\nb", "a\r\n\r\nb"},
    // Leading empty lines of a step's actions are dropped by the reader;
    // a condition keeps them.
    {"leading empty lines of the main action", SFC_STEP, SFC_TEXT_MAIN, "\r\n\n  x := 1;\r\n", "  x := 1;\r\n"},
    {"leading empty line of P0", SFC_STEP, SFC_TEXT_P0, "\r\ny := 2;\r\n", "y := 2;\r\n"},
    {"only empty lines", SFC_STEP, SFC_TEXT_MAIN, "\r\n\r\n", ""},
    {"leading empty line of a condition", SFC_TRANS, SFC_TEXT_MAIN, "\r\nbStart\r\n", "\r\nbStart\r\n"},
    // Lines a block's reader takes for markers get a blank in front.
    {"block end in an action", SFC_STEP, SFC_TEXT_MAIN, "#sfc=end\r\nx", " #sfc=end\r\nx"},
    {"action markers in an action", SFC_STEP, SFC_TEXT_P1, "a\r\n__BEGIN_P0\r\n__end_actions\r\n__Begin_N1\r\n",
     "a\r\n __BEGIN_P0\r\n __end_actions\r\n __Begin_N1\r\n"},
    {"block end in a condition", SFC_TRANS, SFC_TEXT_MAIN, "a\r\n#SFC=END\r\n", "a\r\n #SFC=END\r\n"},
    {"action markers are no markers in a condition", SFC_TRANS, SFC_TEXT_MAIN, "__BEGIN_P1\r\n", "__BEGIN_P1\r\n"},
    {"a chart text inside an action", SFC_STEP, SFC_TEXT_MAIN,
     "#info=SFCCHART\r\n@S1:0,0=1;\r\n#endinfo\r\n#sfc=GS1(0,0)\r\n",
     "#info=SFCCHART\r\n@S1:0,0=1;\r\n#endinfo\r\n#sfc=GS1(0,0)\r\n"},
    {"a marker not at the line's start", SFC_STEP, SFC_TEXT_MAIN, "x #sfc=end", "x #sfc=end"},
    // A text ends at a NUL, as a C string does.
    {"NUL in an action", SFC_STEP, SFC_TEXT_MAIN, std::string("a\0b", 3), "a"},
    {"NUL in a note", SFC_NOTE, SFC_TEXT_MAIN, std::string("a\0b", 3), "a"},
    // Notes: the chart block carries CR LF and nothing else that breaks a
    // line, and reads backslash n as a break.
    {"note with CR LF", SFC_STEP, SFC_TEXT_NOTE, "a\r\nb", "a\r\nb"},
    {"note with lone LF", SFC_TRANS, SFC_TEXT_NOTE, "a\nb", "a b"},
    {"note with lone CR", SFC_NOTE, SFC_TEXT_NOTE, "a\rb\r", "a b "},
    {"note with backslash n", SFC_NOTE, SFC_TEXT_MAIN, "C:\\new\\\\n", "C:\r\new\\\r\n"},
    {"note with trailing blanks", SFC_STEP, SFC_TEXT_NOTE, "note  \t", "note  \t"},
    {"note with a backslash alone", SFC_TRANS, SFC_TEXT_NOTE, "a\\b\\", "a\\b\\"},
};

// The number of each kind in the chart below.
int NumberOf(int code)
{
    return code == SFC_STEP ? 1 : code == SFC_TRANS ? 2 : 3;
}

bool IsCode(const TextCase& c)
{
    return c.index != SFC_TEXT_NOTE && c.code != SFC_NOTE;
}

} // namespace

TEST_F(DocTest, SetTextsAreHeldAsTheyReadBack)
{
    const std::string chart = Chart({"@S1:0,0=1;", "@T2:1,0=2;", "@N3:0,1=3;"});
    const std::string file = (std::filesystem::temp_directory_path() / "r8-roundtrip.sfc").string();
    for (const TextCase& c : kCases)
    {
        SCOPED_TRACE(c.what);
        Load(chart);
        ASSERT_TRUE(doc.SetElementText(c.code, NumberOf(c.code), c.index, c.set));
        EXPECT_EQ(doc.GetElementText(c.code, NumberOf(c.code), c.index), c.held);

        // The writer ends a code text's last line; nothing else changes.
        std::string reread = c.held;
        if (IsCode(c) && !reread.empty() && !reread.ends_with("\r\n"))
            reread += "\r\n";
        const std::string text = Text();
        CR8EditSFCDoc fresh;
        fresh.LoadFromText(text);
        EXPECT_EQ(fresh.GetElementText(c.code, NumberOf(c.code), c.index), reread);
        EXPECT_EQ(charttest::Save(fresh), text);
        // A saved chart holds no line end a file reader takes otherwise.
        ASSERT_TRUE(doc.SaveToFile(file));
        fresh.LoadFromFile(file);
        EXPECT_EQ(fresh.GetElementText(c.code, NumberOf(c.code), c.index), reread);
        EXPECT_EQ(charttest::Save(fresh), text);
    }
    std::remove(file.c_str());
}

// Texts a reader produced are held as they are: loading and pasting give
// what saving gives again.
TEST_F(DocTest, ReadTextsAreAlreadyInTheirSavedForm)
{
    const std::string text = Chart({"@S1:0,0=1;a\\nb", "@T2:1,0=2;"}) +
                             charttest::Lines({"#sfc=GS1(0,0)", "", " #sfc=end", "__BEGIN_P1", "",
                                               "x", "__END_ACTION", "#sfc=end", "#sfc=GT2(0,1)", "",
                                               "__BEGIN_P1", "#sfc=end"});
    Load(text);
    EXPECT_EQ(doc.GetElementText(SFC_STEP, 1, SFC_TEXT_MAIN), " #sfc=end\r\n");
    EXPECT_EQ(doc.GetElementText(SFC_STEP, 1, SFC_TEXT_P1), "x\r\n");
    EXPECT_EQ(doc.GetElementText(SFC_STEP, 1, SFC_TEXT_NOTE), "a\r\nb");
    EXPECT_EQ(doc.GetElementText(SFC_TRANS, 2, SFC_TEXT_MAIN), "\r\n__BEGIN_P1\r\n");
    for (int index : {SFC_TEXT_MAIN, SFC_TEXT_NOTE, SFC_TEXT_P1})
    {
        const std::string held = doc.GetElementText(SFC_STEP, 1, index);
        doc.SetElementText(SFC_STEP, 1, index, held);
        EXPECT_EQ(doc.GetElementText(SFC_STEP, 1, index), held);
    }
    const std::string saved = Text();
    doc.LoadFromText(saved);
    EXPECT_EQ(Text(), saved);
}
