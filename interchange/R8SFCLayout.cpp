#include "interchange/R8SFCLayout.h"

#include "chart/R8EditSFCChart.h"
#include "chart/R8EditSFCItem.h"

#include <algorithm>

namespace {

// Divergences nested deeper than this end their branches in jumps, so a
// hostile file cannot exhaust the stack.
constexpr int kMaxDepth = 200;

// How far SharedWithinDivergence walks back, at one node and in one
// attempt (a multiple of the chart's size, so that an attempt stays linear),
// before it gives up and lets the branches meet at the node.
constexpr int kMaxWalk = 20000;
constexpr long kWalkPerNode = 20;
constexpr long kMaxWalkPerAttempt = 2000000;

// Node visits all further layout attempts of one chart may take together.
constexpr std::size_t kMaxLayoutWork = 4000000;
constexpr std::size_t kMaxAttempts = 256;

} // namespace

CR8SFCLayout::CR8SFCLayout(const CR8SFCGraph& graph, R8SFCReport& report)
    : m_graph(graph), m_report(report)
{
}

bool CR8SFCLayout::InScope(int node) const
{
    return node >= 0 && node < static_cast<int>(m_graph.nodes.size()) &&
           m_graph.nodes[node].owner == m_scope;
}

bool CR8SFCLayout::IsBack(int from, int to) const
{
    const std::vector<int>& back = m_back[from];
    return std::find(back.begin(), back.end(), to) != back.end();
}

bool CR8SFCLayout::Jumpable(int node) const
{
    const R8SFCNode& target = m_graph.nodes[node];
    return target.kind == R8SFCNodeKind::Step ||
           (target.kind == R8SFCNodeKind::Macro && target.bodyEntry >= 0);
}

int CR8SFCLayout::CodeOf(int index) const
{
    const R8SFCNode& node = m_graph.nodes[index];
    switch (node.kind) {
    case R8SFCNodeKind::Transition:
        return SFC_TRANS;
    case R8SFCNodeKind::Macro:
        return node.bodyEntry >= 0 ? SFC_MACRO : SFC_STEP;
    case R8SFCNodeKind::Step:
        break;
    }
    if (node.owner >= 0 && m_graph.nodes[node.owner].bodyEntry == index)
        return SFC_BEGIN_STEP;
    if (m_graph.IsBodyEnd(index))
        return SFC_END_STEP;
    return node.initial ? SFC_INIT_STEP : SFC_STEP;
}

void CR8SFCLayout::Put(int code, int column, int row, int node, int number)
{
    R8SFCCell cell;
    cell.code = code;
    cell.column = column;
    cell.row = row;
    cell.node = node;
    cell.number = node >= 0 ? m_graph.nodes[node].number : number;
    m_cells.push_back(cell);
    m_width = std::max(m_width, column + 1);
}

void CR8SFCLayout::Unplaced(int from, int to)
{
    ++m_lost;
    m_findings.Add(m_graph.name, m_graph.NodeLabel(from),
                 "the link to " + m_graph.NodeLabel(to) +
                     " cannot be drawn on the grid and is left out");
}

// Depth-first walks of the current scope from its roots mark the edges that
// go back to a node still on the walk (loops); the nodes finish in an order
// that runs against the remaining edges, in which the post-dominators (where
// the branches of a divergence meet again) follow from the successors'.
void CR8SFCLayout::Analyse(const std::vector<int>& roots)
{
    // A transition is entered only once all its steps were, so that a loop
    // is always cut on a link into a step (drawable as a jump), never on a
    // link into a transition that several branches wait for.
    std::vector<int> scope;
    for (int i = 0; i < static_cast<int>(m_graph.nodes.size()); ++i)
        if (InScope(i))
            scope.push_back(i);
    std::vector<int> preds(m_graph.nodes.size(), 0);
    std::vector<int> arrived(m_graph.nodes.size(), 0);
    for (int u : scope)
        for (int v : m_graph.nodes[u].next)
            if (InScope(v) && !IsBack(u, v))
                ++preds[v];
    std::vector<int> pending;
    std::vector<std::pair<int, std::size_t>> stack;
    std::vector<int> discovered; // in the order the walk entered them
    auto enter = [&](int v) {
        m_color[v] = 1;
        discovered.push_back(v);
        stack.push_back({v, 0});
    };
    std::size_t nextRoot = 0;
    std::size_t nextPending = 0;
    for (;;) {
        if (stack.empty()) {
            while (nextPending < pending.size() && m_color[pending[nextPending]] != 0)
                ++nextPending;
            if (nextPending < pending.size()) {
                enter(pending[nextPending]);
            } else {
                while (nextRoot < roots.size() && m_color[roots[nextRoot]] != 0)
                    ++nextRoot;
                if (nextRoot == roots.size())
                    break;
                enter(roots[nextRoot]);
            }
        }
        auto& [u, i] = stack.back();
        const std::vector<int>& next = m_graph.nodes[u].next;
        if (i < next.size()) {
            int v = next[i++];
            if (!InScope(v) || IsBack(u, v))
                continue;
            if (m_color[v] == 1) {
                m_back[u].push_back(v);
            } else if (m_color[v] == 0) {
                bool waits = m_graph.nodes[v].kind == R8SFCNodeKind::Transition && ++arrived[v] < preds[v];
                if (waits)
                    pending.push_back(v);
                else
                    enter(v);
            }
        } else {
            m_color[u] = 2;
            stack.pop_back();
        }
    }
    // An order against the links that remain. A loop through a transition
    // entered late can survive the walk above; a depth-first walk over what
    // it leaves cuts those loops too, a few rounds over, since a cut made
    // where a loop is entered can leave another loop behind it.
    std::vector<int> order;
    for (int round = 0; round < 4; ++round) {
        std::vector<int> indegree(m_graph.nodes.size(), 0);
        for (int u : scope)
            for (int v : m_graph.nodes[u].next)
                if (InScope(v) && !IsBack(u, v))
                    ++indegree[v];
        order.clear();
        for (int u : scope)
            if (indegree[u] == 0)
                order.push_back(u);
        for (std::size_t k = 0; k < order.size(); ++k)
            for (int v : m_graph.nodes[order[k]].next)
                if (InScope(v) && !IsBack(order[k], v) && --indegree[v] == 0)
                    order.push_back(v);
        if (order.size() == scope.size())
            break;
        std::vector<char> state(m_graph.nodes.size(), 0);
        for (int u : order)
            state[u] = 2;
        // From the node of each loop the first walk entered first: that
        // cuts the loop on its way back into it, as the walk would have.
        for (int root : discovered) {
            if (state[root] != 0)
                continue;
            state[root] = 1;
            stack.assign(1, {root, 0});
            while (!stack.empty()) {
                auto& [u, i] = stack.back();
                const std::vector<int>& next = m_graph.nodes[u].next;
                if (i < next.size()) {
                    int v = next[i++];
                    if (!InScope(v) || IsBack(u, v))
                        continue;
                    if (state[v] == 1)
                        CutLoop(stack, preds, u, v);
                    else if (state[v] == 0) {
                        state[v] = 1;
                        stack.push_back({v, 0});
                    }
                } else {
                    state[u] = 2;
                    stack.pop_back();
                }
            }
        }
    }
    std::reverse(order.begin(), order.end());
    auto depthOf = [&](int node) { return node < 0 ? 0 : m_pdomDepth[node]; };
    for (int u : order) {
        int dom = -2;
        for (int s : m_graph.nodes[u].next) {
            if (!InScope(s) || IsBack(u, s))
                continue;
            ++m_forwardPreds[s];
            m_preds[s].push_back(u);
            if (dom == -2) {
                dom = s;
                continue;
            }
            int a = dom;
            int b = s;
            while (a != b) {
                int da = depthOf(a);
                int db = depthOf(b);
                if (da >= db)
                    a = a < 0 ? a : m_ipdom[a];
                if (db >= da)
                    b = b < 0 ? b : m_ipdom[b];
            }
            dom = a;
        }
        m_ipdom[u] = dom == -2 ? -1 : dom;
        m_pdomDepth[u] = depthOf(m_ipdom[u]) + 1;
    }
}

// Whether a link into `node` other than the one from `from` comes from
// within the divergence whose branch is being placed: only then do the
// branches meet at the node. A step reached from elsewhere as well stays in
// its branch, and the other ways to it end in jumps.
bool CR8SFCLayout::SharedWithinDivergence(int node, int from)
{
    if (m_divergences.empty())
        return true;
    const int divergence = m_divergences.back();
    ++m_stamp;
    std::vector<int> walk;
    for (int p : m_preds[node])
        if (p != from && m_seen[p] != m_stamp) {
            m_seen[p] = m_stamp;
            walk.push_back(p);
        }
    for (std::size_t k = 0; k < walk.size(); ++k) {
        if (walk[k] == divergence || k >= static_cast<std::size_t>(kMaxWalk) || --m_walkLeft < 0)
            return true;
        for (int p : m_preds[walk[k]])
            if (m_seen[p] != m_stamp) {
                m_seen[p] = m_stamp;
                walk.push_back(p);
            }
    }
    return false;
}

// The walk found a loop: from v along the walk's stack to u, and back by
// the link u -> v. A link into a transition cannot be drawn as a jump, so
// such a loop is cut instead where it is entered: on the link into the
// deepest step along it that is also reached from elsewhere, or failing
// that into the deepest step at all.
void CR8SFCLayout::CutLoop(const std::vector<std::pair<int, std::size_t>>& stack,
                           const std::vector<int>& preds, int u, int v)
{
    if (!Jumpable(v)) {
        std::size_t any = 0;
        for (std::size_t k = stack.size(); k-- > 1 && stack[k].first != v;) {
            int y = stack[k].first;
            if (!Jumpable(y))
                continue;
            if (preds[y] > 1) {
                any = k;
                break;
            }
            if (any == 0)
                any = k;
        }
        if (any > 0) {
            m_back[stack[any - 1].first].push_back(stack[any].first);
            return;
        }
    }
    m_back[u].push_back(v);
}

// The scope's entry first, then nodes nothing leads to, then the rest: each
// becomes the head of a chain of its own when no earlier chain reached it.
std::vector<int> CR8SFCLayout::Roots(int entry) const
{
    std::vector<int> roots;
    if (entry >= 0)
        roots.push_back(entry);
    std::vector<bool> hasPred(m_graph.nodes.size(), false);
    for (const R8SFCNode& node : m_graph.nodes)
        for (int n : node.next)
            if (n >= 0 && n < static_cast<int>(hasPred.size()))
                hasPred[n] = true;
    for (int pass = 0; pass < 4; ++pass)
        for (int i = 0; i < static_cast<int>(m_graph.nodes.size()); ++i) {
            if (!InScope(i))
                continue;
            const R8SFCNode& node = m_graph.nodes[i];
            bool take = pass == 0   ? node.kind == R8SFCNodeKind::Step && node.initial
                        : pass == 1 ? !hasPred[i]
                        : pass == 2 ? node.kind != R8SFCNodeKind::Transition
                                    : true;
            if (take)
                roots.push_back(i);
        }
    return roots;
}

int CR8SFCLayout::Attempt()
{
    std::size_t count = m_graph.nodes.size();
    m_findings.lines.clear();
    m_lost = 0;
    m_lostToDepth = 0;
    m_walkLeft = std::min(kMaxWalkPerAttempt, kWalkPerNode * static_cast<long>(count + 1));
    m_placed.assign(count, false);
    m_back = m_forced;
    m_ipdom.assign(count, -1);
    m_pdomDepth.assign(count, 0);
    m_color.assign(count, 0);
    m_forwardPreds.assign(count, 0);
    m_preds.assign(count, {});
    m_divergences.clear();
    m_seen.assign(count, 0);
    m_stamp = 0;
    m_cells.clear();
    m_macros.clear();
    m_macroRow.clear();
    m_width = 0;

    auto placeScope = [&](int entry, int row) {
        std::vector<int> roots = Roots(entry);
        Analyse(roots);
        for (int root : roots)
            if (!m_placed[root])
                Place(root, -1, m_width, row);
    };
    m_scope = -1;
    placeScope(-1, 0);
    for (std::size_t k = 0; k < m_macros.size(); ++k) {
        m_scope = m_macros[k];
        placeScope(m_graph.nodes[m_scope].bodyEntry, m_macroRow[k]);
    }
    int notesColumn = m_width;
    for (std::size_t i = 0; i < m_graph.comments.size(); ++i) {
        Put(SFC_NOTE, notesColumn, static_cast<int>(i), -1);
        m_cells.back().comment = static_cast<int>(i);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (!m_placed[i]) {
            ++m_lost;
            m_findings.Add(m_graph.name, m_graph.NodeLabel(static_cast<int>(i)),
                           "belongs to no chart part and is left out");
        }
    return m_lost;
}

// Most charts place at the first attempt. Where links are left out, links
// into steps reached from several places are drawn as jumps one at a time,
// each kept only when fewer links are lost with it, until none is or the
// work allowed for the chart is spent; then each kept jump that no longer
// helps is drawn as a line again.
std::vector<R8SFCCell> CR8SFCLayout::Run()
{
    const std::size_t count = m_graph.nodes.size();
    m_forced.assign(count, {});
    int best = Attempt();
    // Jumps cannot make nesting shallower.
    if (best > m_lostToDepth) {
        std::vector<int> incoming(count, 0);
        for (const R8SFCNode& node : m_graph.nodes)
            for (int n : node.next)
                if (n >= 0 && n < static_cast<int>(count))
                    ++incoming[n];
        // Links are tried in the order the first attempt placed their
        // sources, which follows the chart's shape rather than the order
        // its file listed the elements, so a chart read back from its own
        // layout comes out the same. Links that come back up to a step
        // placed before their source go first: those are the ones that
        // cross into other branches.
        std::vector<int> rank(count, static_cast<int>(count));
        int placed = 0;
        for (const R8SFCCell& cell : m_cells)
            if (cell.node >= 0 && rank[cell.node] == static_cast<int>(count))
                rank[cell.node] = placed++;
        std::vector<int> byPlacement;
        for (int u = 0; u < static_cast<int>(count); ++u)
            byPlacement.push_back(u);
        std::stable_sort(byPlacement.begin(), byPlacement.end(),
                         [&](int a, int b) { return rank[a] < rank[b]; });
        std::vector<std::pair<int, int>> candidates;
        for (int pass = 0; pass < 2; ++pass)
            for (int u : byPlacement)
                for (int v : m_graph.nodes[u].next)
                    if (v >= 0 && v < static_cast<int>(count) && incoming[v] > 1 && Jumpable(v) &&
                        m_graph.nodes[u].owner == m_graph.nodes[v].owner &&
                        (rank[v] < rank[u]) == (pass == 0))
                        candidates.push_back({u, v});
        std::vector<R8SFCCell> bestCells = m_cells;
        R8SFCReport bestFindings = m_findings;
        std::size_t budget = std::clamp<std::size_t>(kMaxLayoutWork / (count + 1), 1, kMaxAttempts);
        std::vector<std::pair<int, int>> kept;
        auto tryWith = [&]() {
            int lost = Attempt();
            if (lost > best)
                return false;
            best = lost;
            bestCells = m_cells;
            bestFindings = m_findings;
            return true;
        };
        for (std::size_t k = 0; k < candidates.size() && best > 0 && budget > 0; ++k, --budget) {
            auto [u, v] = candidates[k];
            m_forced[u].push_back(v);
            int before = best;
            if (tryWith() && best < before)
                kept.push_back({u, v});
            else
                m_forced[u].pop_back();
        }
        for (auto [u, v] : kept) {
            if (budget == 0)
                break;
            --budget;
            auto& forced = m_forced[u];
            forced.erase(std::find(forced.begin(), forced.end(), v));
            if (!tryWith())
                forced.push_back(v);
        }
        m_cells = std::move(bestCells);
        m_findings = std::move(bestFindings);
    }
    for (const std::string& line : m_findings.lines)
        m_report.lines.push_back(line);
    return m_cells;
}

CR8SFCLayout::Chain CR8SFCLayout::Place(int start, int stop, int column, int row)
{
    Chain chain;
    chain.width = 1;
    int c = column;
    int r = row;
    int cur = start;
    int prev = -1;
    bool joined = false; // cur is where this chain's own branches just met
    const std::size_t firstCell = m_cells.size();
    ++m_depth;
    for (;;) {
        if (cur == stop) {
            chain.open = true;
            chain.target = stop;
            chain.weight = 1;
            break;
        }
        const R8SFCNode& node = m_graph.nodes[cur];
        // A node that several branches lead to, met inside a branch whose
        // divergence has no meeting point of its own (one of its branches
        // loops back): the divergence joins the branches there.
        bool stepAtStart = cur == start && node.kind != R8SFCNodeKind::Transition;
        if (!joined && !stepAtStart && m_depth > 1 && m_forwardPreds[cur] > 1 && !m_placed[cur] &&
            (!Jumpable(cur) || SharedWithinDivergence(cur, prev))) {
            chain.open = true;
            chain.target = cur;
            chain.weight = 1;
            break;
        }
        Put(CodeOf(cur), c, r, cur);
        m_placed[cur] = true;
        joined = false;
        if (node.kind == R8SFCNodeKind::Macro && node.bodyEntry >= 0) {
            m_macros.push_back(cur);
            m_macroRow.push_back(r);
        }
        ++r;
        std::vector<int> next;
        for (int n : node.next)
            if (n >= 0 && n < static_cast<int>(m_graph.nodes.size()))
                next.push_back(n);
        if (next.empty())
            break;
        auto elsewhere = [&](int to) { return IsBack(cur, to) || m_placed[to] || !InScope(to); };
        if (next.size() == 1) {
            int s = next.front();
            if (s != stop && elsewhere(s)) {
                if (Jumpable(s))
                    Put(SFC_JUMP, c, r++, -1, m_graph.nodes[s].number);
                else
                    Unplaced(cur, s);
                break;
            }
            prev = cur;
            cur = s;
            continue;
        }
        // A divergence: the main node, then each branch beside the previous
        // one, each running to the node where all of them meet again.
        int conv = m_depth < kMaxDepth ? m_ipdom[cur] : -1;
        int divRow = r;
        Put(node.kind == R8SFCNodeKind::Transition ? SFC_NODE_DOUBLE : SFC_NODE, c, r++, -1);
        int x = c;
        int bottom = r;
        std::vector<int> openColumns;
        std::vector<Chain> ends;
        m_divergences.push_back(cur);
        for (std::size_t i = 0; i < next.size(); ++i) {
            int s = next[i];
            if (i > 0)
                Put(SFC_DIVERGENCE, x, divRow, -1);
            Chain branch;
            branch.endColumn = x;
            branch.bottom = r;
            if (s == conv) {
                branch.open = true;
                branch.target = conv;
                branch.weight = 1;
            } else if (elsewhere(s) || m_depth >= kMaxDepth) {
                if (Jumpable(s))
                    Put(SFC_JUMP, x, r, -1, m_graph.nodes[s].number);
                else {
                    Unplaced(cur, s);
                    m_lostToDepth += !elsewhere(s);
                }
                branch.bottom = std::max(branch.bottom, r + 1);
            } else {
                branch = Place(s, conv, x, r);
            }
            ends.push_back(branch);
            x += branch.width;
            bottom = std::max(bottom, branch.bottom);
        }
        m_divergences.pop_back();
        chain.width = std::max(chain.width, x - column);
        r = bottom;
        int weight = 0;
        bool anyAtConv = false;
        for (const Chain& end : ends)
            anyAtConv = anyAtConv || (end.open && conv >= 0 && end.target == conv);
        // Where no branch reaches the meeting point the graph names, the
        // branches may still wait for one join of their own.
        // A transition first: branches that wait for a step can jump to it.
        if (!anyAtConv) {
            conv = -1;
            for (int pass = 0; pass < 2 && conv < 0; ++pass)
                for (const Chain& end : ends)
                    if (end.open && end.target >= 0 && !m_placed[end.target] &&
                        (pass == 1 || !Jumpable(end.target))) {
                        conv = end.target;
                        break;
                    }
        }
        // A loop running through several branches may have placed the
        // meeting point already; then no branch goes on to it by a line.
        const bool convPlaced = conv >= 0 && m_placed[conv];
        for (const Chain& end : ends) {
            if (!end.open)
                continue;
            if (end.target == conv && !convPlaced) {
                openColumns.push_back(end.endColumn);
                weight += end.weight;
            }
            else if (end.target >= 0 && Jumpable(end.target)) {
                // A step that branches elsewhere meet at: this one jumps.
                Put(SFC_JUMP, end.endColumn, end.bottom, -1, m_graph.nodes[end.target].number);
                r = std::max(r, end.bottom + 1);
            } else if (end.target >= 0) {
                ++m_lost;
                m_findings.Add(m_graph.name, m_graph.NodeLabel(end.target),
                             "is awaited by branches that cannot meet on the grid; a link to it is left out");
            }
        }
        if (conv < 0 || openColumns.empty())
            break;
        // The branches meet on one line below the longest of them; a single
        // open branch simply goes on in its own column.
        c = openColumns.front();
        if (openColumns.size() > 1) {
            bool doubleLine = m_graph.nodes[conv].kind == R8SFCNodeKind::Transition;
            Put(doubleLine ? SFC_NODE_DOUBLE : SFC_NODE, c, r, -1);
            for (std::size_t i = 1; i < openColumns.size(); ++i)
                Put(SFC_CONVERGENCE, openColumns[i], r, -1);
            ++r;
        }
        if (!Jumpable(conv) && weight < m_forwardPreds[conv] && m_depth > 1) {
            // Branches outside this divergence wait for this transition
            // too: they meet further up. (A step is placed here; the others
            // jump to it.)
            chain.open = true;
            chain.target = conv;
            chain.weight = weight;
            break;
        }
        prev = -1;
        cur = conv;
        joined = true;
    }
    --m_depth;
    chain.bottom = r;
    chain.endColumn = c;
    // The chain's own cells, nested branches included, give its width.
    for (std::size_t i = firstCell; i < m_cells.size(); ++i)
        chain.width = std::max(chain.width, m_cells[i].column - column + 1);
    return chain;
}
