// Any bytes as IEC textual SFC: read, and when it reads, laid out as a
// chart, written back and read again.
#include "interchange/R8IECText.h"
#include "interchange/R8SFCChartText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CR8SFCGraph graph;
    R8SFCReport report;
    if (!CR8IECText::Read(text, "Fuzz", graph, report))
        return 0;
    std::string chart = SFCChartFromGraph(graph, report);
    CR8SFCGraph back;
    CR8IECText::Read(CR8IECText::Write(SFCGraphFromChart(chart, "Fuzz")), "Fuzz", back, report);
    return 0;
}
