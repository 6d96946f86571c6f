/*
 * Carries SFC programs between chart text and IEC structured text through CR8IECText::Write and
 * Read, and checks what the reader reports. Reread reads text under the object name "Chart" and
 * expects success. Tests lay graphs out with SFCChartFromGraph, then compare charts by program
 * successors, code blocks, ChartSummary or exact text. The report lines are where reading and
 * layout tell of anything translated, kept, left out or malformed, and many tests require them to
 * be empty.
 */
#include "InterchangeTestSupport.h"

#include "interchange/R8IECText.h"
#include "interchange/R8SFCChartText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// The caller's report is passed through, so it holds every line the reader wrote; the graph is
// returned even when reading failed.
CR8SFCGraph Reread(const std::string& text, R8SFCReport& report)
{
    CR8SFCGraph graph;
    EXPECT_TRUE(CR8IECText::Read(text, "Chart", graph, report));
    return graph;
}

TEST(IECTextTest, ExamplesGoOutAndComeBackAsTheSameProgram)
{
    for (const char* name : {"filling-mixing", "sorting-station", "cleaning-macro"})
    {
        SCOPED_TRACE(name);
        std::string original = ReadTestFile(std::string(R8_EXAMPLES) + "/" + name + ".sfc");
        CR8SFCGraph graph = SFCGraphFromChart(original, name);
        // Each example makes a full round: chart to graph, graph to text, text back to a graph,
        // then a laid-out chart. Neither the reading nor the layout may add a report line.
        std::string text = CR8IECText::Write(graph);
        R8SFCReport report;
        CR8SFCGraph back = Reread(text, report);
        EXPECT_TRUE(report.lines.empty());
        std::string chart = SFCChartFromGraph(back, report);
        EXPECT_TRUE(report.lines.empty());
        EXPECT_EQ(SFCProgramSuccessors(chart), SFCProgramSuccessors(original));
        // Every code block of the program section comes back unchanged.
        auto program = [](const std::string& chartText)
        {
            std::vector<std::string> blocks;
            // Only the text from #endinfo on holds code blocks; the layout section before it is
            // left out.
            std::size_t at = chartText.find("#endinfo");
            std::string rest = chartText.substr(at);
            // Code blocks name their cell; compare the code, not the place.
            std::size_t pos = 0;
            // Searching for "#sfc=G" skips the "#sfc=end" closers, and pos moves to each block's
            // end so the next search starts after it.
            while ((pos = rest.find("#sfc=G", pos)) != std::string::npos)
            {
                std::size_t end = rest.find("#sfc=end", pos);
                std::size_t paren = rest.find('(', pos);
                std::size_t eol = rest.find('\n', pos);
                // The key is the header up to the '(' of its cell, plus the text from the header's
                // line end to "#sfc=end". "#sfc=GT1(0,2)\r\na\r\n" gives "#sfc=GT1" followed by
                // "\na\r\n", so a block that moved to another cell still compares equal.
                blocks.push_back(rest.substr(pos, paren - pos) + rest.substr(eol, end - eol));
                pos = end;
            }
            // Sorting makes the order of blocks in the file irrelevant.
            std::sort(blocks.begin(), blocks.end());
            return blocks;
        };
        EXPECT_EQ(program(chart), program(original));
        // And the text itself is stable through a second round.
        EXPECT_EQ(CR8IECText::Write(SFCGraphFromChart(chart, name)),
                  CR8IECText::Write(SFCGraphFromChart(SFCChartFromGraph(back, report), name)));
    }
}

TEST(IECTextTest, LaidOutChartsComeBackIdentical)
{
    // Sixty fixed seeds make the random charts the same on every run.
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE(seed);
        CRandomChart random(seed);
        // seed % 6 gives 2 to 7 segments: seed 5 makes 7, and seed 6 makes 2.
        CR8SFCGraph graph = random.Make(2 + static_cast<int>(seed % 6));
        R8SFCReport report;
        // Laying out a generated graph must not report anything.
        std::string chart = SFCChartFromGraph(graph, report);
        EXPECT_TRUE(report.lines.empty()) << chart;
        // Macro steps are written as their bodies' steps, so compare charts
        // without them by program; those without macro steps exactly.
        bool hasMacro = chart.find("\n@M") != std::string::npos;
        // The chart goes through a graph to text and back to a graph. The same report collects the
        // reread and the second layout, and both are checked together below.
        CR8SFCGraph back = Reread(CR8IECText::Write(SFCGraphFromChart(chart, "Random")), report);
        std::string again = SFCChartFromGraph(back, report);
        EXPECT_TRUE(report.lines.empty());
        if (hasMacro)
            EXPECT_EQ(SFCProgramSuccessors(again), SFCProgramSuccessors(chart));
        else
            EXPECT_EQ(again, chart);
    }
}

TEST(IECTextTest, EveryQualifierIsKeptWithItsTime)
{
    // Pump, Pump_Off and Delay have no ACTION body, while Valve, Count and Horn do; the two
    // untimed ones with bodies, Valve and Count, give no report line.
    const char* text =
        "(* Fill the tank *)\n"
        "INITIAL_STEP Fill:\n"
        "    Valve(N);\n"
        "    Count(P1);\n"
        "    Horn(L, T#5s);\n"
        "    Pump(S);\n"
        "    Pump_Off(R);\n"
        "    Delay(SD, T#2s);\n"
        "END_STEP\n"
        "STEP Done:\nEND_STEP\n"
        "TRANSITION FROM Fill TO Done := Level > 90.0;\nEND_TRANSITION\n"
        "TRANSITION T_back (PRIORITY := 1) FROM Done TO Fill :=\n  TRUE;\nEND_TRANSITION\n"
        "ACTION Valve:\n  V1 := TRUE;\nEND_ACTION\n"
        "ACTION Count: n := n + 1;\nEND_ACTION\n"
        "ACTION Horn:\nH := TRUE;\nEND_ACTION\n";
    R8SFCReport report;
    CR8SFCGraph graph = Reread(text, report);
    // Pump, Pump_Off and Delay have no body in the text: they are Boolean
    // variables. S and R become ST, SD and the timed Horn stay marked; each
    // is a report line.
    ASSERT_EQ(report.lines.size(), 4u);
    // The report lines follow the order of the associations in the step: Horn, Pump, Pump_Off,
    // Delay.
    EXPECT_NE(report.lines[0].find("action Horn with qualifier L T#5s is kept in the main action"),
              std::string::npos);
    EXPECT_NE(report.lines[1].find("Boolean action Pump with qualifier S is translated: set in P1"),
              std::string::npos);
    EXPECT_NE(
        report.lines[2].find("Boolean action Pump_Off with qualifier R is translated: reset in P1"),
        std::string::npos);
    EXPECT_NE(report.lines[3].find("Boolean action Delay with qualifier SD T#2s is kept"),
              std::string::npos);
    // A separate report keeps the layout's lines apart from the four counted above; it is not
    // checked.
    R8SFCReport chartReport;
    std::string chart = SFCChartFromGraph(graph, chartReport);
    // The timed L association survives inside the chart's code as a marked block with its
    // qualifier, time and body.
    EXPECT_NE(chart.find("(*@ACTION L T#5s Horn\r\nH := TRUE;\r\n@END_ACTION*)"), std::string::npos)
        << chart;
    // The other tool's name first, then the comment before the step.
    EXPECT_NE(chart.find("@I1:0,0=1;Fill\\nFill the tank"), std::string::npos) << chart;
    // Valve's body goes into the N block with its indentation kept.
    EXPECT_NE(chart.find("__BEGIN_N\r\n  V1 := TRUE;\r\n__END_ACTION"), std::string::npos);
    std::string out = CR8IECText::Write(SFCGraphFromChart(chart, "Chart"));
    // Count's body comes first in the P1 block, then the S association as Pump := TRUE and the R
    // association as Pump_Off := FALSE.
    EXPECT_NE(
        chart.find(
            "__BEGIN_P1\r\n n := n + 1;\r\nPump := TRUE;\r\nPump_Off := FALSE;\r\n__END_ACTION"),
        std::string::npos)
        << chart;
    // Writing back restores the timed Horn and delayed Delay associations as the text had them.
    // The step's N and P1 blocks come out as actions named after GS1, and the unnamed transition
    // becomes GT1 with its condition on the next line.
    for (const char* assoc : {"Horn(L, T#5s);", "Delay(SD, T#2s);", "GS1_N(N);", "GS1_P1(P1);",
                              "TRANSITION GT1 FROM GS1 TO GS2 :=\nLevel > 90.0;"})
        EXPECT_NE(out.find(assoc), std::string::npos) << assoc << "\n" << out;
}

TEST(IECTextTest, ATextWithConfigurationAndSeveralPOUsGivesAChartPerSequence)
{
    std::string text =
        ReadTestFile(std::string(R8_INTERCHANGE_FIXTURES) + "/iec/cell-with-configuration.st");
    std::vector<CR8SFCGraph> graphs;
    R8SFCReport report;
    // ReadAll yields one graph per sequence found, in the order of the text.
    ASSERT_TRUE(CR8IECText::ReadAll(text, "cell", graphs, report));
    ASSERT_EQ(graphs.size(), 2u);
    EXPECT_EQ(graphs[0].name, "Filling");
    EXPECT_EQ(graphs[1].name, "Mixer");
    // Parts outside any POU are reported under the object "cell" with their line, while a POU's
    // own lines use its name, Filling or Plain. The priority line shows GT2 (PRIORITY 1) tried
    // before GT1 (PRIORITY 2), which the chart keeps as "_next GT2, GT1".
    EXPECT_EQ(
        report.lines,
        (std::vector<std::string>{
            "cell: (3): TYPE Mode ... END_TYPE is not part of a chart and is left out",
            "cell: (5): FUNCTION Clamp ... END_FUNCTION is not part of a chart and is left out",
            "Filling: GS1: the transitions are tried in the order of their priorities, left to "
            "right: GT2 "
            "(PRIORITY 1), GT1 (PRIORITY 2)",
            "Filling: GS2: Boolean action Valve with qualifier N is translated: TRUE in N while "
            "the step is "
            "active, FALSE in P0",
            "Filling: 1 variable declaration block(s) of the POU are not kept: a chart holds no "
            "declarations",
            "Plain: (68): POU Plain has no SFC body and is left out",
            "cell: (71): CONFIGURATION Cell ... END_CONFIGURATION is not part of a chart and is "
            "left out"}));
    // Both sequences share one layout report, which must stay empty.
    R8SFCReport layout;
    std::string filling = SFCChartFromGraph(graphs[0], layout);
    std::string mixer = SFCChartFromGraph(graphs[1], layout);
    EXPECT_TRUE(layout.lines.empty());
    // Names in any case meet; flags and times of the text's step names are ours.
    for (const char* piece :
         {"_step _init GS1;\r\n_next GT2, GT1;\r\n", "\r\nStart AND NOT GS1.X\r\n",
          "\r\nGS2.T > T#5s\r\n", "\r\nGS3.X AND GS3.t >= t#1s\r\n",
          "__BEGIN_P1\r\n    V1 := TRUE; (* open it *)\r\n__END_ACTION",
          "#sfc=GS3(0,3)\r\n\r\n__BEGIN_N\r\n    n := n + 1;\r\n__END_ACTION",
          ";RunOut\\nFill the tank (* slowly *)\r\n", ";Filling is the first sequence.\r\n"})
        EXPECT_NE(filling.find(piece), std::string::npos) << piece << "\n" << filling;
    // Mixer has its own GS2, so each sequence is numbered from GS1 on its own.
    EXPECT_NE(mixer.find("\r\nGS2.T > T#2s\r\n"), std::string::npos) << mixer;
}

TEST(IECTextTest, TextToChartToTextToChartKeepsEverything)
{
    // Notes on every element and free ones, comments inside notes and code,
    // an empty condition, priorities, every block of a step.
    const char* text =
        "(* first (* inner * ) note *)\n"
        "INITIAL_STEP GS1:\n    GS1_P1(P1);\n    GS1_N(N);\n    GS1_P0(P0);\nEND_STEP\n"
        "(* second *)\nSTEP GS2:\nEND_STEP\n"
        "(* third *)\nSTEP GS3:\n    Horn(L, T#2s);\nEND_STEP\n"
        "(* to two *)\nTRANSITION GT1 FROM GS1 TO GS2 := a (* x *) AND b; END_TRANSITION\n"
        "(* to three *)\nTRANSITION GT2 FROM GS1 TO GS3 := c; END_TRANSITION\n"
        "TRANSITION GT3 FROM GS2 TO GS1 := ; END_TRANSITION\n"
        "(* back *)\nTRANSITION GT4 FROM GS3 TO GS1 := GS3.T > T#1s; END_TRANSITION\n"
        "ACTION GS1_P1: x := 1; (* set *)\nEND_ACTION\n"
        "ACTION GS1_N: y := y + 1;\nEND_ACTION\n"
        "ACTION GS1_P0: x := 0;\nEND_ACTION\n"
        "ACTION Horn: h := TRUE; (* (* *) *)\nEND_ACTION\n"
        "(*@NOTE one *)\n(*@NOTE two\nlines *)\n";
    // Text becomes a graph, then a chart, then a graph again, and is written out as text.
    R8SFCReport report;
    CR8SFCGraph graph = Reread(text, report);
    std::string chart = SFCChartFromGraph(graph, report);
    std::string written = CR8IECText::Write(SFCGraphFromChart(chart, "Chart"));
    // Nothing another tool cannot read back.
    EXPECT_EQ(written.find(":=\n;"), std::string::npos) << written;
    // GT3's empty condition is written as FALSE with a marker comment.
    EXPECT_NE(written.find("TRANSITION GT3 FROM GS2 TO GS1 :=\nFALSE (*@NO_CONDITION*);"),
              std::string::npos)
        << written;
    // In the written note, the inner "(*" is split into "( *", so no comment opener appears inside
    // it. The summary below still reads the note as "first (* inner *) note".
    EXPECT_NE(written.find("(* first ( * inner * ) note *)"), std::string::npos) << written;
    // GS1 has two transitions, and GT1, the first of them, is written with PRIORITY := 1.
    EXPECT_NE(written.find("TRANSITION GT1 (PRIORITY := 1) FROM GS1 TO GS2"), std::string::npos)
        << written;
    R8SFCReport again;
    // Reading the written text back and laying it out must give the same summary as the first
    // chart.
    CR8SFCGraph back = Reread(written, again);
    std::string chart2 = SFCChartFromGraph(back, again);
    EXPECT_EQ(ChartSummary(chart2), ChartSummary(chart));
    std::vector<std::string> summary = ChartSummary(chart);
    // rfind(piece, 0) == 0 tests whether a summary line starts with the piece. The free (*@NOTE
    // ...*) comments become "note [...]" lines, and GT3's marked FALSE reads back as an empty
    // condition.
    for (const char* piece :
         {"note [one]", "note [two\nlines]", "GS1 initial note=[first (* inner *) note]",
          "GS2 note=[second]", "GT3 note=[] condition=[]", "GT4 note=[back]"})
        EXPECT_TRUE(std::any_of(summary.begin(), summary.end(),
                                [&](const std::string& line) { return line.rfind(piece, 0) == 0; }))
            << piece << "\n"
            << [&]
        {
            // Joins the summary into the failure message; gtest evaluates streamed messages only
            // when the expectation fails.
            std::string all;
            for (const std::string& line : summary)
                all += line + "\n";
            return all;
        }();
    // The second reading reports the same lines as the first.
    EXPECT_EQ(again.lines, report.lines);
}

TEST(IECTextTest, AnUnfinishedChartGoesOutAndComesBack)
{
    // Transitions without a step before or after them, and no conditions yet.
    std::string chart =
        "#info=SFCCHART\r\n@I1:0,0=1;\r\n@T2:1,0=1;\r\n@T3:0,2=2;\r\n@S4:1,2=2;\r\n#endinfo\r\n";
    // GT1 has a step before it but none after it, and GT2 the reverse; neither has a condition.
    std::string text = CR8IECText::Write(SFCGraphFromChart(chart, "Open"));
    EXPECT_NE(text.find("TRANSITION GT1 FROM GS1 :=\nFALSE (*@NO_CONDITION*);"), std::string::npos)
        << text;
    EXPECT_NE(text.find("TRANSITION GT2 TO GS2 :="), std::string::npos) << text;
    R8SFCReport report;
    CR8SFCGraph back = Reread(text, report);
    EXPECT_EQ(report.lines, (std::vector<std::string>{
                                "Chart: (7): a transition without FROM is kept without that link",
                                "Chart: (11): a transition without TO is kept without that link"}));
    R8SFCReport layout;
    // Each transition is kept with only the link it had, so the summary matches the original
    // chart.
    EXPECT_EQ(ChartSummary(SFCChartFromGraph(back, layout)), ChartSummary(chart));
}

TEST(IECTextTest, SimultaneousListsBecomeDoubleLines)
{
    const char* text = "INITIAL_STEP S1: END_STEP\nSTEP S2: END_STEP\nSTEP S3: END_STEP\n"
                       "TRANSITION FROM S1 TO (S2, S3) := go; END_TRANSITION\n"
                       "TRANSITION FROM (S2, S3) TO S1 := done; END_TRANSITION\n";
    R8SFCReport report;
    CR8SFCGraph graph = Reread(text, report);
    std::string chart = SFCChartFromGraph(graph, report);
    EXPECT_TRUE(report.lines.empty());
    // Each "\n@A" layout line is one double line, and the list from the first transition and the
    // list into the second give one each.
    std::size_t doubleLines = 0;
    // ++at moves past each match, so the next search does not find the same line again.
    for (std::size_t at = 0; (at = chart.find("\n@A", at)) != std::string::npos; ++at)
        ++doubleLines;
    EXPECT_EQ(doubleLines, 2u) << chart;
    // S1, S2 and S3 are renumbered as GS1, GS2 and GS3, and the simultaneous list keeps both
    // successors on one _next line.
    EXPECT_NE(chart.find("_next GS2, GS3;"), std::string::npos) << chart;
}

TEST(IECTextTest, MalformedTextsNameTheLine)
{
    struct Case
    {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"STEP S1:\n  A(N)\nEND_STEP\n", "(3)"},
        {"STEP : END_STEP", "(1)"},
        {"STEP S1: END_STEP\nTRANSITION FROM S1 S2 := x; END_TRANSITION", "(2)"},
        {"STEP S1: END_STEP\nTRANSITION T1 TO := x; END_TRANSITION", "expected a step name"},
        {"STEP S1: END_STEP\nTRANSITION T1 S1 := x; END_TRANSITION", "expected FROM"},
        {"STEP S1: END_STEP\nTRANSITION FROM S1 TO S1 := x;\n", "missing END_TRANSITION"},
        {"ACTION A:\n x := 1;\n", "missing END_ACTION"},
        {"STEP S1:\n", "(2)"},
        {"TRANSITION FROM (S1, TO S2 := x; END_TRANSITION", "(1)"},
        {"@@@", "(1)"},
        {"(* never closed", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        CR8SFCGraph graph;
        R8SFCReport report;
        bool ok = CR8IECText::Read(c.text, "Bad", graph, report);
        // An empty expectation means reading must succeed, and the remaining checks are skipped.
        if (*c.line == 0)
        {
            EXPECT_TRUE(ok);
            continue;
        }
        EXPECT_FALSE(ok);
        // A failed read gives exactly one report line, and that line starts with the object name.
        ASSERT_EQ(report.lines.size(), 1u);
        EXPECT_NE(report.lines[0].find(c.line), std::string::npos) << report.lines[0];
        EXPECT_EQ(report.lines[0].rfind("Bad: ", 0), 0u);
    }
}

} // namespace
