/*
 * Converts charts between the editor's chart text and two interchange forms, PLCopen XML and IEC
 * textual SFC, and checks a chart's structure. Import reads a file into one or more named chart
 * texts plus report lines; export turns one chart text into a file; the check returns findings as
 * lines. Format errors come back through the error string, and the function returns false.
 */
#include "workbench/host/HostInterchange.h"

#include "interchange/R8IECText.h"
#include "interchange/R8SFCChartText.h"
#include "interchange/R8SFCCheck.h"

#include <fstream>
#include <sstream>

namespace sfchost
{

std::string ChartNameOf(const std::string& file)
{
    // "C:\\a\\Tank.v2.sfc" gives "Tank.v2"; a name that starts with its only dot, such as ".sfc",
    // is kept whole, and an empty result becomes "Chart".
    const std::size_t slash = file.find_last_of("/\\");
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name.empty() ? std::string("Chart") : name;
}

bool ImportChartFile(const std::string& file, std::vector<R8SFCChartFile>& charts,
                     std::vector<std::string>& report, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream data;
    data << in.rdbuf();
    const std::string text = data.str();
    R8SFCReport findings;
    // A file whose first character past blanks and the listed leading bytes is '<' is read as
    // PLCopen XML; any other file, including an empty one, is read as IEC text.
    const std::size_t start = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (start != std::string::npos && text[start] == '<')
    {
        if (!CR8PLCopen::Import(text, charts, findings, error))
            return false;
    }
    else
    {
        std::vector<CR8SFCGraph> graphs;
        if (!CR8IECText::ReadAll(text, ChartNameOf(file), graphs, findings))
        {
            // The IEC reader's first finding becomes the error, or "malformed text" when it gave
            // none.
            error = findings.lines.empty() ? "malformed text" : findings.lines.front();
            return false;
        }
        for (CR8SFCGraph& graph : graphs)
            charts.push_back({graph.name, SFCChartFromGraph(graph, findings)});
    }
    report = findings.lines;
    return true;
}

bool ExportChartFile(const std::string& name, const std::string& chartText,
                     const std::string& format, const std::string& file, std::string& error,
                     const std::vector<R8SFCVariable>& variables)
{
    std::string out;
    std::string kind;
    // Only ASCII capitals are lowered, so "PLCopen" and "IEC" are accepted as well.
    for (char c : format)
        kind += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (kind == "plcopen")
    {
        if (!CR8PLCopen::Export({{name, chartText, variables}}, out, error))
            return false;
    }
    else if (kind == "iec")
    {
        out = CR8IECText::Write(SFCGraphFromChart(chartText, name));
    }
    else
    {
        error = "unknown format " + format + " (plcopen or iec)";
        return false;
    }
    // The file is opened only after the conversion succeeded, so a failed conversion leaves any
    // existing file alone.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << out;
    stream.close();
    // The check comes after close, so a failed open, write or flush all report "cannot write".
    if (!stream)
    {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

std::vector<std::string> CheckChartText(const std::string& name, const std::string& chartText)
{
    R8SFCReport report;
    CR8SFCCheck::Run(SFCGraphFromChart(chartText, name), report);
    return report.lines;
}

} // namespace sfchost
