// Shared helpers of the interchange tests: files, and a generator of random
// well-formed charts (sequences, nested alternative and simultaneous
// branches, loops back, macro steps with bodies).
#pragma once

#include "interchange/R8SFCChartText.h"
#include "interchange/R8SFCGraph.h"

#include <algorithm>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

inline std::string ReadTestFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything a chart says, one sorted line per thing: each step with its
// kind, note and every code block, each transition with its condition and
// note, each element's successors, each free note. Two charts that say the
// same have equal summaries whatever their layout.
inline std::vector<std::string> ChartSummary(const std::string& chartText)
{
    CR8SFCGraph graph = SFCGraphFromChart(chartText, "Chart");
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        std::string line = graph.NodeLabel(int(i)) + (node.initial ? " initial" : "") + " note=[" +
                           node.note + "]";
        if (node.kind == R8SFCNodeKind::Transition)
            line += " condition=[" + node.condition + "]";
        for (const R8SFCAction& action : node.actions)
            line += " " + action.qualifier + "/" + action.duration + "/" + action.name + "=[" +
                    action.body + "]";
        lines.push_back(line);
    }
    for (const auto& [name, next] : graph.ExpectedSuccessors())
    {
        std::string line = name + " ->";
        for (const std::string& n : next)
            line += " " + n;
        lines.push_back(line);
    }
    for (const std::string& comment : graph.comments)
        lines.push_back("note [" + comment + "]");
    std::sort(lines.begin(), lines.end());
    return lines;
}

class CRandomChart
{
public:
    explicit CRandomChart(unsigned seed) : m_random(seed) {}

    CR8SFCGraph Make(int segments)
    {
        m_graph = CR8SFCGraph();
        m_graph.name = "Random";
        int init = Step(-1);
        m_graph.nodes[init].initial = true;
        m_steps.assign(1, init);
        int cur = init;
        for (int i = 0; i < segments; ++i)
            cur = Segment(cur, 0, -1);
        int back = Trans(-1);
        Link(cur, back);
        Link(back, init);
        return m_graph;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    int Step(int owner)
    {
        int s = m_graph.AddNode(R8SFCNodeKind::Step, "");
        m_graph.nodes[s].owner = owner;
        if (Pick(3) == 0)
            m_graph.nodes[s].actions.push_back(
                {"N", "", "", "Out" + std::to_string(s) + " := TRUE;"});
        if (owner < 0)
            m_steps.push_back(s);
        return s;
    }
    int Trans(int owner)
    {
        int t = m_graph.AddNode(R8SFCNodeKind::Transition, "");
        m_graph.nodes[t].owner = owner;
        m_graph.nodes[t].condition = "c" + std::to_string(t);
        return t;
    }
    void Link(int a, int b) { m_graph.nodes[a].next.push_back(b); }

    // From step `from` on to the step where this segment ends.
    int Segment(int from, int depth, int owner)
    {
        int choice = depth > 2 ? 0 : Pick(owner < 0 ? 6 : 4);
        if (choice == 0 || choice == 1)
        {
            int t = Trans(owner);
            Link(from, t);
            int s = Step(owner);
            Link(t, s);
            return s;
        }
        if (choice == 2)
        { // alternative branches meeting on a step
            int meet = -1;
            int branches = 2 + Pick(2);
            std::vector<int> ends;
            for (int i = 0; i < branches; ++i)
            {
                int t = Trans(owner);
                Link(from, t);
                if (Pick(3) == 0)
                {
                    ends.push_back(t);
                    continue;
                }
                int s = Step(owner);
                Link(t, s);
                int end = Segment(s, depth + 1, owner);
                int u = Trans(owner);
                Link(end, u);
                ends.push_back(u);
            }
            meet = Step(owner);
            for (int e : ends)
                Link(e, meet);
            return meet;
        }
        if (choice == 3)
        { // simultaneous branches meeting on a transition
            int t = Trans(owner);
            Link(from, t);
            int u = Trans(owner);
            int branches = 2 + Pick(2);
            for (int i = 0; i < branches; ++i)
            {
                int s = Step(owner);
                Link(t, s);
                int end = Pick(2) ? Segment(s, depth + 1, owner) : s;
                Link(end, u);
            }
            int meet = Step(owner);
            Link(u, meet);
            return meet;
        }
        if (choice == 4)
        { // a loop back to an earlier step beside the way on
            int back = Trans(owner);
            Link(from, back);
            Link(back, m_steps[Pick(int(m_steps.size()))]);
            int t = Trans(owner);
            Link(from, t);
            int s = Step(owner);
            Link(t, s);
            return s;
        }
        // A macro step with a body of its own.
        int t = Trans(owner);
        Link(from, t);
        int macro = m_graph.AddNode(R8SFCNodeKind::Macro, "");
        Link(t, macro);
        int begin = Step(macro);
        m_graph.nodes[macro].bodyEntry = begin;
        int end = Segment(begin, depth + 1, macro);
        int u = Trans(macro);
        Link(end, u);
        int last = Step(macro);
        Link(u, last);
        return macro;
    }

    std::mt19937 m_random;
    CR8SFCGraph m_graph;
    std::vector<int> m_steps;
};
