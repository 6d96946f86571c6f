/*
 * Tests of the chart text that CR8EditSFCDocData reads and writes. They cover a worked example
 * byte for byte, round trips of every element kind and text field, and the reading of element,
 * header and code-block lines: case, missing fields, duplicates and cell limits. They also cover
 * the next key and number after loading, pasting with an offset, the extent scan, saving to a
 * file, and loading one chart over another, note boxes included.
 */
#include "ChartTestSupport.h"

#include "chart/R8EditSFCFile.h"
#include "chart/R8EditSFCItemNote.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

using charttest::Insert;
using charttest::Lines;
using charttest::Rebuild;
using charttest::Save;

namespace
{

// Element lines take the form @<kind><key>:<row>,<column>=<number>;<note>, while code-block
// headers name their cell as (column,row), so the transition at row 1 gets "#sfc=GT2(0,1)". The
// jump's number 1 is its target, the initial step.
const std::string workedExample = Lines({
    "#info=SFCCHART", "@I1:0,0=1;Init", "@T2:1,0=2;",       "@S3:2,0=3;",
    "@J4:3,0=1;",     "#endinfo",       "_step _init GS1;", "_next GT2;",
    "_trans GT2;",    "#sfc=GT2(0,1)",  "bStart",           "#sfc=end",
    "_next GS3;",     "_step GS3;",     "#sfc=GS3(0,2)",    "",
    "__BEGIN_P1",     "x := 1;",        "__END_ACTION",     "#sfc=end",
    "_next GS1;",
});

std::string TempPath(const char* name)
{
    return std::string(::testing::TempDir()) + name;
}

} // namespace

TEST(ChartText, WorkedExampleIsWrittenByteForByteAndReadBack)
{
    CR8EditSFCDocData doc;
    // With -1 as the number, the three numbered elements come out as 1, 2 and 3 in the text, and
    // keys 1 to 4 follow the order of insertion.
    Insert(doc, SFC_INIT_STEP, -1, 0, 0)->SetText(SFC_TEXT_NOTE, "Init");
    Insert(doc, SFC_TRANS, -1, 0, 1)->SetText(SFC_TEXT_MAIN, "bStart");
    Insert(doc, SFC_STEP, -1, 0, 2)->SetText(SFC_TEXT_P1, "x := 1;");
    Insert(doc, SFC_JUMP, 1, 0, 3);
    Rebuild(doc);
    EXPECT_EQ(Save(doc), workedExample);

    CR8EditSFCDocData loaded;
    loaded.LoadFromText(workedExample);
    EXPECT_EQ(Save(loaded), workedExample);
    ASSERT_EQ(loaded.GetItems().size(), 4u);
    EXPECT_EQ(loaded.GetWidth(), 1);
    EXPECT_EQ(loaded.GetHeight(), 4);
    const CR8EditSFCItem* init = loaded.ItemAt(0, 0);
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->GetType(), SFC_INIT_STEP);
    EXPECT_EQ(init->GetText(SFC_TEXT_NOTE), "Init");
    const CR8EditSFCItem* trans = loaded.FindByNumber(SFC_TRANS, 2);
    ASSERT_NE(trans, nullptr);
    EXPECT_EQ(trans->GetKey(), 2u);
    // Code texts read back with CR LF closing each line, so "bStart" becomes "bStart\r\n". The
    // step's empty main text, written as the blank line before __BEGIN_P1, reads back empty.
    EXPECT_EQ(trans->GetText(SFC_TEXT_MAIN), "bStart\r\n");
    const CR8EditSFCItem* step = loaded.FindByNumber(SFC_STEP, 3);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetText(SFC_TEXT_MAIN), "");
    EXPECT_EQ(step->GetText(SFC_TEXT_P1), "x := 1;\r\n");
    const CR8EditSFCItem* jump = loaded.ItemAt(0, 3);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->GetType(), SFC_JUMP);
    EXPECT_EQ(jump->GetNumber(), 1);
    // Keys 1 to 4 were used, so 5 comes next; numbers up to 3 give 4.
    EXPECT_EQ(loaded.GetNextKey(), 5u);
    EXPECT_EQ(loaded.GetNextNumber(), 4);
}

TEST(ChartText, WorkedExampleFromDisk)
{
    const std::string path = charttest::FixturePath("worked-example.sfc");
    // The fixture on disk must hold the very bytes of the worked example before it is loaded.
    ASSERT_EQ(charttest::ReadBytes(path), workedExample);
    CR8EditSFCDocData doc;
    ASSERT_TRUE(doc.LoadFromFile(path));
    EXPECT_EQ(Save(doc), workedExample);
}

TEST(ChartText, EveryKindAndTextFieldSurvivesARoundTrip)
{
    CR8EditSFCDocData doc;
    // Fourteen kinds and 0, an unknown kind. Element i goes to column i and row i % 3, so the step
    // is at (3,0), the macro step at (10,1) and the transition at (11,2).
    const int codes[] = {SFC_NOTE,
                         SFC_END_STEP,
                         SFC_BEGIN_STEP,
                         SFC_STEP,
                         SFC_CONVERGENCE,
                         SFC_DIVERGENCE,
                         SFC_NODE,
                         SFC_NODE_DOUBLE,
                         SFC_CONVERGENCE_RIGHT,
                         SFC_DIVERGENCE_RIGHT,
                         SFC_MACRO,
                         SFC_TRANS,
                         SFC_JUMP,
                         SFC_INIT_STEP,
                         0};
    int column = 0;
    for (int code : codes)
    {
        CR8EditSFCItem* item = Insert(doc, code, code == SFC_JUMP ? 4 : -1, column, column % 3);
        ++column;
        item->SetText(SFC_TEXT_MAIN, "IF a THEN\r\n\r\n  b := 1;\r\nEND_IF;\r\n");
        item->SetText(SFC_TEXT_P1, "p1 := TRUE;");
        item->SetText(SFC_TEXT_N, "n1;\r\n\r\nn2;\r\n");
        item->SetText(SFC_TEXT_P0, "p0 := FALSE;\r\n");
        // Last, since a note takes every index as its text.
        item->SetText(SFC_TEXT_NOTE, "two\r\nlines, lone\nLF, a literal \\n and \\\\n");
    }
    Rebuild(doc);
    const std::string first = Save(doc);

    CR8EditSFCDocData loaded;
    loaded.LoadFromText(first);
    EXPECT_EQ(Save(loaded), first);
    // Every element, the unknown kind too, is read back at its cell, with keys 1 to 15 in order.
    ASSERT_EQ(loaded.GetItems().size(), std::size(codes));
    for (std::size_t i = 0; i < std::size(codes); ++i)
    {
        const CR8EditSFCItem* item = loaded.ItemAt(static_cast<int>(i), static_cast<int>(i % 3));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType(), codes[i]);
        EXPECT_EQ(item->GetKey(), i + 1);
    }

    const CR8EditSFCItem* step = loaded.ItemAt(3, 0);
    // The note as it reads back: the lone LF became a blank, the written "\n" a line break, and
    // "\\n" a backslash followed by a line break.
    const std::string note = "two\r\nlines, lone LF, a literal \r\n and \\\r\n";
    EXPECT_EQ(step->GetText(SFC_TEXT_NOTE), note);
    EXPECT_EQ(step->GetText(SFC_TEXT_MAIN), "IF a THEN\r\n\r\n  b := 1;\r\nEND_IF;\r\n");
    // A text saved without a final line end gains CR LF on reading.
    EXPECT_EQ(step->GetText(SFC_TEXT_P1), "p1 := TRUE;\r\n");
    EXPECT_EQ(step->GetText(SFC_TEXT_N), "n1;\r\n\r\nn2;\r\n");
    EXPECT_EQ(step->GetText(SFC_TEXT_P0), "p0 := FALSE;\r\n");
    EXPECT_EQ(loaded.ItemAt(0, 0)->GetText(SFC_TEXT_NOTE), note);
    EXPECT_EQ(loaded.ItemAt(11, 2)->GetText(SFC_TEXT_MAIN),
              "IF a THEN\r\n\r\n  b := 1;\r\nEND_IF;\r\n");
    EXPECT_EQ(loaded.ItemAt(11, 2)->GetText(SFC_TEXT_NOTE), note);
    // The macro step's note travels in its element line; its code does not.
    EXPECT_EQ(loaded.ItemAt(10, 1)->GetText(SFC_TEXT_NOTE), note);
}

TEST(ChartText, EmptyChartAndEmptySelection)
{
    CR8EditSFCDocData doc;
    std::string text = "previous";
    // Nothing to write answers false and leaves the string empty, although a successful save
    // appends to it.
    EXPECT_FALSE(doc.SaveToString(nullptr, text));
    EXPECT_EQ(text, "");

    std::string written;
    CR8EditSFCFile file;
    file.OpenWriteString(written);
    // An empty range still writes the header and the closing line, and answers false.
    EXPECT_FALSE(doc.WriteChart({0, 0, 0, 0}, file));
    EXPECT_EQ(written, Lines({"#info=SFCCHART", "#endinfo"}));

    Insert(doc, SFC_STEP, -1, 2, 2);
    Rebuild(doc);
    // The only element lies at (2,2), outside the range from (0,0) to (1,1).
    const R8Rect elsewhere{0, 0, 1, 1};
    text = "previous";
    EXPECT_FALSE(doc.SaveToString(&elsewhere, text));
    EXPECT_EQ(text, "");

    // SaveToString appends.
    text = "before\r\n";
    EXPECT_TRUE(doc.SaveToString(nullptr, text));
    EXPECT_EQ(text.rfind("before\r\n#info=SFCCHART\r\n", 0), 0u);
}

TEST(ChartText, FragmentIsWrittenRelativeToItsRange)
{
    CR8EditSFCDocData doc;
    Insert(doc, SFC_STEP, -1, 0, 0);
    Insert(doc, SFC_STEP, 7, 3, 4)->SetText(SFC_TEXT_MAIN, "a;");
    Insert(doc, SFC_TRANS, 8, 3, 5)->SetText(SFC_TEXT_NOTE, "n");
    Rebuild(doc);
    // The range runs from column 2, row 4 to column 3, row 5, so the element at (0,0) lies
    // outside. The two inside are written less the range's corner: the step at (3,4) as row 0,
    // column 1 and "(1,0)", and the transition at (3,5) as row 1, column 1.
    const R8Rect range{2, 4, 3, 5};
    std::string text;
    ASSERT_TRUE(doc.SaveToString(&range, text));
    EXPECT_EQ(text, Lines({"#info=SFCCHART", "@S2:0,1=7;", "@T3:1,1=8;n", "#endinfo", "_step GS7;",
                           "#sfc=GS7(1,0)", "a;", "#sfc=end", "_next GT8;", "_trans GT8;"}));
}

TEST(ChartText, ElementLinesAsRead)
{
    struct Case
    {
        const char* line;
        int code;
        std::uint32_t key;
        int column, row, number;
        const char* written;
    };
    // Worked through: "@C9" reads as a convergence but is written with a lowercase c, and "@S-1"
    // wraps to key 4294967295. "@S7,1:2=3;" takes the column after the comma and the row after the
    // colon, an empty number reads 0, and a note keeps colons, commas, equals signs and semicolons
    // as text.
    const Case cases[] = {
        {"@Rc7:2,3=0;", SFC_CONVERGENCE_RIGHT, 7, 3, 2, 0, "@Rc7:2,3=0;"},
        {"@Rd8:0,1=0;", SFC_DIVERGENCE_RIGHT, 8, 1, 0, 0, "@Rd8:0,1=0;"},
        {"@C9:0,0=0;", SFC_CONVERGENCE, 9, 0, 0, 0, "@c9:0,0=0;"},
        {"@RS4:1,1=2;", SFC_STEP, 4, 1, 1, 2, "@S4:1,1=2;"}, // R only joins branches
        {"@s1:0,0=1;", 0, 1, 0, 0, 1, "@?1:0,0=1;"},         // letters are case-sensitive
        {"@X5:1,2=3;", 0, 5, 2, 1, 3, "@?5:1,2=3;"},
        {"@S", SFC_STEP, 1, 0, 0, 0, "@S1:0,0=0;"}, // missing fields read as 0, fresh key
        {"@", 0, 1, 0, 0, 0, "@?1:0,0=0;"},
        {"@T:4", SFC_TRANS, 1, 0, 4, 0, "@T1:4,0=0;"},
        {"@S-1:0,0=2;", SFC_STEP, 4294967295u, 0, 0, 2, "@S4294967295:0,0=2;"},
        // Nine digits are read as written, more the general way.
        {"@S123456789:5,6=999999999;", SFC_STEP, 123456789, 6, 5, 999999999,
         "@S123456789:5,6=999999999;"},
        {"@S1234567890:5,6=2147483647;", SFC_STEP, 1234567890, 6, 5, 2147483647,
         "@S1234567890:5,6=2147483647;"},
        {"@S7: 1, 2 =3;", SFC_STEP, 7, 2, 1, 3, "@S7:1,2=3;"}, // blanks before digits
        {"@S7,1:2=3;", SFC_STEP, 7, 1, 2, 3, "@S7:2,1=3;"},    // each field after its mark
        {"@S7:1,2=;", SFC_STEP, 7, 2, 1, 0, "@S7:1,2=0;"},
        {"@N3:0,1=0;a:b,c=d;e", SFC_NOTE, 3, 1, 0, 0, "@N3:0,1=0;a:b,c=d;e"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        CR8EditSFCDocData doc;
        doc.LoadFromText(Lines({"#info=SFCCHART", c.line, "#endinfo"}));
        ASSERT_EQ(doc.GetItems().size(), 1u);
        const CR8EditSFCItem* item = doc.ItemAt(c.column, c.row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetType(), c.code);
        EXPECT_EQ(item->GetKey(), c.key);
        EXPECT_EQ(item->GetNumber(), c.number);
        std::string text = Save(doc);
        // Only the element lines are compared, that is, the text up to "#endinfo".
        EXPECT_EQ(text.substr(0, text.find("#endinfo")), Lines({"#info=SFCCHART", c.written}));
    }
}

TEST(ChartText, DuplicateCellsAndKeys)
{
    CR8EditSFCDocData doc;
    // Two elements at cell (0,0) share key 5. "@S0" means no key, so the last two get fresh keys 6
    // and 7 after the highest key read, and 8 comes next.
    doc.LoadFromText(Lines({"#info=SFCCHART", "@S5:0,0=1;first", "@T5:0,0=2;second", "@S0:1,0=3;",
                            "@S0:2,0=4;", "#endinfo"}));
    // The later element owns the cell; the earlier is not kept (nor written
    // again), and its number names nothing.
    EXPECT_EQ(doc.GetItems().size(), 3u);
    EXPECT_EQ(doc.ItemAt(0, 0)->GetType(), SFC_TRANS);
    EXPECT_EQ(doc.FindByNumber(SFC_STEP, 1), nullptr);
    const std::string text = Save(doc);
    EXPECT_EQ(text.substr(0, text.find("#endinfo")),
              Lines({"#info=SFCCHART", "@T5:0,0=2;second", "@S6:1,0=3;", "@S7:2,0=4;"}));
    EXPECT_EQ(doc.GetNextKey(), 8u);

    // A number the hidden element claimed last goes back to the element
    // read before it with that number.
    doc.LoadFromText(Lines({"#info=SFCCHART", "@S1:1,0=7;", "@S2:0,0=7;", "@T3:0,0=7;", "#endinfo"}));
    ASSERT_EQ(doc.GetItems().size(), 2u);
    EXPECT_EQ(doc.FindByNumber(SFC_STEP, 7), doc.ItemAt(0, 1));
    EXPECT_EQ(doc.FindByNumber(SFC_TRANS, 7), doc.ItemAt(0, 0));
}

// Elements that claim one number (steps of every kind share a number
// space): after loading, the number finds the one read last, as if each had
// been added alone; other kinds keep their own space.
TEST(ChartText, DuplicateNumbersFindTheElementReadLast)
{
    CR8EditSFCDocData doc;
    doc.LoadFromText(Lines({"#info=SFCCHART", "@S1:0,0=7;", "@T2:1,0=7;", "@I3:2,0=7;",
                            "@M4:3,0=7;", "@T5:4,0=7;", "@S6:5,0=8;", "#endinfo"}));
    ASSERT_EQ(doc.GetItems().size(), 6u);
    // The initial step at (0,2) shares the number space of steps and was read last, so both kinds
    // find it. The macro step at (0,3), read after it, does not take number 7 from it, and
    // transitions keep their own.
    EXPECT_EQ(doc.FindByNumber(SFC_STEP, 7), doc.ItemAt(0, 2));
    EXPECT_EQ(doc.FindByNumber(SFC_INIT_STEP, 7), doc.ItemAt(0, 2));
    EXPECT_EQ(doc.FindByNumber(SFC_TRANS, 7), doc.ItemAt(0, 4));
    EXPECT_EQ(doc.FindByNumber(SFC_MACRO, 7), doc.ItemAt(0, 3));
    EXPECT_EQ(doc.FindByNumber(SFC_STEP, 8), doc.ItemAt(0, 5));
    EXPECT_EQ(doc.FindByNumber(SFC_STEP, 9), nullptr);
    // Loading again starts from nothing: numbers of the chart before are gone.
    doc.LoadFromText(Lines({"#info=SFCCHART", "@S1:0,0=9;", "#endinfo"}));
    EXPECT_EQ(doc.FindByNumber(SFC_STEP, 7), nullptr);
    EXPECT_EQ(doc.FindByNumber(SFC_STEP, 9), doc.ItemAt(0, 0));
}

TEST(ChartText, NextKeyAndNextNumberAfterLoading)
{
    CR8EditSFCDocData doc;
    const std::string text =
        Lines({"#info=SFCCHART", "@S3:0,0=4;", "@T9:1,0=12;", "@S5:2,0=2;", "#endinfo"});
    doc.LoadFromText(text);
    // The highest key read is 9 and the highest number 12, so 10 and 13 come next.
    EXPECT_EQ(doc.GetNextKey(), 10u);
    EXPECT_EQ(doc.GetNextNumber(), 13);

    // Keys never go back; numbers start again from the text.
    doc.SetNextKey(100);
    doc.LoadFromText(Lines({"#info=SFCCHART", "@S3:0,0=1;", "#endinfo"}));
    // The text's highest key, 3, does not lower the key from 100. The next number is rebuilt from
    // the text as 2, and an empty text gives 1.
    EXPECT_EQ(doc.GetNextKey(), 100u);
    EXPECT_EQ(doc.GetNextNumber(), 2);
    doc.LoadFromText("");
    EXPECT_EQ(doc.GetNextNumber(), 1);
    EXPECT_EQ(doc.GetNextKey(), 100u);

    // Handing out keys never gives 0, which the text reads as "no key".
    doc.SetNextKey(0xFFFFFFFFu);
    EXPECT_EQ(doc.TakeNextKey(), 0xFFFFFFFFu);
    // After 0xFFFFFFFF the count wraps past 0 to 1.
    EXPECT_EQ(doc.TakeNextKey(), 1u);
}

TEST(ChartText, HeaderLines)
{
    struct Case
    {
        const char* header;
        bool opens;
    };
    // The header must be the whole line, in any case. A blank before or after it, or a shorter
    // name, opens no block; "#info=WSGE1EDT" opens one too.
    const Case cases[] = {{"#info=SFCCHART", true},   {"#INFO=sfcchart", true},
                          {"#info=WSGE1EDT", true},   {"#info=SFCCHART ", false},
                          {" #info=SFCCHART", false}, {"#info=SFC", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.header);
        CR8EditSFCDocData doc;
        doc.LoadFromText(
            Lines({"junk", c.header, "skipped", "@S1:0,0=1;", "#ENDINFO", "@S2:1,0=2;"}));
        EXPECT_EQ(doc.GetItems().size(), c.opens ? 1u : 0u);
        EXPECT_EQ(doc.ItemAt(0, 1), nullptr);
    }
    // The block runs to the end of the text when #endinfo is missing.
    CR8EditSFCDocData doc;
    doc.LoadFromText("#info=SFCCHART\n@S1:0,0=1;\n@S2:1,0=2;");
    EXPECT_EQ(doc.GetItems().size(), 2u);
}

TEST(ChartText, DiskAndMemoryLineEnds)
{
    // A header and an element line each ended by a lone CR, a CR inside that element's note, then
    // LF endings.
    const std::string text = "#info=SFCCHART\r@S1:0,0=1;x\ry\n@S2:1,0=2;\n#endinfo\n";
    CR8EditSFCDocData memory;
    memory.LoadFromText(text);
    // In memory every CR ends a line: "y" is a line of its own.
    ASSERT_EQ(memory.GetItems().size(), 2u);
    EXPECT_EQ(memory.ItemAt(0, 0)->GetText(SFC_TEXT_NOTE), "x");

    const std::string path = TempPath("r8chart_cr.sfc");
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // From disk only LF ends a line, and a line is cut at its first CR: the
    // first element line is lost with the rest of the header's line.
    CR8EditSFCDocData disk;
    // Loading from a file clears the modified flag, unlike LoadFromText.
    disk.SetModified(true);
    EXPECT_TRUE(disk.LoadFromFile(path));
    EXPECT_FALSE(disk.IsModified());
    ASSERT_EQ(disk.GetItems().size(), 1u);
    EXPECT_EQ(disk.ItemAt(0, 0), nullptr);
    EXPECT_NE(disk.ItemAt(0, 1), nullptr);
    std::remove(path.c_str());

    CR8EditSFCDocData missing;
    missing.LoadFromText(Lines({"#info=SFCCHART", "@S1:0,0=1;", "#endinfo"}));
    // A failed load from a missing file still empties the chart that was there.
    EXPECT_FALSE(missing.LoadFromFile(TempPath("r8chart_missing.sfc")));
    EXPECT_TRUE(missing.GetItems().empty());
    EXPECT_EQ(missing.GetWidth(), 0);
}

TEST(ChartText, LoadFromTextLeavesTheModifiedFlag)
{
    CR8EditSFCDocData doc;
    doc.SetModified(true);
    doc.LoadFromText(workedExample);
    EXPECT_TRUE(doc.IsModified());
}

TEST(ChartText, CellsOutsideTheLimitsAreSkipped)
{
    struct Case
    {
        const char* line;
        bool loads;
        int width, height;
    };
    // Rows and columns from 0 to 9999 load. 10000, negatives and numbers too large for an int are
    // skipped, leaving only the second element.
    const Case cases[] = {
        {"@S1:9999,0=1;", true, 1, 10000},    {"@S1:0,9999=1;", true, 10000, 1},
        {"@S1:10000,0=1;", false, 0, 0},      {"@S1:0,10000=1;", false, 0, 0},
        {"@S1:-1,0=1;", false, 0, 0},         {"@S1:0,-3=1;", false, 0, 0},
        {"@S1:4294967295,0=1;", false, 0, 0}, {"@S1:0,99999999999999=1;", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        CR8EditSFCDocData doc;
        doc.LoadFromText(Lines({"#info=SFCCHART", c.line, "@S0:0,0=2;", "#endinfo"}));
        EXPECT_EQ(doc.GetItems().size(), c.loads ? 2u : 1u);
        // The element always read at (0,0) keeps the width and height at least 1.
        EXPECT_EQ(doc.GetWidth(), std::max(c.width, 1));
        EXPECT_EQ(doc.GetHeight(), std::max(c.height, 1));
        EXPECT_EQ(doc.GetChart().GetWidth(), doc.GetWidth());
        EXPECT_EQ(doc.GetChart().GetHeight(), doc.GetHeight());
        // A skipped line takes no key.
        EXPECT_EQ(doc.ItemAt(0, 0)->GetKey(), c.loads ? 2u : 1u);
    }

    // Elements placed beyond the limits by other means stay out of the matrix.
    CR8EditSFCDocData doc;
    // Placed in column 20000: the document's width counts it as 20001, but the chart matrix stops
    // at SFC_MAX_COLUMNS columns, and row 3 still makes the height 4.
    doc.AddItem(SFC_STEP, 1, 20000, 3, nullptr);
    doc.AddItem(SFC_STEP, 2, 2, 0, nullptr);
    Rebuild(doc);
    EXPECT_EQ(doc.GetWidth(), 20001);
    EXPECT_EQ(doc.GetChart().GetWidth(), SFC_MAX_COLUMNS);
    EXPECT_EQ(doc.GetChart().GetHeight(), 4);
    // The element inside the limits is still entered in the matrix at (2,0).
    EXPECT_EQ(doc.GetLink(2, 0), SFC_STEP);
}

TEST(ChartText, ReadElementLineForPasting)
{
    CR8EditSFCDocData doc;
    doc.LoadFromText(Lines({"#info=SFCCHART", "@S40:0,0=19;", "#endinfo"}));
    CR8EditSFCPasteMap map;
    const R8Point offset{2, 3};
    // Offset (2,3) moves "@S7:1,0", row 1 and column 0, to column 2 and row 4. The document
    // already holds key 40 and number 19, so the step takes 41 and 20, and the map records each
    // pasted element with the number its line carried, 3.
    CR8EditSFCItem* step = doc.ReadElementLine("@S7:1,0=3;a\\nb", false, &offset, &map);
    CR8EditSFCItem* jump = doc.ReadElementLine("@J8:2,0=3;", false, &offset, &map);
    ASSERT_NE(step, nullptr);
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(step->GetColumn(), 2);
    EXPECT_EQ(step->GetRow(), 4);
    EXPECT_EQ(step->GetNumber(), 20); // a fresh number
    EXPECT_EQ(step->GetKey(), 41u);   // a fresh key
    EXPECT_EQ(step->GetText(SFC_TEXT_NOTE), "a\r\nb");
    EXPECT_EQ(jump->GetNumber(), 3); // a jump keeps its target
    EXPECT_EQ(jump->GetKey(), 42u);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], std::make_pair(step, 3));
    EXPECT_EQ(map[1], std::make_pair(jump, 3));
    // Columns up to 2 and rows up to 5 (the jump's row 2 plus 3) give a width of 3 and a height of
    // 6.
    EXPECT_EQ(doc.GetWidth(), 3);
    EXPECT_EQ(doc.GetHeight(), 6);

    // The offset cannot carry a cell past the limits.
    const R8Point far{SFC_MAX_COLUMNS - 1, 0};
    // Column 1 plus SFC_MAX_COLUMNS - 1 lands one past the last column, so nothing is made and the
    // map does not grow.
    EXPECT_EQ(doc.ReadElementLine("@S9:0,1=1;", false, &far, &map), nullptr);
    EXPECT_EQ(map.size(), 2u);
}

TEST(ChartText, ScanExtent)
{
    // Only lines inside the block count, whatever the header's case; the cells of the lines before
    // and after it are ignored. The step's column 3 and the transition's column 9 set right to 9,
    // and "x:7", though no element, is read for its row 7.
    const std::string text = Lines({"@S1:50,60=1;", "#info=sfcchart", "@S1:2,3=1;", "x:7",
                                    "@T2:1,9=2;", "#endinfo", "@S3:30,40=3;"});
    const R8Rect extent = CR8EditSFCDocData::ScanExtent(text);
    EXPECT_EQ(extent.left, 0);
    EXPECT_EQ(extent.top, 0);
    EXPECT_EQ(extent.right, 9);
    EXPECT_EQ(extent.bottom, 7); // every line of the block counts

    // Without a header no line counts.
    const R8Rect none = CR8EditSFCDocData::ScanExtent("@S1:2,3=1;");
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(none.bottom, 0);

    const R8Rect huge =
        CR8EditSFCDocData::ScanExtent(Lines({"#info=SFCCHART", "@S1:2000000000,2000000000=1;"}));
    // Cells beyond the limits are held at the last column and row.
    EXPECT_EQ(huge.right, SFC_MAX_COLUMNS - 1);
    EXPECT_EQ(huge.bottom, SFC_MAX_ROWS - 1);
}

TEST(ChartText, SaveToFileReplacesTheFileOnlyWhenComplete)
{
    const std::string path = TempPath("r8chart_save.sfc");
    {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fputs("old chart", out);
        std::fclose(out);
    }
    CR8EditSFCDocData doc;
    doc.LoadFromText(workedExample);
    doc.SetModified(true);
    // Saving writes the chart, clears the modified flag and leaves no ".r8save" file behind.
    ASSERT_TRUE(doc.SaveToFile(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(charttest::ReadBytes(path), workedExample);
    EXPECT_FALSE(std::filesystem::exists(path + ".r8save"));

    // When the new file cannot be written, the old one stays as it was and the
    // chart stays modified.
    std::filesystem::create_directory(path + ".r8save");
    doc.SetModified(true);
    CR8EditSFCDocData other;
    other.LoadFromText(Lines({"#info=SFCCHART", "@S1:0,0=1;", "#endinfo"}));
    // A folder with the name of the ".r8save" file, made above, keeps the new file from being
    // written, so the save fails.
    EXPECT_FALSE(other.SaveToFile(path));
    EXPECT_EQ(charttest::ReadBytes(path), workedExample);
    std::filesystem::remove(path + ".r8save");

    // A path in a folder that does not exist fails too, and the chart stays modified.
    EXPECT_FALSE(doc.SaveToFile(TempPath("r8chart_no_dir/x.sfc")));
    EXPECT_TRUE(doc.IsModified());
    std::remove(path.c_str());
}

TEST(ChartText, CodeBlockHeadersNameTheirCell)
{
    CR8EditSFCDocData doc;
    doc.LoadFromText(Lines({
        "#sfc=GS1(0,0)", // before the chart block: no element there yet
        "early",
        "#sfc=end",
        "#info=SFCCHART",
        "@S1:0,0=1;",
        "@T2:1,0=2;",
        "#endinfo",
        "#sfc=GT2(0,5)", // no element at that cell: its lines pass on
        "#sfc=GS1(0,0)",
        "late",
        "#sfc=end",
        "#sfc=anything(0,1)", // the name is not looked at, the cell is
        "c",
        "#sfc=end",
    }));
    // Only "late" ends up in the step's main text; "early", read before any element existed, is
    // not kept.
    EXPECT_EQ(doc.ItemAt(0, 0)->GetText(SFC_TEXT_MAIN), "late\r\n");
    EXPECT_EQ(doc.ItemAt(0, 1)->GetText(SFC_TEXT_MAIN), "c\r\n");
}

namespace
{

// Marks every element with the run-time state no chart text carries.
void MarkEveryElement(CR8EditSFCDocData& doc)
{
    for (const auto& item : doc.GetItems())
    {
        item->SetLock(1);
        item->ToggleBookmark();
        item->SetOnlineState(2);
        item->SetActivity(3);
        item->SetLiveValue(true);
    }
}

void ExpectSameChart(const CR8EditSFCDocData& doc, const CR8EditSFCDocData& fresh)
{
    // (The next key is not compared: keys never start again in a document.)
    EXPECT_EQ(Save(doc), Save(fresh));
    // Ids, numbers, cells, run-time state, every text with its language, the element each number
    // finds, and every matrix link must match a document loaded once from the same text.
    EXPECT_EQ(doc.GetNextId(), fresh.GetNextId());
    EXPECT_EQ(doc.GetNextNumber(), fresh.GetNextNumber());
    ASSERT_EQ(doc.GetWidth(), fresh.GetWidth());
    ASSERT_EQ(doc.GetHeight(), fresh.GetHeight());
    ASSERT_EQ(doc.GetItems().size(), fresh.GetItems().size());
    for (std::size_t i = 0; i < doc.GetItems().size(); ++i)
    {
        SCOPED_TRACE(i);
        const CR8EditSFCItem& a = *doc.GetItems()[i];
        const CR8EditSFCItem& b = *fresh.GetItems()[i];
        EXPECT_EQ(a.GetType(), b.GetType());
        EXPECT_EQ(a.GetId(), b.GetId());
        EXPECT_EQ(a.GetKey(), b.GetKey());
        EXPECT_EQ(a.GetNumber(), b.GetNumber());
        EXPECT_EQ(a.GetColumn(), b.GetColumn());
        EXPECT_EQ(a.GetRow(), b.GetRow());
        EXPECT_EQ(a.IsLocked(), b.IsLocked());
        EXPECT_EQ(a.IsBookmark(), b.IsBookmark());
        EXPECT_EQ(a.GetOnlineState(), b.GetOnlineState());
        EXPECT_EQ(a.GetActivity(), b.GetActivity());
        EXPECT_EQ(a.GetLiveValue(), b.GetLiveValue());
        EXPECT_EQ(a.IsStep(), b.IsStep());
        EXPECT_EQ(a.IsTrans(), b.IsTrans());
        EXPECT_EQ(a.IsJump(), b.IsJump());
        EXPECT_EQ(a.IsNote(), b.IsNote());
        for (int index = SFC_TEXT_MAIN; index <= SFC_TEXT_P0; ++index)
        {
            EXPECT_EQ(a.GetText(index), b.GetText(index)) << "text " << index;
            EXPECT_EQ(a.GetLanguage(index), b.GetLanguage(index)) << "text " << index;
        }
        const CR8EditSFCItem* named = doc.FindByNumber(a.GetType(), a.GetNumber());
        const CR8EditSFCItem* freshNamed = fresh.FindByNumber(b.GetType(), b.GetNumber());
        // Either both numbers find an element or neither does; when both do, it must be the one
        // with the same id.
        ASSERT_EQ(named == nullptr, freshNamed == nullptr);
        if (named)
        {
            EXPECT_EQ(named->GetId(), freshNamed->GetId());
        }
    }
    for (int r = 0; r < doc.GetHeight(); ++r)
        for (int c = 0; c < doc.GetWidth(); ++c)
            ASSERT_EQ(doc.GetLink(c, r), fresh.GetLink(c, r)) << c << "," << r;
}

} // namespace

// A chart loaded over another one fills the elements and rows the other had
// rather than making new ones: nothing of theirs (texts, actions, locks,
// marks, online state) may show through, whatever the two charts hold.
TEST(ChartText, LoadingOverAChartReadsAsIntoANewDocument)
{
    // A note of 252 characters: 150 and 100 around a written \n.
    const std::string longNote = std::string(150, 'n') + "\\n" + std::string(100, 'm');
    const std::string texts[] = {
        Lines({"#info=SFCCHART", "@I1:0,0=1;Init", "@T2:1,0=2;go on", "@S3:2,0=3;" + longNote,
               "@M4:3,0=4;macro note", "@N5:0,2=0;a\\nb", "@O6:4,0=0;", "@J7:5,0=1;",
               "#endinfo", "#sfc=GT2(0,1)", "bStart", "#sfc=end", "#sfc=GS3(0,2)", "main;",
               "__BEGIN_P1", "x := 1;", "__END_ACTION", "__BEGIN_N", "y := 2;", "__END_ACTION",
               "#sfc=end"}),
        // Fewer elements and no texts at all.
        Lines({"#info=SFCCHART", "@S1:0,0=1;", "@T2:1,0=1;", "#endinfo"}),
        // Other kinds in the cells, lines out of reading order, a cell named
        // twice.
        Lines({"#info=SFCCHART", "@S7:1,0=5;", "@T9:0,0=7;", "@S8:0,1=6;step", "@N6:2,2=0;note",
               "@T10:2,2=8;", "#endinfo", "#sfc=GS6(1,0)", "only main", "#sfc=end"}),
        // More elements than any before.
        Lines({"#info=SFCCHART", "@S1:0,0=1;a", "@S2:0,1=2;b", "@S3:0,2=3;c", "@T4:1,0=1;",
               "@T5:1,1=2;", "@T6:1,2=3;", "@S7:2,0=4;", "@S8:2,1=5;", "@S9:2,2=6;", "@N10:3,0=0;x",
               "@N11:3,1=0;y", "#endinfo", "#sfc=GS1(0,0)", "__BEGIN_P0", "z := 0;",
               "__END_ACTION", "#sfc=end"}),
    };
    CR8EditSFCDocData doc;
    // Three passes over the four texts load each one over every other, the first over the last
    // too, and each text twice in a row, marking every element before each load.
    for (int pass = 0; pass < 3; ++pass)
    {
        for (std::size_t t = 0; t < std::size(texts); ++t)
        {
            SCOPED_TRACE(testing::Message() << "pass " << pass << ", text " << t);
            MarkEveryElement(doc);
            doc.LoadFromText(texts[t]);
            CR8EditSFCDocData fresh;
            fresh.LoadFromText(texts[t]);
            ExpectSameChart(doc, fresh);
            // Loading the same text once more keeps it so.
            MarkEveryElement(doc);
            doc.LoadFromText(texts[t]);
            ExpectSameChart(doc, fresh);
        }
    }
}

namespace
{

struct CountingBox : CR8NoteBox
{
    std::string shown;
    // Keeps the text last shown, so the test can see what each box was given.
    void SetNoteText(const std::string& text) override { shown = text; }
    void Reload() override {}
};

struct CountingParent : CR8NoteParent
{
    std::vector<CountingBox*> boxes;
    // Records every box it makes, in order of creation, while the box itself goes to the caller as
    // a unique_ptr.
    std::unique_ptr<CR8NoteBox> CreateNoteBox() override
    {
        auto box = std::make_unique<CountingBox>();
        boxes.push_back(box.get());
        return box;
    }
};

} // namespace

// A note's comment box belongs to the window: a chart loaded over another
// gives each note a box of its own, showing its text, as a new document does.
TEST(ChartText, NotesLoadedOverAChartGetNewBoxes)
{
    const std::string text =
        Lines({"#info=SFCCHART", "@N1:0,0=0;first  ", "@N2:1,0=0;second\\nline", "#endinfo"});
    CountingParent parent;
    CR8EditSFCDocData doc;
    doc.SetNoteParent(&parent);
    doc.LoadFromText(text);
    ASSERT_EQ(parent.boxes.size(), 2u);
    doc.LoadFromText(text);
    // The second load makes two more boxes rather than reusing the first two.
    ASSERT_EQ(parent.boxes.size(), 4u);
    const auto* first = static_cast<const CR8EditSFCItemNote*>(doc.ItemAt(0, 0));
    const auto* second = static_cast<const CR8EditSFCItemNote*>(doc.ItemAt(0, 1));
    EXPECT_EQ(first->GetNoteBox(), parent.boxes[2]);
    EXPECT_EQ(second->GetNoteBox(), parent.boxes[3]);
    // The box shows the note without its trailing blanks and with the written \n as CR LF, while
    // the note's own text, checked below, keeps the blanks.
    EXPECT_EQ(parent.boxes[2]->shown, "first");
    EXPECT_EQ(parent.boxes[3]->shown, "second\r\nline");

    // Without a parent, notes read over boxed ones have none.
    doc.SetNoteParent(nullptr);
    doc.LoadFromText(text);
    EXPECT_EQ(parent.boxes.size(), 4u);
    EXPECT_EQ(static_cast<const CR8EditSFCItemNote*>(doc.ItemAt(0, 0))->GetNoteBox(), nullptr);
    EXPECT_EQ(doc.ItemAt(0, 0)->GetText(SFC_TEXT_NOTE), "first  ");
}
