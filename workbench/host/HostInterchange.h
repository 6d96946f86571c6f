// Charts in and out of PLCopen XML and IEC textual SFC for the host's
// directives and File menu.
#pragma once

#include "interchange/R8PLCopen.h"

#include <string>
#include <vector>

namespace sfchost
{

// Reads a PLCopen XML file, or IEC textual SFC when the file is no XML. The
// report lists what was kept in another form; false with error when the
// file cannot be read at all.
bool ImportChartFile(const std::string& file, std::vector<R8SFCChartFile>& charts,
                     std::vector<std::string>& report, std::string& error);

// format "plcopen" or "iec" (any case); a PLCopen file declares the
// project's variables when given.
bool ExportChartFile(const std::string& name, const std::string& chartText,
                     const std::string& format, const std::string& file, std::string& error,
                     const std::vector<R8SFCVariable>& variables = {});

// The structure check's findings for a chart text.
std::vector<std::string> CheckChartText(const std::string& name, const std::string& chartText);

// A chart's name from its file name (no folder, no extension).
std::string ChartNameOf(const std::string& file);

} // namespace sfchost
