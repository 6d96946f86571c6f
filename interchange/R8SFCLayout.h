// Places a chart graph onto our grid: sequences run downwards, the branches
// of a divergence stand side by side in their order, a convergence lies
// below the longest branch, edges back (and any edge to a step placed
// elsewhere) become jumps, macro bodies stand to the right beside their
// macro step, free notes in a column of their own. Each block owns its
// columns, so no two elements share a cell and no line crosses another.
#pragma once

#include "interchange/R8SFCGraph.h"

#include <vector>

struct R8SFCCell
{
    int code = 0;
    int column = 0;
    int row = 0;
    int node = -1;  // graph node, -1 for nodes, branches, jumps and notes
    int number = 0; // a jump's target
    int comment = -1; // index into the graph's comments for a note
};

class CR8SFCLayout
{
public:
    CR8SFCLayout(const CR8SFCGraph& graph, R8SFCReport& report);
    // The graph's numbers must be assigned.
    std::vector<R8SFCCell> Run();

private:
    // One placement with the links in m_forced drawn as jumps; findings go
    // to m_findings, and the number of links it could not draw is returned.
    int Attempt();
    struct Chain
    {
        int width = 1;
        int bottom = 0;    // first free row below
        int endColumn = 0; // column where an open chain goes on
        bool open = false; // reached the stop node
        int target = -1;   // the node an open chain goes on to
        int weight = 0;    // how many of the target's incoming links it carries
    };

    Chain Place(int start, int stop, int column, int row);
    void Put(int code, int column, int row, int node, int number = 0);
    bool Jumpable(int node) const;
    bool IsBack(int from, int to) const;
    bool InScope(int node) const;
    void Analyse(const std::vector<int>& roots);
    void CutLoop(const std::vector<std::pair<int, std::size_t>>& stack, const std::vector<int>& preds, int u,
                 int v);
    std::vector<int> Roots(int entry) const;
    int CodeOf(int node) const;
    void Unplaced(int from, int to);
    bool SharedWithinDivergence(int node, int from);

    const CR8SFCGraph& m_graph;
    R8SFCReport& m_report;
    R8SFCReport m_findings; // of the current attempt
    int m_lost = 0;         // links the current attempt could not draw
    int m_lostToDepth = 0;  // of them, those lost to the nesting limit
    std::vector<std::vector<int>> m_forced; // per node: links into steps drawn as jumps
    std::vector<R8SFCCell> m_cells;
    std::vector<bool> m_placed;
    std::vector<int> m_ipdom; // -1: the virtual exit
    std::vector<int> m_pdomDepth;
    std::vector<int> m_color;
    std::vector<int> m_forwardPreds;
    std::vector<std::vector<int>> m_preds; // forward links into each node of the scope
    std::vector<int> m_divergences;        // the divergences whose branches are being placed
    std::vector<unsigned> m_seen;          // walk stamps for SharedWithinDivergence
    unsigned m_stamp = 0;
    long m_walkLeft = 0;
    std::vector<std::vector<int>> m_back; // per node: successors reached by a back edge
    std::vector<int> m_macros; // macro nodes in placement order
    std::vector<int> m_macroRow;
    int m_scope = -1; // owner of the nodes being placed
    int m_width = 0;
    int m_depth = 0;
};
