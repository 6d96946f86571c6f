/*
 * Converts between a chart graph and the chart text through the chart document model.
 * SFCChartFromGraph numbers the graph, lets the layout place it in cells, fills a document cell by
 * cell with texts and saves it. It then parses the saved program section with SFCProgramSuccessors
 * and reports each node whose listed successors differ from the graph's. SFCGraphFromChart goes
 * the other way: it loads the text into a document, makes one node per visible element in reading
 * order, resolves jumps and macro begin steps to link targets, and marks the bodies of macro
 * steps.
 */
#include "interchange/R8SFCChartText.h"

#include "chart/R8EditSFCDocData.h"
#include "chart/R8EditSFCItem.h"
#include "interchange/R8SFCLayout.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace {

// Example: "a\r\nb\n" becomes "a\nb" through SFCPlainText and then "a\r\nb"; trailing line breaks
// are gone, so a note never ends in CR LF.
std::string NoteText(std::string_view text)
{
    // Notes keep their line breaks as CR LF, which the chart text escapes.
    std::string plain = SFCPlainText(text);
    std::string out;
    for (char c : plain) {
        if (c == '\n')
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

} // namespace

std::string SFCChartFromGraph(CR8SFCGraph& graph, R8SFCReport& report)
{
    // Numbers come first: the layout, the node labels in the report and the successor names
    // compared below all use them.
    graph.AssignNumbers();
    CR8SFCLayout layout(graph, report);
    std::vector<R8SFCCell> cells = layout.Run();

    // Cells already filled; an element placed on a taken cell is reported and dropped, so the
    // first cell in layout order wins.
    std::set<std::pair<int, int>> taken;
    CR8EditSFCDocData doc;
    doc.Reserve(cells.size());
    for (const R8SFCCell& cell : cells) {
        if (cell.column >= SFC_MAX_COLUMNS || cell.row >= SFC_MAX_ROWS) {
            // Cells that carry no node report with an empty element, which the report line then
            // leaves out.
            report.Add(graph.name, cell.node >= 0 ? graph.NodeLabel(cell.node) : std::string(),
                       "lies beyond the largest chart and is left out");
            continue;
        }
        if (!taken.insert({cell.column, cell.row}).second) {
            report.Add(graph.name, cell.node >= 0 ? graph.NodeLabel(cell.node) : std::string(),
                       "would share a cell with another element and is left out");
            continue;
        }
        // Each item takes the document's next key, in layout order.
        CR8EditSFCItem* item = doc.AddItem(cell.code, cell.number, cell.column, cell.row, nullptr);
        item->SetKey(doc.TakeNextKey());
        // A comment cell holds only its note text; it has no node.
        if (cell.comment >= 0) {
            item->SetText(SFC_TEXT_NOTE, NoteText(graph.comments[cell.comment]));
            continue;
        }
        // Cells with neither comment nor node get no text.
        if (cell.node < 0)
            continue;
        const R8SFCNode& node = graph.nodes[cell.node];
        if (!node.note.empty())
            item->SetText(SFC_TEXT_NOTE, NoteText(node.note));
        // Transitions keep leading empty lines of their condition (false), while step texts drop
        // them.
        if (node.kind == R8SFCNodeKind::Transition) {
            item->SetText(SFC_TEXT_MAIN, SFCCodeText(node.condition, false));
        } else if (cell.code != SFC_MACRO) {
            // Actions are split over the four step texts; qualifiers without a slot end up as
            // marked blocks in the main text.
            R8SFCStepTexts texts = SFCTextsFromActions(node.actions);
            item->SetText(SFC_TEXT_MAIN, SFCCodeText(texts.main, true));
            item->SetText(SFC_TEXT_P1, SFCCodeText(texts.p1, true));
            item->SetText(SFC_TEXT_N, SFCCodeText(texts.n, true));
            item->SetText(SFC_TEXT_P0, SFCCodeText(texts.p0, true));
        }
    }
    // Extent and matrix are recomputed once all items are placed and before the text is saved.
    doc.RecomputeExtent();
    doc.RebuildMatrix();
    std::string text;
    doc.SaveToString(nullptr, text);

    // The program section is what the workbench compiles: it must name every
    // link of the source.
    auto expected = graph.ExpectedSuccessors();
    // Both sides list successor names sorted, so the vectors compare directly.
    auto actual = SFCProgramSuccessors(text);
    // Only nodes the graph expects are checked; extra entries in the program section are not
    // reported. Example: graph GS3 leads to GT4 and GT6, the text lists only GT4, giving "is
    // followed by [GT4] in the chart instead of [GT4 GT6]".
    for (const auto& [name, next] : expected) {
        auto found = actual.find(name);
        // A node missing from the program section counts as having no successors.
        std::vector<std::string> have = found == actual.end() ? std::vector<std::string>{} : found->second;
        if (have != next) {
            std::string want;
            for (const std::string& n : next)
                want += (want.empty() ? "" : " ") + n;
            std::string got;
            for (const std::string& n : have)
                got += (got.empty() ? "" : " ") + n;
            report.Add(graph.name, name,
                       "is followed by [" + got + "] in the chart instead of [" + want + "]");
        }
    }
    return text;
}

// Reads the text line by line: each _step or _trans header sets the current element and gives it
// an entry even if no _next follows, and each _next line adds its names to that element.
std::map<std::string, std::vector<std::string>> SFCProgramSuccessors(std::string_view text)
{
    std::map<std::string, std::vector<std::string>> result;
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Line ends may be CR LF, LF or a lone CR.
        std::size_t eol = text.find_first_of("\r\n", pos);
        if (eol == std::string_view::npos)
            eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol;
        // At most two break characters are taken after each line, so a CR LF pair is consumed
        // whole.
        while (pos < text.size() && (text[pos] == '\r' || text[pos] == '\n') && pos - eol < 2)
            ++pos;
        // Example: " GS3;" yields "GS3".
        auto nameAfter = [&](std::string_view rest) {
            std::string name(SFCTrim(rest));
            if (!name.empty() && name.back() == ';')
                name.pop_back();
            return name;
        };
        // The _init form is tested first, because "_step " also matches it and would yield "_init
        // GS1" as the name.
        if (line.rfind("_step _init ", 0) == 0)
            current = nameAfter(line.substr(12));
        else if (line.rfind("_step ", 0) == 0)
            current = nameAfter(line.substr(6));
        else if (line.rfind("_trans ", 0) == 0)
            current = nameAfter(line.substr(7));
        if (line.rfind("_step", 0) == 0 || line.rfind("_trans", 0) == 0) {
            result[current];
        } else if (line.rfind("_next", 0) == 0 && !current.empty()) {
            // Several _next lines for one element append to the same list, which is resorted each
            // time.
            std::vector<std::string>& next = result[current];
            std::string_view rest = line.substr(5);
            std::size_t p = 0;
            while (p < rest.size()) {
                // Example: " GT4, GT6;" splits into "GT4" and "GT6"; the empty piece after ";" is
                // dropped.
                std::size_t comma = rest.find_first_of(",;", p);
                if (comma == std::string_view::npos)
                    comma = rest.size();
                std::string name = SFCTrim(rest.substr(p, comma - p));
                if (!name.empty())
                    next.push_back(name);
                p = comma + 1;
            }
            std::sort(next.begin(), next.end());
        }
    }
    return result;
}

CR8SFCGraph SFCGraphFromChart(std::string_view chartText, const std::string& name)
{
    CR8SFCGraph graph;
    graph.name = name;
    CR8EditSFCDocData doc;
    doc.LoadFromText(chartText);

    // Elements reachable by their cell, in reading order.
    std::vector<CR8EditSFCItem*> items;
    // An item counts only if the cell lookup returns that very item, so an element covered by
    // another at the same cell is not read.
    for (const auto& owned : doc.GetItems())
        if (doc.ItemAt(owned->GetColumn(), owned->GetRow()) == owned.get())
            items.push_back(owned.get());
    // Node indices therefore follow rows top to bottom and columns left to right within a row.
    std::sort(items.begin(), items.end(), [](const CR8EditSFCItem* a, const CR8EditSFCItem* b) {
        return a->GetRow() != b->GetRow() ? a->GetRow() < b->GetRow()
                                          : a->GetColumn() < b->GetColumn();
    });

    std::unordered_map<const CR8EditSFCItem*, int> nodeOf;
    for (CR8EditSFCItem* item : items) {
        int code = item->GetType();
        // Notes become graph comments, not nodes.
        if (code == SFC_NOTE) {
            graph.comments.push_back(SFCPlainText(item->GetText(SFC_TEXT_NOTE)));
            continue;
        }
        // Only transitions, macro steps and the four step codes become nodes; any other code, such
        // as a jump, is skipped here and resolved as a link target below.
        R8SFCNodeKind kind;
        if (code == SFC_TRANS)
            kind = R8SFCNodeKind::Transition;
        else if (code == SFC_MACRO)
            kind = R8SFCNodeKind::Macro;
        else if (code == SFC_STEP || code == SFC_INIT_STEP || code == SFC_BEGIN_STEP ||
                 code == SFC_END_STEP)
            kind = R8SFCNodeKind::Step;
        else
            continue;
        int index = graph.AddNode(kind, "");
        R8SFCNode& node = graph.nodes[index];
        node.number = item->GetNumber();
        node.initial = code == SFC_INIT_STEP;
        node.hasPosition = true;
        node.x = item->GetColumn();
        node.y = item->GetRow();
        node.note = SFCPlainText(item->GetText(SFC_TEXT_NOTE));
        if (kind == R8SFCNodeKind::Transition) {
            node.condition = SFCPlainText(item->GetText(SFC_TEXT_MAIN));
        } else if (kind == R8SFCNodeKind::Step) {
            R8SFCStepTexts texts{item->GetText(SFC_TEXT_MAIN), item->GetText(SFC_TEXT_P1),
                                 item->GetText(SFC_TEXT_N), item->GetText(SFC_TEXT_P0)};
            // The step number is used to name the recovered actions.
            node.actions = SFCActionsFromTexts(texts, node.number);
        }
        nodeOf[item] = index;
        // The name is set last, once the number is known.
        node.name = graph.NodeLabel(index);
    }

    // A macro step owns the begin step of its number; links to that begin
    // step from outside its body mean the macro step.
    std::unordered_map<int, int> macroByNumber;
    for (CR8EditSFCItem* item : items)
        if (item->GetType() == SFC_MACRO) {
            // A macro step whose begin step is missing or is not a node gets no body entry and no
            // entry in macroByNumber.
            CR8EditSFCItem* begin = doc.FindByNumber(SFC_BEGIN_STEP, item->GetNumber());
            if (begin && begin->GetType() == SFC_BEGIN_STEP && nodeOf.count(begin)) {
                int macro = nodeOf[item];
                graph.nodes[macro].bodyEntry = nodeOf[begin];
                macroByNumber[item->GetNumber()] = macro;
            }
        }
    // Maps a successor element to a node index, or -1: a jump stands for the step with its number,
    // and a begin step owned by a macro stands for the macro step, so links into a macro from
    // outside point at the macro node.
    auto target = [&](const CR8EditSFCItem* item) -> int {
        int code = item->GetType();
        if (code == SFC_JUMP) {
            CR8EditSFCItem* step = doc.FindByNumber(SFC_STEP, item->GetNumber());
            if (!step || !nodeOf.count(step))
                return -1;
            item = step;
            code = step->GetType();
        }
        if (code == SFC_BEGIN_STEP) {
            auto macro = macroByNumber.find(item->GetNumber());
            if (macro != macroByNumber.end())
                return macro->second;
        }
        auto found = nodeOf.find(item);
        return found == nodeOf.end() ? -1 : found->second;
    };
    for (CR8EditSFCItem* item : items) {
        auto found = nodeOf.find(item);
        // End steps get no successors, which also keeps the body walk below from leaving the body.
        if (found == nodeOf.end() || item->GetType() == SFC_END_STEP)
            continue;
        std::vector<CR8EditSFCItem*> successors;
        doc.CollectSuccessors(item->GetColumn(), item->GetRow(), successors);
        for (const CR8EditSFCItem* next : successors) {
            int t = target(next);
            if (t >= 0)
                graph.nodes[found->second].next.push_back(t);
            // Links made through a jump are also kept in jumps, with the same resolved target.
            if (t >= 0 && next->GetType() == SFC_JUMP)
                graph.nodes[found->second].jumps.push_back(t);
        }
    }
    // The body of each macro step: what its begin step reaches before an end
    // step.
    for (const auto& [number, macro] : macroByNumber) {
        static_cast<void>(number);
        // Depth-first walk from the begin step, marking each reached node as owned by this macro.
        std::vector<int> work{graph.nodes[macro].bodyEntry};
        while (!work.empty()) {
            int n = work.back();
            work.pop_back();
            // Stopping at the macro itself and at already owned nodes ends loops and leaves a node
            // claimed by an earlier macro with that macro.
            if (n == macro || graph.nodes[n].owner >= 0)
                continue;
            graph.nodes[n].owner = macro;
            for (int next : graph.nodes[n].next)
                if (graph.nodes[next].kind != R8SFCNodeKind::Macro || next != macro)
                    work.push_back(next);
        }
    }
    return graph;
}
