// Where the folios go on paper: paper sizes, and the folio rectangle a page
// leaves inside its margins and the device's printable area. Plain C++, so
// it is tested without a printer.
#pragma once

#include <string>

namespace sfchost
{

struct PaperSize
{
    const char* name;
    double widthMm; // portrait
    double heightMm;
    short devicePaper; // the DMPAPER_ code a printer driver knows it by
};

// A4 or Letter (any case); null for a paper the host does not know.
const PaperSize* FindPaper(const std::string& name);

struct Margins
{
    double left = 10.0; // millimetres from the sheet's edges
    double top = 10.0;
    double right = 10.0;
    double bottom = 10.0;
};

// What the user asks for: paper, orientation, margins.
struct PageRequest
{
    const PaperSize* paper = FindPaper("A4");
    bool landscape = false;
    Margins margins;
};

// A device's page, in its own dots: resolution, the whole sheet, and the
// part of it the device can mark (its origin is device coordinate 0, 0).
struct DeviceMetrics
{
    int dpiX = 0;
    int dpiY = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
    int printableWidth = 0;
    int printableHeight = 0;
};

// The resolution the folios are laid out at when there is no printer.
constexpr int kDefaultDpi = 600;

// A sheet of paper with no unprintable border, as a printer of dpi would
// see it: the page the host lays folios out on without a printer.
DeviceMetrics PaperMetrics(const PageRequest& request, int dpi);

// One folio per page: its top left corner in device coordinates and its
// size, in dots. Empty (zero size) when the margins leave nothing.
struct PageLayout
{
    int dpiX = 0;
    int dpiY = 0;
    int left = 0;
    int top = 0;
    int folioWidth = 0;
    int folioHeight = 0;
    int pageWidth = 0; // the whole sheet
    int pageHeight = 0;
    int originX = 0; // where device coordinate 0, 0 is on the sheet
    int originY = 0;
    bool IsEmpty() const { return folioWidth <= 0 || folioHeight <= 0; }
};

// The margins measured from the sheet's edges, moved inwards where the
// device cannot print that close to the edge.
PageLayout LayoutPage(const DeviceMetrics& device, const Margins& margins);

// "A4 portrait", "Letter landscape".
std::string DescribePage(const PageRequest& request);

} // namespace sfchost
