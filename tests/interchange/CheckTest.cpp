/*
 * Runs the chart checker on charts read from IEC text or built from chart text, and compares the
 * report lines it writes. Check reads the text and numbers the graph. It then drops the reader's
 * own lines, so only the checker's findings are compared. Each finding starts with the object name
 * and, for an element, that element's name. One test feeds findings back through the message-line
 * parser to recover an element's kind and name and the object.
 */
#include "InterchangeTestSupport.h"

#include "interchange/R8IECText.h"
#include "interchange/R8SFCChartText.h"
#include "interchange/R8SFCCheck.h"
#include "support/Q2RTLOutParser.h"

#include <gtest/gtest.h>

namespace
{

// The report is cleared after reading, so the returned lines are the checker's alone. A failed
// read is flagged, but the check still runs on whatever graph resulted.
std::vector<std::string> Check(const char* text)
{
    CR8SFCGraph graph;
    R8SFCReport report;
    EXPECT_TRUE(CR8IECText::Read(text, "Line", graph, report));
    graph.AssignNumbers();
    report.lines.clear();
    CR8SFCCheck::Run(graph, report);
    return report.lines;
}

TEST(CheckTest, FindingsNameTheElement)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> findings;
    };
    // The first case is a closed loop with no findings. Without INITIAL_STEP, the one finding is
    // about the whole chart and has no element part. In the third case GS2 has no successor, and
    // GS3 and its transition GT2 cannot be reached; ":= ;" leaves GT1 without a condition. In the
    // last case GS2 and GS3 loop on each other without reaching GS1.
    const Case cases[] = {
        {"INITIAL_STEP GS1: END_STEP\nSTEP GS2: END_STEP\n"
         "TRANSITION GT1 FROM GS1 TO GS2 := a; END_TRANSITION\n"
         "TRANSITION GT2 FROM GS2 TO GS1 := b; END_TRANSITION\n",
         {}},
        {"STEP GS1: END_STEP\nSTEP GS2: END_STEP\n"
         "TRANSITION GT1 FROM GS1 TO GS2 := a; END_TRANSITION\n"
         "TRANSITION GT2 FROM GS2 TO GS1 := b; END_TRANSITION\n",
         {"Line: the chart has no initial step"}},
        {"INITIAL_STEP GS1: END_STEP\nSTEP GS2: END_STEP\nSTEP GS3: END_STEP\n"
         "TRANSITION GT1 FROM GS1 TO GS2 := ; END_TRANSITION\n"
         "TRANSITION GT2 FROM GS3 TO GS1 := b; END_TRANSITION\n",
         {"Line: GS2: step GS2 is a dead end: no transition follows it",
          "Line: GS3: step GS3 is never reached from an initial step",
          "Line: GT1: transition GT1 has no condition",
          "Line: GT2: transition GT2 is never reached from an initial step"}},
        {"INITIAL_STEP GS1: END_STEP\nSTEP GS2: END_STEP\nSTEP GS3: END_STEP\n"
         "TRANSITION GT1 FROM GS1 TO GS2 := a; END_TRANSITION\n"
         "TRANSITION GT2 FROM GS2 TO GS3 := b; END_TRANSITION\n"
         "TRANSITION GT3 FROM GS3 TO GS2 := c; END_TRANSITION\n",
         {"Line: GS2: step GS2 has no way back: it loops without reaching an initial step",
          "Line: GS3: step GS3 has no way back: it loops without reaching an initial step"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Check(c.text), c.findings);
    }
}

// The graph goes from the chart text straight to the checker, without a numbering call; the
// element names in the findings come from the chart.
TEST(CheckTest, StepsAndTransitionsMustAlternate)
{
    // Drawn in the editor: a step right below the initial step, and two
    // transitions one below the other; the jump closes the loop.
    std::string chart =
        "#info=SFCCHART\r\n@I1:0,0=1;\r\n@S2:1,0=2;\r\n@T3:2,0=1;\r\n@T4:3,0=2;\r\n"
        "@J5:4,0=1;\r\n#endinfo\r\n_step _init GS1;\r\n#sfc=GT1(0,2)\r\na\r\n#sfc=end\r\n"
        "#sfc=GT2(0,3)\r\nb\r\n#sfc=end\r\n";
    R8SFCReport report;
    CR8SFCCheck::Run(SFCGraphFromChart(chart, "Drawn"), report);
    EXPECT_EQ(
        report.lines,
        (std::vector<std::string>{
            "Drawn: GS1: step GS1 leads straight to step GS2: a transition must stand between them",
            "Drawn: GT1: transition GT1 leads straight to transition GT2: a step must stand "
            "between them"}));
}

TEST(CheckTest, FindingsParseAsMessageLinesOfTheirElement)
{
    // GS2 is a dead end and GT1 has an empty condition, so two findings are expected.
    auto lines = Check("INITIAL_STEP GS1: END_STEP\nSTEP GS2: END_STEP\n"
                       "TRANSITION GT1 FROM GS1 TO GS2 := ; END_TRANSITION\n");
    ASSERT_EQ(lines.size(), 2u);
    r8::CQ2RTLOutParser parser;
    std::string element;
    // ParseLine returns 1 for a line it recognises as a message line of an element.
    ASSERT_EQ(parser.ParseLine(lines[0].c_str()), 1);
    EXPECT_EQ(parser.GetElementPart(&element), 9); // a step
    EXPECT_EQ(element, "GS2");
    ASSERT_EQ(parser.ParseLine(lines[1].c_str()), 1);
    EXPECT_EQ(parser.GetElementPart(&element), 8); // a transition
    EXPECT_EQ(element, "GT1");
    std::string object;
    // The object part is the name handed to CR8IECText::Read in Check.
    EXPECT_EQ(parser.GetObjectPart(&object), 1);
    EXPECT_EQ(object, "Line");
}

// The example must give no findings: Run is expected to return 0, and any report line is turned
// into a failure of its own, so an unexpected finding is printed in full.
TEST(CheckTest, MacroBodiesRunIntoTheirMacroStepsSuccessors)
{
    std::string chart = ReadTestFile(std::string(R8_EXAMPLES) + "/cleaning-macro.sfc");
    CR8SFCGraph graph = SFCGraphFromChart(chart, "cleaning-macro");
    R8SFCReport report;
    EXPECT_EQ(CR8SFCCheck::Run(graph, report), 0);
    for (const std::string& line : report.lines)
        ADD_FAILURE() << line;
}

} // namespace
