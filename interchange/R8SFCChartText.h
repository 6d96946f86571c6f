// Chart graph to our chart text and back, through the chart model itself:
// the layout places the graph, the document writes the text.
#pragma once

#include "interchange/R8SFCGraph.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Numbers the graph, lays it out and writes the chart text. Every link that
// the text's program section does not name as the graph has it is reported.
std::string SFCChartFromGraph(CR8SFCGraph& graph, R8SFCReport& report);

// The graph of a chart text: its steps, macro steps with their bodies and
// transitions, successors as the link matrix gives them, notes as comments.
CR8SFCGraph SFCGraphFromChart(std::string_view chartText, const std::string& name);

// "GS3" -> sorted successor names, as the program section of a chart text
// lists them ("_step GS3;" ... "_next GT4, GT6;").
std::map<std::string, std::vector<std::string>> SFCProgramSuccessors(std::string_view chartText);
