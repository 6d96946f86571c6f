/*
 * Converts paper sizes in millimetres into device dots and works out where the folio rectangle
 * falls on a page. FindPaper picks a paper from a fixed table. PaperMetrics turns a request into
 * the metrics of a sheet with no border. LayoutPage clips the requested margins against whatever
 * metrics it is given, so the same layout code serves a real printer and the case with no printer.
 */
#include "workbench/host/PageGeometry.h"

#include "support/TextCase.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sfchost
{

namespace
{

constexpr double kMmPerInch = 25.4;

// Sizes in millimetres; the codes are those of the Windows paper list.
const PaperSize kPapers[] = {
    {"A4", 210.0, 297.0, 9},
    {"Letter", 215.9, 279.4, 1},
};

// Rounds to the nearest dot: A4 at 600 dpi is 210 / 25.4 * 600 = 4960.6, so 4961 dots wide, and
// 297 mm gives 7016 dots high.
int Dots(double mm, int dpi)
{
    return static_cast<int>(std::lround(mm / kMmPerInch * dpi));
}

bool SameName(const std::string& a, const char* b)
{
    return r8::EqualsNoCase(a, b);
}

} // namespace

const PaperSize* FindPaper(const std::string& name)
{
    for (const PaperSize& paper : kPapers)
        if (SameName(name, paper.name))
            return &paper;
    return nullptr;
}

DeviceMetrics PaperMetrics(const PageRequest& request, int dpi)
{
    DeviceMetrics m;
    // A missing paper or a non-positive resolution yields all-zero metrics, which LayoutPage then
    // turns into an empty page.
    if (request.paper == nullptr || dpi <= 0)
        return m;
    double w = request.paper->widthMm;
    double h = request.paper->heightMm;
    if (request.landscape)
        std::swap(w, h);
    m.dpiX = dpi;
    m.dpiY = dpi;
    m.physicalWidth = Dots(w, dpi);
    m.physicalHeight = Dots(h, dpi);
    m.printableWidth = m.physicalWidth;
    m.printableHeight = m.physicalHeight;
    return m;
}

PageLayout LayoutPage(const DeviceMetrics& device, const Margins& margins)
{
    PageLayout page;
    const auto valid = [](double mm) { return mm >= 0 && std::isfinite(mm); };
    // A zero resolution, or a negative, infinite or NaN margin, returns the zero-sized layout,
    // which IsEmpty reports.
    if (device.dpiX <= 0 || device.dpiY <= 0 || !valid(margins.left) || !valid(margins.top) ||
        !valid(margins.right) || !valid(margins.bottom))
        return page;
    page.dpiX = device.dpiX;
    page.dpiY = device.dpiY;
    page.pageWidth = device.physicalWidth;
    page.pageHeight = device.physicalHeight;
    page.originX = device.offsetX;
    page.originY = device.offsetY;
    // Each edge: the margin from the sheet's edge, or the device's own
    // border where that is wider.
    const auto span = [](int physical, int offset, int printable, int before, int after, int& start)
    {
        // Example at 600 dpi with 10 mm margins (236 dots), a 4961-dot sheet, offset 100 and 4761
        // printable: first is 236, last is min(4725, 4861) = 4725, start is 136 in device dots and
        // the span is 4489.
        const int first = std::max(before, offset);
        const int last = std::min(physical - after, offset + printable);
        start = first - offset;
        return std::max(last - first, 0);
    };
    page.folioWidth =
        span(device.physicalWidth, device.offsetX, device.printableWidth,
             Dots(margins.left, device.dpiX), Dots(margins.right, device.dpiX), page.left);
    page.folioHeight =
        span(device.physicalHeight, device.offsetY, device.printableHeight,
             Dots(margins.top, device.dpiY), Dots(margins.bottom, device.dpiY), page.top);
    return page;
}

std::string DescribePage(const PageRequest& request)
{
    return std::string(request.paper != nullptr ? request.paper->name : "?") +
           (request.landscape ? " landscape" : " portrait");
}

} // namespace sfchost
