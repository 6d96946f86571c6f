// IEC 61131-3 textual SFC: INITIAL_STEP/STEP ... END_STEP with action
// associations, TRANSITION name FROM ... TO ... := condition; END_TRANSITION
// and ACTION ... END_ACTION, with our step and transition names (GS3, GT4).
// A comment right before a step or transition is its note; "(*@NOTE ...*)"
// is a free note of the chart.
#pragma once

#include "interchange/R8SFCGraph.h"

#include <string>
#include <string_view>

class CR8IECText
{
public:
    // The graph's numbers must be assigned. Macro steps are written as the
    // steps of their bodies, which is how the program runs them.
    static std::string Write(const CR8SFCGraph& graph);
    // Reads the text into graph (named name); false on a syntax error, which
    // the report names with its line. Unknown declarations (PROGRAM, VAR
    // blocks) are stepped over.
    static bool Read(std::string_view text, const std::string& name, CR8SFCGraph& graph,
                     R8SFCReport& report);
};
