/*
 * Writes charts as a PLCopen TC6 XML project. Export first converts each chart's name, text and
 * variables from the editor's code page to UTF-8 and replaces control characters, reporting what
 * could not be carried. It then writes the file and content headers, one POU per chart, and a
 * configuration of global variables. CPouWriter turns one chart into a POU: it builds a graph from
 * the chart text, gives every element a localId in Ids, writes the actions that have code, and
 * then walks the nodes with Net and Node, going down into macro steps. It ends with the chart
 * comments and a copy of the chart text in addData, and one counter supplies all localIds of a
 * POU.
 */
#include "interchange/R8PLCopen.h"

#include "interchange/R8SFCChartText.h"
#include "interchange/R8XmlDocument.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace
{

// XML 1.0 holds no control characters but tab and line ends; a chart text
// may (a note pasted from elsewhere), and the file must stay well-formed.
std::string XmlChars(std::string text, std::vector<std::string>& lost)
{
    // Each such byte becomes '?' in the returned copy, and each distinct byte value adds one entry
    // to lost. Bytes 0x80 and up pass unchanged, because the cast to unsigned keeps them out of
    // the test.
    for (char& c : text)
    {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
        {
            char what[32];
            std::snprintf(what, sizeof what, "control character 0x%02X", u);
            // lost is shared by the name, the chart text and the variables of one chart (see
            // Export), so ten 0x07 bytes anywhere in the chart are reported once as "control
            // character 0x07".
            if (std::find(lost.begin(), lost.end(), what) == lost.end())
                lost.push_back(what);
            c = '?';
        }
    }
    return text;
}

// The cast to long drops any fraction of the coordinates. The element parameter lets the same code
// write the relPosition of an action inside an action block.
void Position(CR8XmlWriter& xml, double x, double y, const char* element = "position")
{
    xml.StartElement(element);
    xml.Attribute("x", std::to_string(static_cast<long>(x)));
    xml.Attribute("y", std::to_string(static_cast<long>(y)));
    xml.EndElement();
}

// An empty list writes nothing, so a node with no drawn predecessor gets no connectionPointIn at
// all. Otherwise it writes one connection per localId, in the order given.
void Connections(CR8XmlWriter& xml, const std::vector<int>& from)
{
    if (from.empty())
        return;
    xml.StartElement("connectionPointIn");
    for (int id : from)
    {
        xml.StartElement("connection");
        xml.Attribute("refLocalId", std::to_string(id));
        xml.EndElement();
    }
    xml.EndElement();
}

// A POU name other tools accept: an IEC identifier made from the chart's
// name (letters, digits and single underscores, not starting with a digit).
std::string PouName(const std::string& name)
{
    // Each run of characters outside A-Z, a-z and 0-9, underscores included, becomes one
    // underscore, and leading and trailing ones are dropped. For example, "3 tank-fill!" gives
    // "3_tank_fill", and the leading digit then makes it "P_3_tank_fill"; a name made only of
    // symbols gives "Chart".
    std::string out;
    for (char c : name)
    {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        char next = keep ? c : '_';
        if (next == '_' && (out.empty() || out.back() == '_'))
            continue;
        out += next;
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    if (out.empty())
        return "Chart";
    if (out[0] >= '0' && out[0] <= '9')
        out = "P_" + out;
    return out;
}

// Writes one chart as a POU: steps, transitions and their branches; links
// our chart draws as jumps as jumpStep; each macro step with its body.
class CPouWriter
{
public:
    // The graph is built once from the chart text, and its node indices are the indices of every
    // id table below.
    CPouWriter(CR8XmlWriter& xml, const R8SFCChartFile& chart)
        : m_xml(xml), m_chart(chart), m_graph(SFCGraphFromChart(chart.chartText, chart.name))
    {
    }
    void Write();

private:
    void Ids();
    void Actions();
    void Net(int owner);
    void Node(int i);
    // Wraps the text in an xhtml:p inside the given element; ST bodies, notes and comments all use
    // this form.
    void Text(const char* element, const std::string& text)
    {
        m_xml.StartElement(element);
        m_xml.StartElement("xhtml:p");
        m_xml.Text(text);
        m_xml.EndElement();
        m_xml.EndElement();
    }
    // Turns grid positions into drawing coordinates: column 2, row 3 lands at x 320, y 260.
    // Convergences, divergences, jumps and action blocks sit at fixed offsets from these.
    double X(int n) const { return m_graph.nodes[n].x * 150 + 20; }
    double Y(int n) const { return m_graph.nodes[n].y * 80 + 20; }
    // Gives the localId that a following element connects to. A node that branches is left through
    // its divergence, so with m_id 5 and m_divId 12, its successors refer to 12.
    int Out(int n) const { return m_divId[n] ? m_divId[n] : m_id[n]; }
    // A link counts as a jump when the graph lists its target in the source node's jumps; such
    // links are written as jumpStep elements instead of wires.
    bool IsJump(int from, int to) const
    {
        const std::vector<int>& jumps = m_graph.nodes[from].jumps;
        return std::find(jumps.begin(), jumps.end(), to) != jumps.end();
    }

    CR8XmlWriter& m_xml;
    const R8SFCChartFile& m_chart;
    CR8SFCGraph m_graph;
    std::vector<std::vector<int>> m_preds; // drawn links only, jumps apart
    // These are indexed by node. A value of 0 means the node has no such extra element, since
    // localIds start at 1.
    std::vector<int> m_id, m_divId, m_convId, m_blockId;
    std::map<std::pair<int, int>, int> m_jumpId; // (from, to) -> jumpStep
    // Ids, the actions of action blocks in Node, and the comments in Write all draw from this one
    // counter, so every localId within a POU is distinct.
    int m_nextId = 1;
    // m_actions keeps one body per name, and m_actionOrder keeps the order of first appearance,
    // which is the order the actions element lists them in.
    std::map<std::string, std::string> m_actions; // name -> body
    std::vector<std::string> m_actionOrder;
};

void CPouWriter::Ids()
{
    // Predecessors count only drawn links, so a node reached by two wires gets a convergence,
    // while a second way in by jump adds none. Nodes take localIds 1..count in index order first:
    // with 4 nodes they hold 1-4, and the extras start at 5, taken node by node as divergence,
    // convergence, action block, then one per jump.
    std::size_t count = m_graph.nodes.size();
    m_preds.assign(count, {});
    m_id.assign(count, 0);
    m_divId.assign(count, 0);
    m_convId.assign(count, 0);
    m_blockId.assign(count, 0);
    // Successor indices outside the node list are ignored here.
    for (std::size_t i = 0; i < count; ++i)
        for (int n : m_graph.nodes[i].next)
            if (n >= 0 && n < int(count) && !IsJump(int(i), n))
                m_preds[n].push_back(int(i));
    for (std::size_t i = 0; i < count; ++i)
        m_id[i] = m_nextId++;
    for (std::size_t i = 0; i < count; ++i)
    {
        const R8SFCNode& node = m_graph.nodes[i];
        // A divergence is added when a node has more than one successor, jumps included; Node
        // writes one numbered output per successor to match.
        if (node.next.size() > 1)
            m_divId[i] = m_nextId++;
        if (m_preds[i].size() > 1)
            m_convId[i] = m_nextId++;
        // Only plain steps with actions get an action block.
        if (node.kind == R8SFCNodeKind::Step && !node.actions.empty())
            m_blockId[i] = m_nextId++;
        for (int n : node.next)
            if (IsJump(int(i), n))
                m_jumpId[{int(i), n}] = m_nextId++;
    }
}

void CPouWriter::Actions()
{
    // Actions with code are actions of the POU; one without code (a
    // Boolean variable) is only named by its step.
    for (std::size_t i = 0; i < m_graph.nodes.size(); ++i)
        for (R8SFCAction& action : m_graph.nodes[i].actions)
        {
            if (action.body.empty())
                continue;
            // An unnamed action with code is named after its step label plus the number of actions
            // kept so far plus one: label L with two actions already kept gives "L_3".
            if (action.name.empty())
                action.name =
                    m_graph.NodeLabel(int(i)) + "_" + std::to_string(m_actionOrder.size() + 1);
            // A name already used with a different body is prefixed with the step label, so two
            // steps whose "Fill" bodies differ give "Fill" and "<label>_Fill". Equal bodies share
            // one action.
            if (m_actions.count(action.name) && m_actions[action.name] != action.body)
                action.name = m_graph.NodeLabel(int(i)) + "_" + action.name;
            // The name is written back into the graph because Node references actions by these
            // names, and skips any action left unnamed.
            if (!m_actions.count(action.name))
            {
                m_actions[action.name] = action.body;
                m_actionOrder.push_back(action.name);
            }
        }
    // No actions element is written when no action has code.
    if (m_actionOrder.empty())
        return;
    m_xml.StartElement("actions");
    for (const std::string& name : m_actionOrder)
    {
        m_xml.StartElement("action");
        m_xml.Attribute("name", name);
        m_xml.StartElement("body");
        Text("ST", m_actions[name]);
        m_xml.EndElement();
        m_xml.EndElement();
    }
    m_xml.EndElement();
}

void CPouWriter::Node(int i)
{
    const R8SFCNode& node = m_graph.nodes[i];
    bool trans = node.kind == R8SFCNodeKind::Transition;
    bool macro = node.kind == R8SFCNodeKind::Macro;
    std::vector<int> from;
    // A node with more than one drawn predecessor is entered through a convergence written just
    // above it, fed by each predecessor's Out, and the node then has that one input. Otherwise the
    // node connects straight to each predecessor's Out.
    if (m_convId[i])
    {
        from.push_back(m_convId[i]);
        // Several inputs to a transition are steps joined in parallel, so the convergence is
        // simultaneous. Several inputs to a step or macro step are alternatives, so it is a
        // selection.
        m_xml.StartElement(trans ? "simultaneousConvergence" : "selectionConvergence");
        m_xml.Attribute("localId", std::to_string(m_convId[i]));
        Position(m_xml, X(i), Y(i) - 20);
        for (int p : m_preds[i])
            Connections(m_xml, {Out(p)});
        m_xml.StartElement("connectionPointOut");
        m_xml.EndElement();
        m_xml.EndElement();
    }
    else
    {
        for (int p : m_preds[i])
            from.push_back(Out(p));
    }
    m_xml.StartElement(trans ? "transition" : macro ? "macroStep" : "step");
    m_xml.Attribute("localId", std::to_string(m_id[i]));
    if (!trans)
    {
        // A step that is its macro's body entry is written as initial; the import takes that flag
        // as the entry and clears it again.
        m_xml.Attribute("name", m_graph.NodeLabel(i));
        if (!macro)
            m_xml.Attribute("initialStep",
                            node.initial ||
                                    (node.owner >= 0 && m_graph.nodes[node.owner].bodyEntry == i)
                                ? "true"
                                : "false");
    }
    Position(m_xml, X(i), Y(i));
    Connections(m_xml, from);
    m_xml.StartElement("connectionPointOut");
    // Only plain steps name their output "sfc".
    if (!trans && !macro)
        m_xml.Attribute("formalParameter", "sfc");
    m_xml.EndElement();
    if (trans)
    {
        m_xml.StartElement("condition");
        m_xml.StartElement("inline");
        // The transition element carries no name attribute, so the label goes here, and the import
        // reads it back from this inline name.
        m_xml.Attribute("name", m_graph.NodeLabel(i));
        // No condition is a transition that never clears; said so, so that
        // the text is not an empty expression.
        Text("ST", SFCTrim(node.condition).empty() ? std::string(kSFCNoCondition) : node.condition);
        m_xml.EndElement();
        m_xml.EndElement();
    }
    if (macro)
    {
        m_xml.StartElement("body");
        m_xml.StartElement("SFC");
        // The macro's own nodes are written nested in its body. Net selects nodes by owner, so
        // they never appear at top level too.
        Net(i);
        m_xml.EndElement();
        m_xml.EndElement();
    }
    if (!node.note.empty())
        Text("documentation", node.note);
    m_xml.EndElement();
    // The divergence is simultaneous after a transition and a selection after a step. Its outputs
    // are numbered 0, 1, ... in the order of next.
    if (m_divId[i])
    {
        m_xml.StartElement(trans ? "simultaneousDivergence" : "selectionDivergence");
        m_xml.Attribute("localId", std::to_string(m_divId[i]));
        Position(m_xml, X(i), Y(i) + 40);
        Connections(m_xml, {m_id[i]});
        for (std::size_t k = 0; k < node.next.size(); ++k)
        {
            m_xml.StartElement("connectionPointOut");
            m_xml.Attribute("formalParameter", std::to_string(k));
            m_xml.EndElement();
        }
        m_xml.EndElement();
    }
    // Each jump leaves from Out(i), so when the node also diverges, the jumpStep hangs from the
    // divergence. All jumps of one node are drawn at the same spot, 60 below it.
    for (int n : node.next)
    {
        auto jump = m_jumpId.find({i, n});
        if (jump == m_jumpId.end())
            continue;
        m_xml.StartElement("jumpStep");
        m_xml.Attribute("localId", std::to_string(jump->second));
        m_xml.Attribute("targetName", m_graph.NodeLabel(n));
        Position(m_xml, X(i), Y(i) + 60);
        Connections(m_xml, {Out(i)});
        m_xml.EndElement();
    }
    if (m_blockId[i])
    {
        m_xml.StartElement("actionBlock");
        m_xml.Attribute("localId", std::to_string(m_blockId[i]));
        Position(m_xml, X(i) + 60, Y(i));
        Connections(m_xml, {m_id[i]});
        int row = 0;
        // Actions are listed in rows 20 apart, each with a fresh localId. A missing qualifier
        // means N, and actions still unnamed (those without code and without a name) are skipped.
        for (const R8SFCAction& action : node.actions)
        {
            if (action.name.empty())
                continue;
            m_xml.StartElement("action");
            m_xml.Attribute("localId", std::to_string(m_nextId++));
            m_xml.Attribute("qualifier", action.qualifier.empty() ? "N" : action.qualifier);
            if (!action.duration.empty())
                m_xml.Attribute("duration", action.duration);
            Position(m_xml, 0, 20 * row++, "relPosition");
            m_xml.StartElement("reference");
            m_xml.Attribute("name", action.name);
            m_xml.EndElement();
            m_xml.EndElement();
        }
        m_xml.EndElement();
    }
}

// Writes the nodes owned by owner in index order: -1 gives the top level, and a macro's index
// gives its body, reached from Node.
void CPouWriter::Net(int owner)
{
    for (std::size_t i = 0; i < m_graph.nodes.size(); ++i)
        if (m_graph.nodes[i].owner == owner)
            Node(int(i));
}

// An IEC type as the schema spells it: elementary types as their own
// element, anything else by name.
void TypeElement(CR8XmlWriter& xml, const std::string& type)
{
    // The match ignores ASCII case: "int" gives <INT/> and "String" gives <string/>. An unknown
    // type such as "Valve" becomes <derived name="Valve"/> in its own spelling.
    static const char* const kElementary[] = {"BOOL", "BYTE", "WORD", "DWORD", "LWORD", "SINT", "INT",
                                              "DINT", "LINT", "USINT", "UINT", "UDINT", "ULINT", "REAL",
                                              "LREAL", "TIME", "DATE", "DT", "TOD"};
    std::string upper;
    for (char c : type)
        upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    xml.StartElement("type");
    if (upper == "STRING" || upper == "WSTRING")
        xml.StartElement(upper == "STRING" ? "string" : "wstring");
    else if (std::find(std::begin(kElementary), std::end(kElementary), upper) != std::end(kElementary))
        xml.StartElement(upper.c_str());
    else
    {
        xml.StartElement("derived");
        xml.Attribute("name", type);
    }
    // The first call closes the inner element, the second closes type.
    xml.EndElement();
    xml.EndElement();
}

// initial chooses whether initial values are written. The POU's externalVars leave them out, and
// the configuration's globalVars carry them; an empty initial value writes nothing.
void Variables(CR8XmlWriter& xml, const char* list, const std::vector<R8SFCVariable>& variables, bool initial)
{
    xml.StartElement(list);
    for (const R8SFCVariable& v : variables)
    {
        xml.StartElement("variable");
        xml.Attribute("name", v.name);
        TypeElement(xml, v.type);
        if (initial && !v.initial.empty())
        {
            xml.StartElement("initialValue");
            xml.StartElement("simpleValue");
            xml.Attribute("value", v.initial);
            xml.EndElement();
            xml.EndElement();
        }
        xml.EndElement();
    }
    xml.EndElement();
}

void CPouWriter::Write()
{
    // Ids must run before anything is written, since Node reads every id table. Actions must run
    // before Net, because it names the actions that Node refers to.
    Ids();
    m_xml.StartElement("pou");
    m_xml.Attribute("name", PouName(m_chart.name));
    m_xml.Attribute("pouType", "program");
    if (!m_chart.variables.empty())
    {
        // The project's variables are declared in the configuration; the
        // program refers to them.
        m_xml.StartElement("interface");
        Variables(m_xml, "externalVars", m_chart.variables, false);
        m_xml.EndElement();
    }
    Actions();
    m_xml.StartElement("body");
    m_xml.StartElement("SFC");
    // Chart comments follow the top-level net in a column at x 1000, 80 apart, each taking the
    // next localId after all other elements.
    Net(-1);
    int row = 0;
    for (const std::string& comment : m_graph.comments)
    {
        m_xml.StartElement("comment");
        m_xml.Attribute("localId", std::to_string(m_nextId++));
        m_xml.Attribute("height", "60");
        m_xml.Attribute("width", "300");
        Position(m_xml, 1000, 20 + 80 * row++);
        Text("content", comment);
        m_xml.EndElement();
    }
    m_xml.EndElement(); // SFC
    // Our chart itself, so a round trip through us keeps its layout and name.
    m_xml.StartElement("addData");
    m_xml.StartElement("data");
    m_xml.Attribute("name", kR8ChartDataName);
    m_xml.Attribute("handleUnknown", "discard");
    m_xml.StartElement("chart");
    m_xml.Attribute("name", m_chart.name);
    m_xml.Text(m_chart.chartText);
    m_xml.EndElement();
    m_xml.EndElement();
    m_xml.EndElement();
    m_xml.EndElement(); // body
    m_xml.EndElement(); // pou
}

} // namespace

bool CR8PLCopen::Export(const std::vector<R8SFCChartFile>& charts, std::string& out,
                        std::string& error, R8CodePage codePage, R8SFCReport* report)
{
    // The charts hold the editor's code page; the file is UTF-8.
    CR8CodePage page(codePage);
    // Each chart is copied with its name, text and variables converted to UTF-8 and control
    // characters replaced.
    std::vector<R8SFCChartFile> utf8;
    for (const R8SFCChartFile& chart : charts)
    {
        std::vector<std::string> lost;
        utf8.push_back({XmlChars(page.ToUtf8(chart.name, &lost), lost),
                        XmlChars(page.ToUtf8(chart.chartText, &lost), lost), {}});
        for (const R8SFCVariable& v : chart.variables)
            utf8.back().variables.push_back({XmlChars(page.ToUtf8(v.name, &lost), lost),
                                             XmlChars(page.ToUtf8(v.type, &lost), lost),
                                             XmlChars(page.ToUtf8(v.initial, &lost), lost)});
        // Without a report, losses go unreported.
        if (report && !lost.empty())
        {
            std::string list;
            for (const std::string& what : lost)
                list += (list.empty() ? "" : ", ") + what;
            report->Add(chart.name, "",
                        "characters XML or the code page cannot carry are written as \"?\": " +
                            list);
        }
    }
    CR8XmlWriter xml;
    xml.StartElement("project");
    xml.Attribute("xmlns", "http://www.plcopen.org/xml/tc6_0201");
    xml.Attribute("xmlns:xhtml", "http://www.w3.org/1999/xhtml");
    // The stamp is in UTC; if gmtime fails, the epoch default is kept.
    std::time_t now = std::time(nullptr);
    char stamp[32] = "1970-01-01T00:00:00";
    if (const std::tm* utc = std::gmtime(&now))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", utc);
    xml.StartElement("fileHeader");
    xml.Attribute("companyName", "R8EditSFC");
    xml.Attribute("productName", "sfctool");
    xml.Attribute("productVersion", "1");
    xml.Attribute("creationDateTime", stamp);
    xml.EndElement();
    xml.StartElement("contentHeader");
    // The project is named after the first chart, or "Charts" when there are none.
    xml.Attribute("name", utf8.empty() ? std::string("Charts") : utf8.front().name);
    xml.StartElement("coordinateInfo");
    // fbd, ld and sfc each get a scaling of 1.
    for (const char* kind : {"fbd", "ld", "sfc"})
    {
        xml.StartElement(kind);
        xml.StartElement("scaling");
        xml.Attribute("x", "1");
        xml.Attribute("y", "1");
        xml.EndElement();
        xml.EndElement();
    }
    xml.EndElement();
    xml.EndElement();
    xml.StartElement("types");
    xml.StartElement("dataTypes");
    xml.EndElement();
    xml.StartElement("pous");
    // Each POU writer is a temporary whose counter starts again at 1, so localIds are unique only
    // within one POU.
    for (const R8SFCChartFile& chart : utf8)
        CPouWriter(xml, chart).Write();
    xml.EndElement();
    xml.EndElement();
    xml.StartElement("instances");
    xml.StartElement("configurations");
    // The variables of every chart, once each, as the project's globals.
    std::vector<R8SFCVariable> globals;
    // The first variable of a name wins, compared case-sensitively, and keeps its type and initial
    // value. Later charts' declarations of that name are dropped.
    for (const R8SFCChartFile& chart : utf8)
        for (const R8SFCVariable& v : chart.variables)
            if (std::none_of(globals.begin(), globals.end(), [&](const R8SFCVariable& g) { return g.name == v.name; }))
                globals.push_back(v);
    // With no variables at all, configurations stays empty.
    if (!globals.empty())
    {
        xml.StartElement("configuration");
        xml.Attribute("name", "Project");
        Variables(xml, "globalVars", globals, true);
        xml.EndElement();
    }
    xml.EndElement();
    xml.EndElement();
    xml.EndElement();
    // Only a failing Finish makes the export fail; conversion losses are reported but never stop
    // it.
    if (!xml.Finish(out))
    {
        error = "the XML library could not write the document";
        return false;
    }
    return true;
}
