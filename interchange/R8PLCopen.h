// PLCopen TC6 XML (2.01, and the 2.0 and 1.0 namespaces) in and out. Every
// SFC body of a file becomes one chart, named after its place: "Pou" for a
// POU's body, "Pou.Name" for the body of an action or a transition of it.
#pragma once

#include "interchange/R8CodePage.h"
#include "interchange/R8SFCGraph.h"

#include <string>
#include <string_view>
#include <vector>

// A variable of the project that a chart's code may use.
struct R8SFCVariable
{
    std::string name;
    std::string type;    // an IEC type name: elementary, or a derived or block type
    std::string initial; // empty for none
};

struct R8SFCChartFile
{
    std::string name;
    std::string chartText; // our chart text
    // Exported as the POU's external variables and the configuration's
    // global variables (with their initial values); not read on import.
    std::vector<R8SFCVariable> variables = {};
};

class CR8PLCopen
{
public:
    // False with error set when the file is no PLCopen project at all or
    // not well-formed XML; otherwise every chart found, and the report says
    // what was kept in another form or could not be kept. The file's own
    // encoding is read from its declaration or byte order mark; the charts'
    // texts are in codePage, and a character it cannot hold is a "?" and a
    // report line.
    static bool Import(std::string_view xml, std::vector<R8SFCChartFile>& charts,
                       R8SFCReport& report, std::string& error,
                       R8CodePage codePage = R8CodePage::Windows1252);
    // One project with a program POU per chart. Positions come from our
    // grid, conditions are inline ST, actions action blocks referring to the
    // POU's actions; our chart text rides along in addData, so importing
    // the file again restores the very same charts.
    // The charts' texts are in codePage; the file is UTF-8. What had to be
    // changed on the way (a byte the code page leaves undefined, an empty
    // condition) goes to report when one is given.
    static bool Export(const std::vector<R8SFCChartFile>& charts, std::string& xml,
                       std::string& error, R8CodePage codePage = R8CodePage::Windows1252,
                       R8SFCReport* report = nullptr);
};

// The addData name under which our chart text travels.
extern const char* const kR8ChartDataName;
