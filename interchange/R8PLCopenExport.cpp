#include "interchange/R8PLCopen.h"

#include "interchange/R8SFCChartText.h"
#include "interchange/R8XmlDocument.h"

#include <ctime>
#include <map>

namespace
{

// The node a link into n means, with macro steps written as their bodies.
int Flatten(const CR8SFCGraph& graph, int node)
{
    for (int guard = 0; guard < 64 && node >= 0; ++guard)
    {
        if (graph.nodes[node].kind != R8SFCNodeKind::Macro)
            return node;
        node = graph.nodes[node].bodyEntry;
    }
    return -1;
}

void Position(CR8XmlWriter& xml, double x, double y)
{
    xml.StartElement("position");
    xml.Attribute("x", std::to_string(static_cast<long>(x)));
    xml.Attribute("y", std::to_string(static_cast<long>(y)));
    xml.EndElement();
}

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

void StBody(CR8XmlWriter& xml, const std::string& text)
{
    xml.StartElement("ST");
    xml.StartElement("xhtml:p");
    xml.Text(text);
    xml.EndElement();
    xml.EndElement();
}

void WritePou(CR8XmlWriter& xml, const R8SFCChartFile& chart)
{
    CR8SFCGraph graph = SFCGraphFromChart(chart.chartText, chart.name);
    std::size_t count = graph.nodes.size();
    // Links as the program runs them.
    std::vector<std::vector<int>> next(count);
    std::vector<std::vector<int>> preds(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        if (node.kind == R8SFCNodeKind::Macro)
            continue;
        const std::vector<int>& source =
            graph.IsBodyEnd(int(i)) ? graph.nodes[node.owner].next : node.next;
        for (int n : source)
        {
            int target = Flatten(graph, n);
            if (target >= 0)
            {
                next[i].push_back(target);
                preds[target].push_back(int(i));
            }
        }
    }
    // localIds: nodes first, then a divergence per node with several
    // successors and a convergence per node with several predecessors.
    int nextId = 1;
    std::vector<int> id(count, 0), divId(count, 0), convId(count, 0), blockId(count, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (graph.nodes[i].kind != R8SFCNodeKind::Macro)
            id[i] = nextId++;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!id[i])
            continue;
        if (next[i].size() > 1)
            divId[i] = nextId++;
        if (preds[i].size() > 1)
            convId[i] = nextId++;
        if (graph.nodes[i].kind == R8SFCNodeKind::Step && !graph.nodes[i].actions.empty())
            blockId[i] = nextId++;
    }
    auto out = [&](int u) { return divId[u] ? divId[u] : id[u]; };
    auto x = [&](int n) { return graph.nodes[n].x * 150 + 20; };
    auto y = [&](int n) { return graph.nodes[n].y * 80 + 20; };

    xml.StartElement("pou");
    xml.Attribute("name", chart.name);
    xml.Attribute("pouType", "program");
    // Actions of the POU, referred to by the action blocks.
    std::map<std::string, std::string> actions;
    std::vector<std::string> actionOrder;
    for (std::size_t i = 0; i < count; ++i)
        for (R8SFCAction& action : graph.nodes[i].actions)
        {
            if (action.name.empty())
                action.name =
                    graph.NodeLabel(int(i)) + "_" + std::to_string(actionOrder.size() + 1);
            if (actions.count(action.name) && actions[action.name] != action.body)
                action.name = graph.NodeLabel(int(i)) + "_" + action.name;
            if (!actions.count(action.name))
            {
                actions[action.name] = action.body;
                actionOrder.push_back(action.name);
            }
        }
    if (!actionOrder.empty())
    {
        xml.StartElement("actions");
        for (const std::string& name : actionOrder)
        {
            xml.StartElement("action");
            xml.Attribute("name", name);
            xml.StartElement("body");
            StBody(xml, actions[name]);
            xml.EndElement();
            xml.EndElement();
        }
        xml.EndElement();
    }
    xml.StartElement("body");
    xml.StartElement("SFC");
    for (std::size_t i = 0; i < count; ++i)
    {
        if (!id[i])
            continue;
        const R8SFCNode& node = graph.nodes[i];
        bool trans = node.kind == R8SFCNodeKind::Transition;
        std::vector<int> from;
        if (convId[i])
            from.push_back(convId[i]);
        else
            for (int p : preds[i])
                from.push_back(out(p));
        if (convId[i])
        {
            xml.StartElement(trans ? "simultaneousConvergence" : "selectionConvergence");
            xml.Attribute("localId", std::to_string(convId[i]));
            Position(xml, x(int(i)), y(int(i)) - 20);
            for (int p : preds[i])
                Connections(xml, {out(p)});
            xml.StartElement("connectionPointOut");
            xml.EndElement();
            xml.EndElement();
        }
        xml.StartElement(trans ? "transition" : "step");
        xml.Attribute("localId", std::to_string(id[i]));
        if (!trans)
        {
            xml.Attribute("name", graph.NodeLabel(int(i)));
            xml.Attribute("initialStep", node.initial ? "true" : "false");
        }
        Position(xml, x(int(i)), y(int(i)));
        Connections(xml, from);
        xml.StartElement("connectionPointOut");
        xml.EndElement();
        if (trans)
        {
            xml.StartElement("condition");
            xml.StartElement("inline");
            xml.Attribute("name", graph.NodeLabel(int(i)));
            StBody(xml, node.condition);
            xml.EndElement();
            xml.EndElement();
        }
        if (!node.note.empty())
        {
            xml.StartElement("documentation");
            xml.StartElement("xhtml:p");
            xml.Text(node.note);
            xml.EndElement();
            xml.EndElement();
        }
        xml.EndElement();
        if (divId[i])
        {
            xml.StartElement(trans ? "simultaneousDivergence" : "selectionDivergence");
            xml.Attribute("localId", std::to_string(divId[i]));
            Position(xml, x(int(i)), y(int(i)) + 40);
            Connections(xml, {id[i]});
            for (std::size_t k = 0; k < next[i].size(); ++k)
            {
                xml.StartElement("connectionPointOut");
                xml.Attribute("formalParameter", std::to_string(k));
                xml.EndElement();
            }
            xml.EndElement();
        }
        if (blockId[i])
        {
            xml.StartElement("actionBlock");
            xml.Attribute("localId", std::to_string(blockId[i]));
            Position(xml, x(int(i)) + 60, y(int(i)));
            Connections(xml, {id[i]});
            for (const R8SFCAction& action : node.actions)
            {
                xml.StartElement("action");
                xml.Attribute("qualifier", action.qualifier.empty() ? "N" : action.qualifier);
                if (!action.duration.empty())
                    xml.Attribute("duration", action.duration);
                xml.StartElement("reference");
                xml.Attribute("name", action.name);
                xml.EndElement();
                xml.EndElement();
            }
            xml.EndElement();
        }
    }
    int row = 0;
    for (const std::string& comment : graph.comments)
    {
        xml.StartElement("comment");
        xml.Attribute("localId", std::to_string(nextId++));
        xml.Attribute("height", "60");
        xml.Attribute("width", "300");
        Position(xml, 1000, 20 + 80 * row++);
        xml.StartElement("content");
        xml.StartElement("xhtml:p");
        xml.Text(comment);
        xml.EndElement();
        xml.EndElement();
        xml.EndElement();
    }
    xml.EndElement(); // SFC
    // Our chart itself, so a round trip through us keeps its layout.
    xml.StartElement("addData");
    xml.StartElement("data");
    xml.Attribute("name", kR8ChartDataName);
    xml.Attribute("handleUnknown", "discard");
    xml.StartElement("chart");
    xml.Text(chart.chartText);
    xml.EndElement();
    xml.EndElement();
    xml.EndElement();
    xml.EndElement(); // body
    xml.EndElement(); // pou
}

} // namespace

bool CR8PLCopen::Export(const std::vector<R8SFCChartFile>& charts, std::string& out,
                        std::string& error, R8CodePage codePage, R8SFCReport* report)
{
    // The charts hold the editor's code page; the file is UTF-8.
    CR8CodePage page(codePage);
    std::vector<R8SFCChartFile> utf8;
    for (const R8SFCChartFile& chart : charts)
    {
        std::vector<std::string> lost;
        utf8.push_back({page.ToUtf8(chart.name, &lost), page.ToUtf8(chart.chartText, &lost)});
        if (report && !lost.empty())
        {
            std::string list;
            for (const std::string& what : lost)
                list += (list.empty() ? "" : ", ") + what;
            report->Add(chart.name, "",
                        "bytes the code page does not define are written as \"?\": " + list);
        }
    }
    CR8XmlWriter xml;
    xml.StartElement("project");
    xml.Attribute("xmlns", "http://www.plcopen.org/xml/tc6_0201");
    xml.Attribute("xmlns:xhtml", "http://www.w3.org/1999/xhtml");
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
    xml.Attribute("name", utf8.empty() ? std::string("Charts") : utf8.front().name);
    xml.StartElement("coordinateInfo");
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
    for (const R8SFCChartFile& chart : utf8)
        WritePou(xml, chart);
    xml.EndElement();
    xml.EndElement();
    xml.StartElement("instances");
    xml.StartElement("configurations");
    xml.EndElement();
    xml.EndElement();
    xml.EndElement();
    if (!xml.Finish(out))
    {
        error = "the XML library could not write the document";
        return false;
    }
    return true;
}
