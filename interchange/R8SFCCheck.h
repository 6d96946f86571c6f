// Structure check of a chart graph: a chart without an initial step, steps
// no initial step reaches, transitions without a condition, dead ends, and
// steps caught in a loop that never leads back, steps linked straight to
// steps and transitions to transitions. Each finding is a message
// line that names the element (GS3, GT4), so the editor can jump to it.
#pragma once

#include "interchange/R8SFCGraph.h"

class CR8SFCCheck
{
public:
    // Appends the findings to the report; answers how many there were.
    static int Run(const CR8SFCGraph& graph, R8SFCReport& report);
};
