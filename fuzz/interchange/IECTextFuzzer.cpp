// Any bytes as IEC textual SFC: read (every POU a chart), and when it
// reads, each chart laid out, written back and read again.
#include "interchange/R8IECText.h"
#include "interchange/R8SFCChartText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<CR8SFCGraph> graphs;
    R8SFCReport report;
    if (!CR8IECText::ReadAll(text, "Fuzz", graphs, report))
        return 0;
    for (CR8SFCGraph& graph : graphs) {
        std::string chart = SFCChartFromGraph(graph, report);
        std::vector<CR8SFCGraph> back;
        CR8IECText::ReadAll(CR8IECText::Write(SFCGraphFromChart(chart, "Fuzz")), "Fuzz", back, report);
    }
    return 0;
}
