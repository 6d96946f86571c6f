// Any bytes as a PLCopen file: an error or charts with a report, never a
// crash, a leak or undefined behaviour; the charts it gives export again.
#include "interchange/R8PLCopen.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::vector<R8SFCChartFile> charts;
    R8SFCReport report;
    std::string error;
    if (!CR8PLCopen::Import(xml, charts, report, error))
        return 0;
    std::string out;
    CR8PLCopen::Export(charts, out, error, R8CodePage::Windows1252, &report);
    return 0;
}
