// sfctool: charts in and out of PLCopen TC6 XML and IEC 61131-3 textual
// SFC, and the structure check, from the command line.
#include "interchange/R8IECText.h"
#include "interchange/R8PLCopen.h"
#include "interchange/R8SFCChartText.h"
#include "interchange/R8SFCCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Exit codes.
constexpr int kOk = 0;
constexpr int kFindings = 1; // check: findings; import: a report was written
constexpr int kUsage = 2;
constexpr int kInput = 3;  // unreadable or malformed input
constexpr int kOutput = 4; // output could not be written

// Printed to stdout for --help, and to stderr after any usage error.
const char* const kHelp =
    "usage: sfctool COMMAND ...\n"
    "\n"
    "  sfctool import FILE -o DIR [--codepage 1252|latin1|utf8]\n"
    "      Reads a PLCopen TC6 XML file (or IEC 61131-3 textual SFC when it is\n"
    "      not XML) and writes one chart per SFC body or POU into DIR as\n"
    "      NAME.sfc (NAME-2.sfc and so on when names differ only in case or\n"
    "      in characters a file name cannot hold), and import-report.txt with\n"
    "      what was translated, kept in another form or left out. Chart texts\n"
    "      are in the code page given (Windows-1252 unless told).\n"
    "  sfctool export CHART.sfc --to plcopen|iec [-o FILE] [--codepage ...]\n"
    "      Writes the chart as PLCopen TC6 XML (UTF-8) or as IEC textual SFC\n"
    "      (in the chart's code page), to standard output without -o.\n"
    "  sfctool check CHART.sfc\n"
    "      Checks the structure: an initial step, reachable steps, conditions,\n"
    "      dead ends, ways back, steps linked to steps and transitions to\n"
    "      transitions. One message line per finding.\n"
    "  sfctool --help\n"
    "\n"
    "exit status: 0 done (check: no findings), 1 check findings or import\n"
    "findings reported, 2 wrong usage, 3 input unreadable or malformed,\n"
    "4 output not written.\n";

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream data;
    data << in.rdbuf();
    text = data.str();
    // A read error partway through also makes the result false, not only a failed open.
    return !in.bad();
}

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // An existing file is truncated; good() after close reports a failed open, write or close
    // alike.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return out.good();
}

std::string Stem(const std::string& path)
{
    // The last path part without its final extension: "in/Pump.v1.sfc" gives "Pump.v1", which is
    // used as the chart or graph name.
    return std::filesystem::path(path).stem().string();
}

// A chart name as a file name: letters, digits, '.', '-' and '_' stay.
std::string FileName(const std::string& name)
{
    std::string out;
    for (char c : name)
    {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '-' || c == '_';
        // Every other byte, each byte of a multibyte character too, becomes '_', so "Fill Tank"
        // gives "Fill_Tank"; with slashes gone and "." and ".." replaced below, a name cannot
        // climb out of DIR.
        out += keep ? c : '_';
    }
    if (out.empty() || out == "." || out == "..")
        out = "chart";
    return out;
}

// Whether text is a chart: it has a chart block header line.
bool IsChart(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size())
    {
        // A line ends at CR or LF; a CRLF pair leaves an empty line between, which matches
        // nothing.
        std::size_t eol = text.find_first_of("\r\n", pos);
        if (eol == std::string::npos)
            eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        // Only ASCII letters are upper-cased, so "#info=SfcChart" matches, but the whole line must
        // equal the marker with no spaces.
        for (char& c : line)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        if (line == "#INFO=SFCCHART" || line == "#INFO=WSGE1EDT")
            return true;
        pos = eol + 1;
    }
    return false;
}

// Reads a chart file; false (with the message printed) when it cannot be
// read or is no chart.
bool ReadChart(const std::string& input, std::string& chart)
{
    if (!ReadFile(input, chart))
    {
        std::fprintf(stderr, "sfctool: cannot read %s\n", input.c_str());
        return false;
    }
    if (!IsChart(chart))
    {
        std::fprintf(stderr, "sfctool: %s is not a chart: it has no \"#info=SFCCHART\" line\n",
                     input.c_str());
        return false;
    }
    return true;
}

int Import(const std::string& input, const std::string& dir, R8CodePage codePage)
{
    std::string data;
    if (!ReadFile(input, data))
    {
        std::fprintf(stderr, "sfctool: cannot read %s\n", input.c_str());
        return kInput;
    }
    // Above 1 MiB, a progress counter on stderr replaces the line per chart on stdout.
    bool large = data.size() > 1024 * 1024;
    if (large)
        std::fprintf(stderr, "reading %s (%.1f MB)...\n", input.c_str(), data.size() / 1048576.0);
    std::vector<R8SFCChartFile> charts;
    R8SFCReport report;
    std::string error;
    // Leading whitespace and byte-order-mark bytes are skipped as a set; the input is XML when the
    // next character is '<', and an empty file goes to the textual reader.
    std::size_t start = data.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (start != std::string::npos && data[start] == '<')
    {
        if (!CR8PLCopen::Import(data, charts, report, error, codePage))
        {
            std::fprintf(stderr, "sfctool: %s: %s\n", input.c_str(), error.c_str());
            return kInput;
        }
    }
    else
    {
        std::vector<CR8SFCGraph> graphs;
        // On failure the report lines are the error messages.
        if (!CR8IECText::ReadAll(data, Stem(input), graphs, report, codePage))
        {
            for (const std::string& line : report.lines)
                std::fprintf(stderr, "%s\n", line.c_str());
            return kInput;
        }
        for (CR8SFCGraph& graph : graphs)
            charts.push_back({graph.name, SFCChartFromGraph(graph, report)});
    }
    std::error_code code;
    // A failure here is not reported directly; it shows up as a failed write below.
    std::filesystem::create_directories(dir, code);
    std::size_t done = 0;
    // Names that differ only in case or in characters a file name cannot
    // hold would share a file (on Windows even "Main" and "main"): each
    // chart gets a file of its own.
    std::map<std::string, std::pair<std::string, std::string>>
        taken; // upper-case file name -> file, chart
    for (const R8SFCChartFile& chart : charts)
    {
        std::string base = FileName(chart.name);
        std::string file = base;
        // Upper-cases ASCII only, giving the key under which names clash on a case-insensitive
        // file system.
        auto key = [](std::string name)
        {
            for (char& c : name)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            return name;
        };
        // The first free suffix wins: charts "Main", "main" and "MAIN" go to Main.sfc, main-2.sfc
        // and MAIN-3.sfc.
        for (int n = 2; taken.count(key(file + ".sfc")); ++n)
            file = base + "-" + std::to_string(n);
        if (file != base)
        {
            // A renamed chart means base.sfc was already taken, so this entry names the chart that
            // holds it.
            const auto& other = taken[key(base + ".sfc")];
            report.Add(chart.name, "",
                       "is written to " + file + ".sfc: " + other.first + " holds chart " +
                           other.second);
        }
        // Renamed names are recorded too, so a later chart literally named "main-2" moves on to
        // the next suffix.
        taken[key(file + ".sfc")] = {file + ".sfc", chart.name};
        std::filesystem::path path = std::filesystem::path(dir) / (file + ".sfc");
        // The first failed write stops the import with status 4; files already written stay.
        if (!WriteFile(path, chart.chartText))
        {
            std::fprintf(stderr, "sfctool: cannot write %s\n", path.string().c_str());
            return kOutput;
        }
        ++done;
        // Progress is printed every 100 charts and once more at the last.
        if (large && (done % 100 == 0 || done == charts.size()))
            std::fprintf(stderr, "\rcharts written: %zu of %zu", done, charts.size());
        else if (!large)
            std::printf("%s -> %s\n", chart.name.c_str(), path.string().c_str());
    }
    if (large)
        std::fprintf(stderr, "\n");
    std::string reportText;
    for (const std::string& line : report.lines)
        reportText += line + "\n";
    std::filesystem::path reportPath = std::filesystem::path(dir) / "import-report.txt";
    // The report file is written even when it has no lines.
    if (!WriteFile(reportPath, reportText))
    {
        std::fprintf(stderr, "sfctool: cannot write %s\n", reportPath.string().c_str());
        return kOutput;
    }
    std::printf("%zu chart(s), %zu report line(s) in %s\n", charts.size(), report.lines.size(),
                reportPath.string().c_str());
    std::fputs(reportText.c_str(), stdout);
    // Any report line, renames included, gives status 1.
    return report.lines.empty() ? kOk : kFindings;
}

int Export(const std::string& input, const std::string& to, const std::string& output,
           R8CodePage codePage)
{
    std::string chart;
    // The input is checked before --to, so a bad input with a bad target gives status 3, not 2.
    if (!ReadChart(input, chart))
        return kInput;
    std::string text;
    R8SFCReport report;
    if (to == "plcopen")
    {
        std::string error;
        // Export takes a list of name and text pairs; here it gets one, named after the file stem.
        if (!CR8PLCopen::Export({{Stem(input), chart}}, text, error, codePage, &report))
        {
            std::fprintf(stderr, "sfctool: %s\n", error.c_str());
            return kOutput;
        }
    }
    else if (to == "iec")
    {
        // This path adds no report lines, so it returns 0 unless the write fails.
        text = CR8IECText::Write(SFCGraphFromChart(chart, Stem(input)));
    }
    else
    {
        std::fprintf(stderr, "sfctool: --to takes plcopen or iec, not \"%s\"\n", to.c_str());
        return kUsage;
    }
    // Notes go to stderr, so without -o stdout holds only the exported text.
    for (const std::string& line : report.lines)
        std::fprintf(stderr, "%s\n", line.c_str());
    if (output.empty())
    {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return report.lines.empty() ? kOk : kFindings;
    }
    if (!WriteFile(output, text))
    {
        std::fprintf(stderr, "sfctool: cannot write %s\n", output.c_str());
        return kOutput;
    }
    return report.lines.empty() ? kOk : kFindings;
}

int Check(const std::string& input)
{
    std::string chart;
    if (!ReadChart(input, chart))
        return kInput;
    CR8SFCGraph graph = SFCGraphFromChart(chart, Stem(input));
    R8SFCReport report;
    // Run returns the finding count and puts one message line per finding into the report.
    int findings = CR8SFCCheck::Run(graph, report);
    for (const std::string& line : report.lines)
        std::printf("%s\n", line.c_str());
    std::printf("%d finding(s)\n", findings);
    return findings ? kFindings : kOk;
}

int Usage(const char* message)
{
    std::fprintf(stderr, "sfctool: %s\n%s", message, kHelp);
    return kUsage;
}

int Run(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help")
    {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    std::string input;
    std::string output;
    std::string to;
    R8CodePage codePage = R8CodePage::Windows1252;
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        // Each of these takes the next argument as its value; when one is repeated, the last value
        // wins.
        if (args[i] == "-o" || args[i] == "--to" || args[i] == "--codepage")
        {
            if (i + 1 >= args.size())
                return Usage((args[i] + " needs a value").c_str());
            if (args[i] == "--codepage")
            {
                if (!CR8CodePage::FromName(args[i + 1], codePage))
                    return Usage(("unknown code page " + args[i + 1]).c_str());
            }
            else
            {
                (args[i] == "-o" ? output : to) = args[i + 1];
            }
            ++i;
        }
        else if (args[i].size() > 1 && args[i][0] == '-')
        {
            // A lone "-" fails the length test and is taken as the input name.
            return Usage(("unknown option " + args[i]).c_str());
        }
        else if (input.empty())
        {
            input = args[i];
        }
        else
        {
            return Usage(("one input only: " + args[i]).c_str());
        }
    }
    // This is checked before the command, so an unknown command without an input reports the
    // missing input.
    if (input.empty())
        return Usage("no input file given");
    if (command == "import")
    {
        if (output.empty())
            return Usage("import needs -o DIR");
        return Import(input, output, codePage);
    }
    if (command == "export")
    {
        if (to.empty())
            return Usage("export needs --to plcopen or --to iec");
        return Export(input, to, output, codePage);
    }
    if (command == "check")
        return Check(input);
    // An unknown command is reported only after all its arguments have been parsed.
    return Usage(("unknown command " + command).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    // Any std::exception escaping a command is printed and ends with the input status 3.
    try
    {
        return Run(argc, argv);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "sfctool: %s\n", e.what());
        return kInput;
    }
}
