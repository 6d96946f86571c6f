#include "InterchangeTestSupport.h"

#include "interchange/R8SFCChartText.h"
#include "interchange/R8SFCLayout.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// The program section of the chart names every link of the graph, no two
// elements share a cell, and laying out the chart's own graph again gives
// the very same chart.
void ExpectFaithful(CR8SFCGraph graph)
{
    R8SFCReport report;
    std::string chart = SFCChartFromGraph(graph, report);
    EXPECT_TRUE(report.lines.empty()) << Joined(report.lines);
    EXPECT_EQ(SFCProgramSuccessors(chart), graph.ExpectedSuccessors()) << chart;

    CR8SFCLayout layout(graph, report);
    std::set<std::pair<int, int>> cells;
    std::set<int> nodes;
    for (const R8SFCCell& cell : layout.Run()) {
        EXPECT_TRUE(cells.insert({cell.column, cell.row}).second)
            << "two elements at " << cell.column << "," << cell.row;
        if (cell.node >= 0) {
            EXPECT_TRUE(nodes.insert(cell.node).second) << graph.NodeLabel(cell.node) << " placed twice";
        }
    }

    CR8SFCGraph again = SFCGraphFromChart(chart, graph.name);
    R8SFCReport againReport;
    EXPECT_EQ(SFCChartFromGraph(again, againReport), chart);
    EXPECT_TRUE(againReport.lines.empty()) << Joined(againReport.lines);
}

TEST(LayoutTest, ExamplesKeepEveryLinkWhenLaidOutAgain)
{
    for (const char* name : {"filling-mixing", "sorting-station", "cleaning-macro"}) {
        SCOPED_TRACE(name);
        std::string original = ReadTestFile(std::string(R8_EXAMPLES) + "/" + name + ".sfc");
        CR8SFCGraph graph = SFCGraphFromChart(original, name);
        ASSERT_FALSE(graph.nodes.empty());
        R8SFCReport report;
        std::string chart = SFCChartFromGraph(graph, report);
        EXPECT_TRUE(report.lines.empty()) << Joined(report.lines);
        EXPECT_EQ(SFCProgramSuccessors(chart), SFCProgramSuccessors(original)) << chart;
        ExpectFaithful(graph);
    }
}

TEST(LayoutTest, RandomChartsAreDrawnFaithfully)
{
    // Nested divergences of both kinds, macro steps, and links back to any
    // earlier step, also into the middle of simultaneous branches.
    for (unsigned seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE(seed);
        CRandomChart random(seed);
        ExpectFaithful(random.Make(1 + static_cast<int>(seed % 9)));
    }
}

TEST(LayoutTest, LargeChartsWithLoopsEnteredFromElsewhereAreDrawnFaithfully)
{
    // Charts of 300 to 450 elements whose loops run through transitions and
    // are entered at steps reached from elsewhere too: each lost a link when
    // such a loop was cut on a link into a transition.
    for (unsigned seed : {83u, 86u, 105u, 199u, 201u, 204u, 250u}) {
        SCOPED_TRACE(seed);
        CRandomChart random(seed);
        ExpectFaithful(random.Make(40));
    }
}

TEST(LayoutTest, BranchesMeetingWhereALoopWasPlacedAlreadyJumpThere)
{
    // A chart of about 700 elements in which a loop through several
    // branches places the step where a divergence's branches meet before
    // they reach it: the step was drawn a second time below them.
    CRandomChart random(88);
    ExpectFaithful(random.Make(80));
}

TEST(LayoutTest, LargeRandomChartsNeverLoseALinkSilently)
{
    // Where a large chart still cannot be drawn whole, every element whose
    // successors differ from the source's is named in the report.
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        CRandomChart random(seed);
        CR8SFCGraph graph = random.Make(60);
        R8SFCReport report;
        std::string chart = SFCChartFromGraph(graph, report);
        auto actual = SFCProgramSuccessors(chart);
        std::string all = Joined(report.lines);
        for (const auto& [name, next] : graph.ExpectedSuccessors()) {
            if (actual[name] != next) {
                EXPECT_NE(all.find(": " + name + ": is followed by"), std::string::npos) << name;
            }
        }
    }
}

// A builder for small hand-made graphs.
struct CGraphSketch
{
    CR8SFCGraph graph;
    int Step(bool initial = false)
    {
        int s = graph.AddNode(R8SFCNodeKind::Step, "");
        graph.nodes[s].initial = initial;
        return s;
    }
    int Trans(std::vector<int> from, std::vector<int> to)
    {
        int t = graph.AddNode(R8SFCNodeKind::Transition, "");
        graph.nodes[t].condition = "c" + std::to_string(t);
        for (int f : from)
            graph.nodes[f].next.push_back(t);
        graph.nodes[t].next = std::move(to);
        return t;
    }
};

TEST(LayoutTest, StepsInsideSimultaneousBranchesReachedFromElsewhereKeepTheirLinks)
{
    // Step 4 lies in the first of two simultaneous branches and is also
    // reached from an alternative branch beside them; step 6 starts a
    // simultaneous branch and is reached again from a later loop. Each
    // shape once lost the link into the branches' double line.
    {
        CGraphSketch g;
        g.graph.name = "Beside";
        int s1 = g.Step(true), s2 = g.Step(), s3 = g.Step(), s4 = g.Step(), s5 = g.Step(),
            s6 = g.Step(), s7 = g.Step();
        g.Trans({s1}, {s2});
        g.Trans({s1}, {s7});
        g.Trans({s2}, {s3, s5});
        g.Trans({s3}, {s4});
        g.Trans({s4, s5}, {s6});
        g.Trans({s7}, {s4});
        g.Trans({s6}, {s1});
        ExpectFaithful(g.graph);
    }
    {
        CGraphSketch g;
        g.graph.name = "LoopIn";
        int s1 = g.Step(true), s2 = g.Step(), s3 = g.Step(), s4 = g.Step(), s5 = g.Step();
        g.Trans({s1}, {s2, s3});
        g.Trans({s3}, {s4});
        g.Trans({s2, s4}, {s5});
        g.Trans({s5}, {s1});
        g.Trans({s5}, {s2}); // back into the first branch
        ExpectFaithful(g.graph);
    }
}

TEST(LayoutTest, ShapesThatCannotBeNestedStillKeepTheirLinks)
{
    // Two alternative branches that cross into each other's meeting steps,
    // a step reached from three places, and a chart without an initial step.
    CGraphSketch g;
    g.graph.name = "Crossing";
    int a = g.Step(true), b = g.Step(), c = g.Step(), d = g.Step(), e = g.Step();
    for (auto [from, to] : {std::pair{a, b}, {a, c}, {b, d}, {b, e}, {c, d}, {c, e}, {d, a}, {e, d}})
        g.Trans({from}, {to});
    R8SFCReport report;
    std::string chart = SFCChartFromGraph(g.graph, report);
    EXPECT_TRUE(report.lines.empty()) << Joined(report.lines);
    EXPECT_EQ(SFCProgramSuccessors(chart), g.graph.ExpectedSuccessors());

    CR8SFCGraph headless = g.graph;
    headless.nodes[a].initial = false;
    R8SFCReport headlessReport;
    chart = SFCChartFromGraph(headless, headlessReport);
    EXPECT_EQ(SFCProgramSuccessors(chart), headless.ExpectedSuccessors());
}

TEST(LayoutTest, BranchSkippingIntoTheMeetingTransitionIsDrawn)
{
    // Step 1 goes on by transition 1 to step 2, or straight to transition 2,
    // which also waits for step 2: an empty branch into a double line.
    CGraphSketch g;
    g.graph.name = "Odd";
    int s1 = g.Step(true), s2 = g.Step();
    g.Trans({s1}, {s2});
    g.Trans({s1, s2}, {s1});
    R8SFCReport report;
    std::string chart = SFCChartFromGraph(g.graph, report);
    EXPECT_TRUE(report.lines.empty()) << Joined(report.lines);
    EXPECT_EQ(SFCProgramSuccessors(chart), g.graph.ExpectedSuccessors()) << chart;
}

TEST(LayoutTest, ALinkNoGridCanDrawIsReported)
{
    // Transition 2 waits for step 2, which comes only after transition 2:
    // step 1 cannot reach it through a line, and a jump only reaches steps.
    CGraphSketch g;
    g.graph.name = "Knot";
    int s1 = g.Step(true), s2 = g.Step();
    g.Trans({s2}, {s1});
    g.Trans({s1, s2}, {s2});
    R8SFCReport report;
    SFCChartFromGraph(g.graph, report);
    ASSERT_FALSE(report.lines.empty());
    EXPECT_NE(Joined(report.lines).find("Knot: GS2: the link to GT2 cannot be drawn"), std::string::npos)
        << Joined(report.lines);
}

TEST(LayoutTest, DeepNestingAndLongChainsDoNotExhaustTheStack)
{
    CR8SFCGraph graph;
    graph.name = "Deep";
    int prev = graph.AddNode(R8SFCNodeKind::Step, "");
    graph.nodes[prev].initial = true;
    // 2,000 divergences, each inside the first branch of the one before.
    for (int i = 0; i < 2000; ++i) {
        int t1 = graph.AddNode(R8SFCNodeKind::Transition, "");
        int t2 = graph.AddNode(R8SFCNodeKind::Transition, "");
        graph.nodes[prev].next = {t1, t2};
        graph.nodes[t2].next = {0};
        int s = graph.AddNode(R8SFCNodeKind::Step, "");
        graph.nodes[t1].next = {s};
        prev = s;
    }
    R8SFCReport report;
    std::string chart = SFCChartFromGraph(graph, report);
    EXPECT_FALSE(chart.empty());
}

} // namespace
