// The script directives for charts in and out: .import FILE,
// .export plcopen|iec FILE and .check.
#include "workbench/host/BatchScript.h"
#include "workbench/host/ProjectLookup.h"
#include "workbench/host/HostInterchange.h"

namespace sfchost
{

// Any name other than .IMPORT and .EXPORT is handled as .check; words must not be empty, since
// words[0] is read unchecked.
bool BatchScript::Interchange(const std::vector<ScriptWord>& words)
{
    // Names compare in upper case, so ".Import" matches.
    const std::string name = UpperAscii(words[0].text);
    if (name == ".IMPORT")
    {
        if (words.size() != 2)
            return Fail("usage: .import FILE");
        std::vector<R8SFCChartFile> imported;
        std::vector<std::string> report;
        std::string error;
        if (!ImportChartFile(words[1].text, imported, report, error))
            return Fail(error);
        // Index the first new chart will get, made current after the loop.
        const std::size_t first = charts.size();
        for (const R8SFCChartFile& chart : imported)
        {
            // A failed open returns at once, leaving the charts opened so far in place.
            if (!OpenChart(nullptr))
                return false;
            runner.Execute(Current().Editor(), {"SetText", chart.chartText});
            Current().path = chart.name + ".sfc";
            // After the open, charts.size() is the new chart's 1-based number, e.g. 3 for the
            // third chart.
            std::fprintf(out, "import: chart %zu is %s\n", charts.size(), chart.name.c_str());
        }
        // An import with no charts keeps the current chart.
        if (!imported.empty())
            current = first;
        for (const std::string& line : report)
            std::fprintf(out, "import: %s\n", line.c_str());
        std::fprintf(out, "import %s: %zu chart(s), %zu report line(s)\n", words[1].text.c_str(),
                     imported.size(), report.size());
        lastValue = std::to_string(imported.size());
        haveValue = true;
        return true;
    }
    if (name == ".EXPORT")
    {
        if (words.size() != 3)
            return Fail("usage: .export plcopen|iec FILE");
        const std::string text = runner.Text(Current().Editor(), {"GetText"});
        std::string error;
        // A chart without a path is exported under the name "Chart".
        const std::string chartName =
            Current().path.empty() ? std::string("Chart") : ChartNameOf(Current().path);
        const std::string project = runner.Text(Current().Editor(), {"GetProjectPath"});
        // words[1] (plcopen or iec) is passed to ExportChartFile without a check here.
        if (!ExportChartFile(chartName, text, words[1].text, words[2].text, error, ProjectVariables(project)))
            return Fail(error);
        std::fprintf(out, "export %s -> %s\n", words[1].text.c_str(), words[2].text.c_str());
        return true;
    }
    // .check
    if (words.size() != 1)
        return Fail("usage: .check");
    const std::string text = runner.Text(Current().Editor(), {"GetText"});
    const std::vector<std::string> findings = CheckChartText(
        Current().path.empty() ? std::string("Chart") : ChartNameOf(Current().path), text);
    for (const std::string& line : findings)
        std::fprintf(out, "check: %s\n", line.c_str());
    std::fprintf(out, "check: %zu finding(s)\n", findings.size());
    // The number of findings becomes the script's value, as the chart count does for .import.
    lastValue = std::to_string(findings.size());
    haveValue = true;
    return true;
}

} // namespace sfchost
