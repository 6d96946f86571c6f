/*
 * Checks the structure of a chart graph and appends one report line per finding. RunEdges turns
 * the stored links into the order in which the chart runs, Reach walks those edges from a set of
 * start nodes, and Run combines three walks: forward from the initial steps, and backward from the
 * initial steps and from the dead ends. A separate pass over the stored links reports steps linked
 * to steps and transitions linked to transitions.
 */
#include "interchange/R8SFCCheck.h"

namespace
{

// The nodes that follow a node when the chart runs: a macro step starts its
// body, the end of a body goes on where the macro step goes.
std::vector<std::vector<int>> RunEdges(const CR8SFCGraph& graph)
{
    std::size_t count = graph.nodes.size();
    std::vector<std::vector<int>> edges(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        // A macro step with a body only enters its body; its own successors are taken over by the
        // body's end steps.
        if (node.kind == R8SFCNodeKind::Macro && node.bodyEntry >= 0)
        {
            edges[i].push_back(node.bodyEntry);
            continue;
        }
        // Example: body end GS7 of macro step GM5, whose next is GT9, gets an edge to GT9.
        const std::vector<int>& next =
            graph.IsBodyEnd(int(i)) ? graph.nodes[node.owner].next : node.next;
        // Out-of-range targets are dropped here so Reach can index without checks.
        for (int n : next)
            if (n >= 0 && n < int(count))
                edges[i].push_back(n);
    }
    return edges;
}

// Returns, for each node, whether it is a start node or reachable from one; start indices must be
// in range.
std::vector<bool> Reach(const std::vector<std::vector<int>>& edges, std::vector<int> work)
{
    std::vector<bool> seen(edges.size(), false);
    for (int n : work)
        seen[n] = true;
    while (!work.empty())
    {
        int n = work.back();
        work.pop_back();
        for (int m : edges[n])
            if (!seen[m])
            {
                seen[m] = true;
                work.push_back(m);
            }
    }
    return seen;
}

} // namespace

int CR8SFCCheck::Run(const CR8SFCGraph& graph, R8SFCReport& report)
{
    // Counted from here so the result covers only findings added by this run.
    std::size_t before = report.lines.size();
    std::size_t count = graph.nodes.size();
    auto edges = RunEdges(graph);
    // Walking reverse edges from a set finds every node that can reach that set.
    std::vector<std::vector<int>> reverse(count);
    for (std::size_t i = 0; i < count; ++i)
        for (int n : edges[i])
            reverse[n].push_back(int(i));

    std::vector<int> initial;
    std::vector<int> deadEnds;
    for (std::size_t i = 0; i < count; ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        if (node.kind == R8SFCNodeKind::Step && node.initial)
            initial.push_back(int(i));
        // A dead end is a node with no run edges, so a macro step with a body is never one.
        if (edges[i].empty())
            deadEnds.push_back(int(i));
    }
    if (initial.empty() && count > 0)
        report.Add(graph.name, "", "the chart has no initial step");

    std::vector<bool> reached = Reach(edges, initial);
    std::vector<bool> leadsHome = Reach(reverse, initial);
    std::vector<bool> leadsToEnd = Reach(reverse, deadEnds);
    for (std::size_t i = 0; i < count; ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        std::string label = graph.NodeLabel(int(i));
        bool trans = node.kind == R8SFCNodeKind::Transition;
        std::string what = (trans                               ? "transition "
                            : node.kind == R8SFCNodeKind::Macro ? "macro step "
                                                                : "step ") +
                           label;
        // Without initial steps, reachability and the no-way-back test are skipped, since every
        // node would fail them; only the missing initial step is reported.
        if (!initial.empty() && !reached[i])
            report.Add(graph.name, label, what + " is never reached from an initial step");
        if (trans && SFCTrim(node.condition).empty())
            report.Add(graph.name, label, what + " has no condition");
        // A node that reaches neither an initial step nor a dead end can only circle in a loop,
        // which the else branch reports for steps.
        if (edges[i].empty())
            report.Add(graph.name, label,
                       what + (trans ? " is a dead end: no step follows it"
                                     : " is a dead end: no transition follows it"));
        else if (!trans && !initial.empty() && !leadsHome[i] && !leadsToEnd[i])
            report.Add(graph.name, label,
                       what + " has no way back: it loops without reaching an initial step");
    }
    // Steps and transitions must alternate.
    for (std::size_t i = 0; i < count; ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        bool trans = node.kind == R8SFCNodeKind::Transition;
        // This pass uses the stored links, not the run edges, so a macro step's own successors are
        // checked too; macro steps count as steps.
        for (int n : node.next)
        {
            if (n < 0 || n >= int(count) ||
                (graph.nodes[n].kind == R8SFCNodeKind::Transition) != trans)
                continue;
            std::string from = graph.NodeLabel(int(i));
            std::string to = graph.NodeLabel(n);
            report.Add(graph.name, from,
                       trans ? "transition " + from + " leads straight to transition " + to +
                                   ": a step must stand between them"
                             : (node.kind == R8SFCNodeKind::Macro ? "macro step " : "step ") +
                                   from + " leads straight to " +
                                   (graph.nodes[n].kind == R8SFCNodeKind::Macro ? "macro step "
                                                                                : "step ") +
                                   to + ": a transition must stand between them");
        }
    }
    return static_cast<int>(report.lines.size() - before);
}
