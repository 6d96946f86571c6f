// IEC 61131-3 textual SFC: INITIAL_STEP/STEP ... END_STEP with action
// associations, TRANSITION name (PRIORITY := n) FROM ... TO ... := condition;
// END_TRANSITION and ACTION ... END_ACTION, with our step and transition
// names (GS3, GT4). A comment right before a step or transition is its note;
// "(*@NOTE ...*)" is a free note of the chart.
#pragma once

#include "interchange/R8CodePage.h"
#include "interchange/R8SFCGraph.h"

#include <string>
#include <string_view>
#include <vector>

class CR8IECText
{
public:
    // The graph's numbers must be assigned. Macro steps are written as the
    // steps of their bodies, which is how the program runs them; a macro
    // step's note becomes a free note. The text is in the charts' code page.
    static std::string Write(const CR8SFCGraph& graph);
    // Reads every chart of the text: one per PROGRAM or FUNCTION_BLOCK (named
    // after it), and one named name for elements outside any POU. False on a
    // syntax error, which the report names with its line. Configurations,
    // resources, tasks, types, functions and variable declarations are
    // stepped over and reported; step flags and times of the text's step
    // names become ours; names are compared without regard to case. A text
    // with a byte order mark or in UTF-8 is converted to codePage.
    static bool ReadAll(std::string_view text, const std::string& name,
                        std::vector<CR8SFCGraph>& graphs, R8SFCReport& report,
                        R8CodePage codePage = R8CodePage::Windows1252);
    // The first chart of the text; the others are reported as left out.
    static bool Read(std::string_view text, const std::string& name, CR8SFCGraph& graph,
                     R8SFCReport& report, R8CodePage codePage = R8CodePage::Windows1252);
};
