/*
 * Drives the editor's page printing through a PageSink. PrintChart and PrintChartPage first send
 * the sink's layout to the editor with SetPrinter and read the folio counts. They then call Begin,
 * one StartPage/EndPage pair per page, and End, or Abort on any failure. PrinterSink hands back
 * the printer's own device context, made from the printer's DEVMODE and checked against its paper
 * list. RasterSink instead draws each page into one reused screen-resolution bitmap, mapped from
 * the layout's printer dots. It passes the finished rows to a derived class, which writes them
 * into a PDF, keeps them for a window, or saves them as PNG files.
 */
#include "workbench/host/Printing.h"

#include "workbench/host/PdfWriter.h"
#include "workbench/host/PictureWriter.h"

#include <winspool.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace sfchost
{

namespace
{

// Converts layout dots to PDF points when a page's size is given to the PDF writer.
constexpr double kPointsPerInch = 72.0;

// The editor's commands take text arguments, so a device context travels as the decimal value of
// its handle.
std::string Decimal(const void* handle)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(handle));
}

// All values are in device dots: resolution, printable area, the whole sheet and the printable
// area's offset on it, as LayoutPage expects them.
DeviceMetrics ReadMetrics(HDC dc)
{
    DeviceMetrics m;
    m.dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    m.dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    m.printableWidth = GetDeviceCaps(dc, HORZRES);
    m.printableHeight = GetDeviceCaps(dc, VERTRES);
    m.physicalWidth = GetDeviceCaps(dc, PHYSICALWIDTH);
    m.physicalHeight = GetDeviceCaps(dc, PHYSICALHEIGHT);
    m.offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX);
    m.offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    // A device that does not say how large its sheet is prints all of it.
    if (m.physicalWidth <= 0 || m.physicalHeight <= 0)
    {
        m.physicalWidth = m.printableWidth;
        m.physicalHeight = m.printableHeight;
        m.offsetX = 0;
        m.offsetY = 0;
    }
    return m;
}

// For error messages only: {"A", "B"} gives printers: "A", "B", and an empty list says no printer
// is installed.
std::string JoinNames(const std::vector<std::string>& names)
{
    if (names.empty())
        return "no printer is installed";
    std::string joined = "printers: ";
    for (std::size_t i = 0; i < names.size(); ++i)
        joined += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    return joined;
}

// The printer's settings with the paper and orientation asked for, checked
// against the papers the printer has.
bool PrinterSettings(const std::string& name, const PageRequest& request,
                     std::vector<unsigned char>& settings, std::string& error)
{
    // The printer handle is needed only to read the settings; it is closed below on every path
    // once it was opened.
    HANDLE printer = nullptr;
    if (!OpenPrinterA(const_cast<char*>(name.c_str()), &printer, nullptr))
    {
        error = "no printer named \"" + name + "\" (" + JoinNames(PrinterNames()) + ")";
        return false;
    }
    // With no output buffer and no flags the call returns only the byte size of the driver's
    // DEVMODE, which can include private driver data past DEVMODEA, so the buffer is sized from it
    // and not from sizeof.
    const LONG size =
        DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), nullptr, nullptr, 0);
    // One ok flag carries each step's result, so that ClosePrinter runs in one place whatever step
    // failed.
    bool ok = size >= static_cast<LONG>(sizeof(DEVMODEA));
    if (ok)
    {
        settings.assign(static_cast<std::size_t>(size), 0);
        auto* mode = reinterpret_cast<DEVMODEA*>(settings.data());
        ok = DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), mode, nullptr,
                                 DM_OUT_BUFFER) == IDOK;
        // Without a paper in the request the driver's current settings are kept untouched.
        if (ok && request.paper != nullptr)
        {
            mode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
            mode->dmPaperSize = request.paper->devicePaper;
            mode->dmOrientation = request.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            // Passing the edited mode both in and out lets the driver merge the new paper and
            // orientation into its own private part and return the result.
            ok = DocumentPropertiesA(nullptr, printer, const_cast<char*>(name.c_str()), mode, mode,
                                     DM_IN_BUFFER | DM_OUT_BUFFER) == IDOK;
        }
    }
    ClosePrinter(printer);
    if (!ok)
    {
        error = "the printer \"" + name + "\" gave no settings";
        return false;
    }
    if (request.paper == nullptr)
        return true;
    // The papers the printer's own capabilities list.
    const int count = DeviceCapabilitiesA(name.c_str(), nullptr, DC_PAPERS, nullptr, nullptr);
    std::vector<WORD> papers(count > 0 ? static_cast<std::size_t>(count) : 0u);
    if (count > 0)
        DeviceCapabilitiesA(name.c_str(), nullptr, DC_PAPERS,
                            reinterpret_cast<char*>(papers.data()), nullptr);
    // When the driver lists no papers (a count of zero or an error) the paper is accepted
    // unchecked; only a list that lacks it rejects the request.
    if (count > 0 && std::find(papers.begin(), papers.end(),
                               static_cast<WORD>(request.paper->devicePaper)) == papers.end())
    {
        error = "the printer \"" + name + "\" has no " + request.paper->name + " paper";
        return false;
    }
    return true;
}

} // namespace

// The first call with no buffer only learns the bytes needed, and level 4 returns names alone. A
// needed size of zero means no printers or a failure, and both give an empty list.
std::vector<std::string> PrinterNames()
{
    std::vector<std::string> names;
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersA(flags, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0)
        return names;
    std::vector<unsigned char> buffer(needed);
    if (!EnumPrintersA(flags, nullptr, 4, buffer.data(), needed, &needed, &count))
        return names;
    // The buffer holds count structures first, followed by the strings they point into.
    const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (info[i].pPrinterName != nullptr)
            names.emplace_back(info[i].pPrinterName);
    return names;
}

// Resolves the name, builds the settings, creates the context with them, then lays out the page;
// each failure sets error and returns null.
std::unique_ptr<PrinterSink> PrinterSink::Open(const std::string& wanted,
                                               const PageRequest& request, std::string& error)
{
    std::string name = wanted;
    if (name.empty())
    {
        // A default printer name too long for 512 bytes makes GetDefaultPrinterA fail, and it is
        // then reported as no default printer.
        char buffer[512] = {};
        DWORD size = sizeof buffer;
        if (!GetDefaultPrinterA(buffer, &size) || buffer[0] == '\0')
        {
            error = "no default printer (" + JoinNames(PrinterNames()) + ")";
            return nullptr;
        }
        name = buffer;
    }
    std::vector<unsigned char> settings;
    if (!PrinterSettings(name, request, settings, error))
        return nullptr;
    HDC dc = CreateDCA("WINSPOOL", name.c_str(), nullptr,
                       reinterpret_cast<const DEVMODEA*>(settings.data()));
    if (dc == nullptr)
    {
        error = "the printer \"" + name + "\" cannot be opened";
        return nullptr;
    }
    // The sink owns the context from here on, so returning null for an empty layout frees it
    // through the destructor.
    auto sink = std::make_unique<PrinterSink>(dc, name, request.margins);
    if (sink->Layout().IsEmpty())
    {
        error = "the margins leave no room on the printer's page";
        return nullptr;
    }
    return sink;
}

// The layout is computed once from the device's own metrics, so every page of the job has the same
// layout.
PrinterSink::PrinterSink(HDC printerDC, const std::string& printerName, const Margins& margins)
    : dc(printerDC), name(printerName), layout(LayoutPage(ReadMetrics(printerDC), margins))
{
}

// Aborts first, so a job still open is cancelled before its context is deleted.
PrinterSink::~PrinterSink()
{
    Abort();
    if (dc != nullptr)
        DeleteDC(dc);
}

bool PrinterSink::Begin(const std::string& document, std::string& error)
{
    DOCINFOA info = {};
    info.cbSize = sizeof info;
    info.lpszDocName = document.c_str();
    if (StartDocA(dc, &info) <= 0)
    {
        error = "the printer \"" + name + "\" refused the job";
        return false;
    }
    // Marks a job that Abort must cancel with AbortDoc.
    inDocument = true;
    return true;
}

// The folio numbers are not needed here: the printer prints whatever the caller draws on the
// returned context.
HDC PrinterSink::StartPage(int, int, std::string& error)
{
    if (::StartPage(dc) <= 0)
    {
        error = "the printer \"" + name + "\" refused a page";
        return nullptr;
    }
    return dc;
}

bool PrinterSink::EndPage(std::string& error)
{
    if (::EndPage(dc) <= 0)
    {
        error = "the printer \"" + name + "\" failed on a page";
        return false;
    }
    return true;
}

bool PrinterSink::End(std::string& error)
{
    // Cleared before EndDoc, so that after a failed end the destructor does not abort the job as
    // well.
    inDocument = false;
    if (EndDoc(dc) <= 0)
    {
        error = "the printer \"" + name + "\" failed to finish the job";
        return false;
    }
    return true;
}

void PrinterSink::Abort()
{
    if (inDocument)
        AbortDoc(dc);
    inDocument = false;
}

// One page as a 24-bit picture, reused for every page, mapped so that the
// layout's printer dots land on it at the screen's resolution.
struct RasterSink::Raster
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    // The screen's horizontal resolution, used for both axes.
    int dpi = 0;
    // The SaveDC level pushed for the current page; zero when no page state is pushed.
    int saved = 0;

    // The old bitmap is selected back before the bitmap is deleted, since a bitmap still selected
    // into a context cannot be deleted; the context goes last.
    ~Raster()
    {
        if (old != nullptr)
            SelectObject(dc, old);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (dc != nullptr)
            DeleteDC(dc);
    }
};

// Without a printer the layout is the requested paper at kDefaultDpi.
RasterSink::RasterSink(const PageRequest& request)
    : layout(LayoutPage(PaperMetrics(request, kDefaultDpi), request.margins))
{
}

RasterSink::RasterSink(const PageLayout& page) : layout(page) {}

RasterSink::~RasterSink() = default;

bool RasterSink::Begin(const std::string& document, std::string& error)
{
    if (layout.IsEmpty())
    {
        error = "the margins leave no room on the page";
        return false;
    }
    raster = std::make_unique<Raster>();
    HDC screen = GetDC(nullptr);
    raster->dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    // Falls back to 96 when the screen context or its resolution is unavailable.
    if (raster->dpi <= 0)
        raster->dpi = 96;
    // A page 4961 dots wide at 600 dpi on a 96 dpi screen becomes lround(4961 * 96 / 600) =
    // lround(793.76) = 794 pixels.
    raster->width =
        static_cast<int>(std::lround(double(layout.pageWidth) * raster->dpi / layout.dpiX));
    raster->height =
        static_cast<int>(std::lround(double(layout.pageHeight) * raster->dpi / layout.dpiY));
    // Each 24-bit row is padded to a multiple of 4 bytes: 794 pixels take 2382 bytes, and (2382 +
    // 3) & ~3 gives 2384.
    raster->stride = (raster->width * 3 + 3) & ~3;
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = raster->width;
    // A negative height makes the rows top-down, as Emit promises derived classes.
    bi.bmiHeader.biHeight = -raster->height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    raster->dc = CreateCompatibleDC(screen);
    raster->bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &raster->bits, nullptr, 0);
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    if (raster->dc == nullptr || raster->bitmap == nullptr)
    {
        error = "no page picture of " + std::to_string(raster->width) + " x " +
                std::to_string(raster->height);
        // Frees whatever part was made, so later calls report that no document was begun.
        raster.reset();
        return false;
    }
    // The previous bitmap is kept so the destructor can select it back.
    raster->old = SelectObject(raster->dc, raster->bitmap);
    // The derived class opens its output only once the page picture exists; if it fails, the
    // picture is dropped as well.
    if (!Open(document, error))
    {
        raster.reset();
        return false;
    }
    return true;
}

HDC RasterSink::StartPage(int x, int y, std::string& error)
{
    if (!raster)
    {
        error = "no document begun";
        return nullptr;
    }
    // Kept for derived classes that name their output after the folio.
    folioX = x;
    folioY = y;
    // Pending GDI drawing is flushed before the bits are written directly, so none of it lands
    // after the fill.
    GdiFlush();
    // Every byte set to 0xFF makes the page white, padding included.
    std::fill_n(static_cast<unsigned char*>(raster->bits),
                static_cast<std::size_t>(raster->stride) * raster->height, 0xFF);
    // The mapping set below is pushed as a saved state and popped in EndPage, so each page starts
    // from the same context.
    raster->saved = SaveDC(raster->dc);
    // Anisotropic mapping scales layout dots to screen pixels: with a 600 dpi layout and a 96 dpi
    // screen, 600 logical units span 96 pixels.
    SetMapMode(raster->dc, MM_ANISOTROPIC);
    SetWindowExtEx(raster->dc, layout.dpiX, layout.dpiY, nullptr);
    SetViewportExtEx(raster->dc, raster->dpi, raster->dpi, nullptr);
    // Device coordinate 0, 0 is the corner of the printable area.
    SetViewportOrgEx(
        raster->dc,
        static_cast<int>(std::lround(double(layout.originX) * raster->dpi / layout.dpiX)),
        static_cast<int>(std::lround(double(layout.originY) * raster->dpi / layout.dpiY)), nullptr);
    // A picture drawn smaller than it is (the summary of a wide chart) is
    // averaged rather than losing whole lines of pixels.
    SetStretchBltMode(raster->dc, HALFTONE);
    // Brush patterns are aligned to the page corner on every page.
    SetBrushOrgEx(raster->dc, 0, 0, nullptr);
    return raster->dc;
}

bool RasterSink::EndPage(std::string& error)
{
    if (!raster)
    {
        error = "no document begun";
        return false;
    }
    // Drops this page's mapping and any state the drawing left above it.
    if (raster->saved != 0)
        RestoreDC(raster->dc, raster->saved);
    raster->saved = 0;
    // Flushed so all of the page's drawing has reached the bits before they are handed on.
    GdiFlush();
    return Emit(raster->bits, raster->width, raster->height, raster->stride, error);
}

bool RasterSink::End(std::string& error)
{
    if (!raster)
    {
        error = "no document begun";
        return false;
    }
    // The picture is freed before Finish, so a later End or Abort finds no document.
    raster.reset();
    return Finish(error);
}

void RasterSink::Abort()
{
    // Nothing is discarded for a sink never begun or already ended, so PdfSink does not delete a
    // file it did not write.
    if (!raster)
        return;
    raster.reset();
    Discard();
}

PdfSink::PdfSink(const std::string& pdfFile, const PageRequest& request)
    : RasterSink(request), file(pdfFile)
{
}

PdfSink::~PdfSink() = default;

bool PdfSink::Open(const std::string& document, std::string& error)
{
    // A fresh writer for each document begun.
    pdf = std::make_unique<PdfWriter>();
    return pdf->Open(file, document, error);
}

bool PdfSink::Emit(const void* bits, int width, int height, int stride, std::string& error)
{
    std::vector<unsigned char> png;
    PngImage image;
    // The rows are encoded to PNG and read back as the PngImage that AddPage takes.
    if (!EncodePng24(bits, width, height, stride, png, error) || !ReadPngImage(png, image, error))
        return false;
    const PageLayout& page = Layout();
    // The page size in points: 4961 dots at 600 dpi give 4961 * 72 / 600 = 595.32 points.
    return pdf->AddPage(double(page.pageWidth) * kPointsPerInch / page.dpiX,
                        double(page.pageHeight) * kPointsPerInch / page.dpiY, image, error);
}

bool PdfSink::Finish(std::string& error)
{
    const bool ok = pdf->Close(error);
    pdf.reset();
    // A file whose end could not be written is no PDF.
    if (!ok)
        DeleteFileA(file.c_str());
    return ok;
}

void PdfSink::Discard()
{
    // A PDF that was not finished is not left behind as if it were one.
    std::string ignored;
    if (pdf)
        pdf->Close(ignored);
    pdf.reset();
    DeleteFileA(file.c_str());
}

// Each page replaces the last, so only the final page is kept; the copy outlives End, which frees
// the picture.
bool BitmapSink::Emit(const void* pixels, int w, int h, int rowBytes, std::string&)
{
    const auto* first = static_cast<const unsigned char*>(pixels);
    bits.assign(first, first + static_cast<std::size_t>(rowBytes) * h);
    width = w;
    height = h;
    stride = rowBytes;
    return true;
}

PngPageSink::PngPageSink(const std::string& filePrefix, const PageRequest& request)
    : RasterSink(request), prefix(filePrefix)
{
}

bool PngPageSink::Emit(const void* bits, int width, int height, int stride, std::string& error)
{
    std::vector<unsigned char> png;
    if (!EncodePng24(bits, width, height, stride, png, error))
        return false;
    const std::string file =
        prefix + "-" + std::to_string(FolioX()) + "-" + std::to_string(FolioY()) + ".png";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    const bool written =
        out != nullptr && std::fwrite(png.data(), 1, png.size(), out) == png.size();
    // The file is closed even after a short write, and a failure of either counts as a failed
    // page.
    const bool closed = out == nullptr || std::fclose(out) == 0;
    if (!written || !closed)
    {
        error = "cannot write " + file;
        return false;
    }
    // Only files written in full are listed.
    files.push_back(file);
    return true;
}

PageLayout PaperLayout(const PageRequest& request)
{
    return LayoutPage(PaperMetrics(request, kDefaultDpi), request.margins);
}

void ApplyPageLayout(const CommandRunner& runner, HWND editor, const PageLayout& page)
{
    runner.Execute(editor, {"SetPrinter", std::to_string(page.dpiX), std::to_string(page.dpiY),
                            std::to_string(page.folioWidth), std::to_string(page.folioHeight)});
}

namespace
{

bool PrintSummaryPage(const CommandRunner& runner, HWND editor, PageSink& sink, PrintReport& report,
                      std::string& error)
{
    const PageLayout& page = sink.Layout();
    HDC dc = sink.StartPage(0, 0, error);
    if (dc == nullptr)
        return false;
    // The picture is fitted to the folio and drawn from its corner.
    const int saved = SaveDC(dc);
    // A window origin of (-left, -top) maps logical (0, 0) to the folio's corner inside the
    // margins.
    SetWindowOrgEx(dc, -page.left, -page.top, nullptr);
    // The folio's size is given before SummaryPrint so that the picture is fitted to it.
    runner.Execute(editor, {"SetWidthSummaryPrint", std::to_string(page.folioWidth)});
    runner.Execute(editor, {"SetHeightSummaryPrint", std::to_string(page.folioHeight)});
    // A zero result means nothing was drawn, which is reported as an empty chart.
    const bool drawn = runner.Execute(editor, {"SummaryPrint", "1", Decimal(dc)}) != 0;
    // The origin shift is undone before EndPage so it does not outlast this page.
    RestoreDC(dc, saved);
    if (!drawn)
    {
        error = "the chart is empty: nothing to print";
        return false;
    }
    PrintedPage printed;
    // The summary is recorded as filling the whole folio rectangle.
    printed.placed =
        RECT{page.left, page.top, page.left + page.folioWidth, page.top + page.folioHeight};
    report.pages.push_back(printed);
    return sink.EndPage(error);
}

// Pages first to last - 1, counted left to right, then top to bottom.
bool PrintFolioPages(const CommandRunner& runner, HWND editor, PageSink& sink, PrintReport& report,
                     long long first, long long last, std::string& error)
{
    const PageLayout& page = sink.Layout();
    for (long long index = first; index < last; ++index)
    {
        // With 3 folios across, index 4 is folio x = 1, y = 1.
        const int x = static_cast<int>(index % report.across);
        const int y = static_cast<int>(index / report.across);
        HDC dc = sink.StartPage(x, y, error);
        if (dc == nullptr)
            return false;
        PrintedPage printed;
        printed.folioX = x;
        printed.folioY = y;
        // PrintFolioEx returns the address of a RECT as its result; a null result leaves placed
        // empty.
        const auto* placed = reinterpret_cast<const RECT*>(runner.Execute(
            editor, {"PrintFolioEx", std::to_string(x), std::to_string(y), Decimal(dc),
                     std::to_string(page.left), std::to_string(page.top)}));
        if (placed != nullptr)
            printed.placed = *placed;
        const auto* cells = reinterpret_cast<const RECT*>(
            runner.Execute(editor, {"GetFolioRect", std::to_string(x), std::to_string(y)}));
        if (cells != nullptr)
            printed.cells = *cells;
        // The page is recorded before EndPage, so a page that fails there is still in the report.
        report.pages.push_back(printed);
        if (!sink.EndPage(error))
            return false;
    }
    return true;
}

} // namespace

bool PrintChart(const CommandRunner& runner, HWND editor, PageSink& sink,
                const std::string& document, bool summary, PrintReport& report, std::string& error)
{
    // Cleared first, so a failed call leaves no pages from an earlier one.
    report = PrintReport();
    // SetPrinter goes first because the folio counts depend on the layout.
    ApplyPageLayout(runner, editor, sink.Layout());
    report.across = static_cast<int>(runner.Execute(editor, {"PrintGetNbHorzFolio"}));
    report.down = static_cast<int>(runner.Execute(editor, {"PrintGetNbVertFolio"}));
    // A summary does not need folio counts; whether its SummaryPrint draws anything decides if the
    // chart is empty.
    if (!summary && (report.across <= 0 || report.down <= 0))
    {
        error = "the chart is empty: nothing to print";
        return false;
    }
    // The document is begun only after the empty check, so an empty chart starts no print job and
    // creates no file.
    if (!sink.Begin(document, error))
        return false;
    const bool ok =
        summary ? PrintSummaryPage(runner, editor, sink, report, error)
                : PrintFolioPages(runner, editor, sink, report, 0,
                                  static_cast<long long>(report.across) * report.down, error);
    if (!ok)
    {
        // Any failure after Begin drops the document, so no partly printed job or file remains.
        sink.Abort();
        return false;
    }
    return sink.End(error);
}

bool PrintChartPage(const CommandRunner& runner, HWND editor, PageSink& sink, int pageIndex,
                    PrintReport& report, std::string& error)
{
    report = PrintReport();
    ApplyPageLayout(runner, editor, sink.Layout());
    report.across = static_cast<int>(runner.Execute(editor, {"PrintGetNbHorzFolio"}));
    report.down = static_cast<int>(runner.Execute(editor, {"PrintGetNbVertFolio"}));
    const long long pages = static_cast<long long>(report.across) * report.down;
    if (report.across <= 0 || report.down <= 0)
    {
        error = "the chart is empty: nothing to print";
        return false;
    }
    // The message counts from one: index 5 of 4 pages reads no page 6 of 4.
    if (pageIndex < 0 || pageIndex >= pages)
    {
        error = "no page " + std::to_string(pageIndex + 1) + " of " + std::to_string(pages);
        return false;
    }
    if (!sink.Begin("preview", error))
        return false;
    // A range of exactly one page, so the report holds only that folio.
    if (!PrintFolioPages(runner, editor, sink, report, pageIndex, pageIndex + 1, error))
    {
        sink.Abort();
        return false;
    }
    return sink.End(error);
}

} // namespace sfchost
