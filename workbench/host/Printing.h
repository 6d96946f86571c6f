// Printing a chart: every folio of the editor's layout onto a page of its
// own (the editor's PrintFolioEx), or one reduced picture of the whole chart
// (SummaryPrint), onto a printer or into a PDF file.
#pragma once

#include "workbench/host/CommandRunner.h"
#include "workbench/host/PageGeometry.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace sfchost
{

class PdfWriter;

// Where pages go: a printer's device context, or pictures collected into a
// PDF file. Every page has the same layout.
class PageSink
{
public:
    virtual ~PageSink() = default;
    virtual const PageLayout& Layout() const = 0;
    virtual bool Begin(const std::string& document, std::string& error) = 0;
    // The context to draw folio (folioX, folioY) on; null with a reason on
    // failure.
    virtual HDC StartPage(int folioX, int folioY, std::string& error) = 0;
    virtual bool EndPage(std::string& error) = 0;
    virtual bool End(std::string& error) = 0;
    // Drops a document begun but not ended, so nothing half done is printed.
    virtual void Abort() = 0;
};

class PrinterSink : public PageSink
{
public:
    // The named printer (the default printer for an empty name) set to the
    // paper and orientation asked for; null with a message naming the
    // printers there are when it is missing or cannot take that paper.
    static std::unique_ptr<PrinterSink> Open(const std::string& name, const PageRequest& request,
                                             std::string& error);
    // A context the print dialog made; owned from now on.
    PrinterSink(HDC dc, const std::string& name, const Margins& margins);
    ~PrinterSink() override;
    PrinterSink(const PrinterSink&) = delete;
    PrinterSink& operator=(const PrinterSink&) = delete;

    const std::string& Name() const { return name; }
    const PageLayout& Layout() const override { return layout; }
    bool Begin(const std::string& document, std::string& error) override;
    HDC StartPage(int folioX, int folioY, std::string& error) override;
    bool EndPage(std::string& error) override;
    bool End(std::string& error) override;
    void Abort() override;

private:
    HDC dc;
    std::string name;
    PageLayout layout;
    bool inDocument = false;
};

// Pages drawn at the screen's resolution, so the editor's folio pictures
// land on them pixel for pixel. The layout is the paper asked for at the
// resolution the host uses without a printer, so the folios match what the
// editor shows. What becomes of each page is the derived class's.
class RasterSink : public PageSink
{
public:
    explicit RasterSink(const PageRequest& request);
    // Another device's page (a printer's), drawn as that device would.
    explicit RasterSink(const PageLayout& page);
    ~RasterSink() override;
    RasterSink(const RasterSink&) = delete;
    RasterSink& operator=(const RasterSink&) = delete;

    const PageLayout& Layout() const override { return layout; }
    bool Begin(const std::string& document, std::string& error) override;
    HDC StartPage(int folioX, int folioY, std::string& error) override;
    bool EndPage(std::string& error) override;
    bool End(std::string& error) override;
    void Abort() override;

protected:
    virtual bool Open(const std::string& document, std::string& error) = 0;
    // One finished page as 24-bit top-down BGR rows.
    virtual bool Emit(const void* bits, int width, int height, int stride, std::string& error) = 0;
    virtual bool Finish(std::string& error) = 0;
    virtual void Discard() = 0;
    int FolioX() const { return folioX; }
    int FolioY() const { return folioY; }

private:
    struct Raster;
    PageLayout layout;
    std::unique_ptr<Raster> raster;
    int folioX = 0;
    int folioY = 0;
};

// The pages as one PDF file, each page a picture.
class PdfSink : public RasterSink
{
public:
    PdfSink(const std::string& file, const PageRequest& request);
    ~PdfSink() override;

protected:
    bool Open(const std::string& document, std::string& error) override;
    bool Emit(const void* bits, int width, int height, int stride, std::string& error) override;
    bool Finish(std::string& error) override;
    void Discard() override;

private:
    std::string file;
    std::unique_ptr<PdfWriter> pdf;
};

// The last page drawn, kept as 24-bit rows for a window to show.
class BitmapSink : public RasterSink
{
public:
    using RasterSink::RasterSink;
    const std::vector<unsigned char>& Bits() const { return bits; }
    int Width() const { return width; }
    int Height() const { return height; }
    int Stride() const { return stride; }

protected:
    bool Open(const std::string&, std::string&) override { return true; }
    bool Emit(const void* pixels, int w, int h, int rowBytes, std::string& error) override;
    bool Finish(std::string&) override { return true; }
    void Discard() override {}

private:
    std::vector<unsigned char> bits;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// The pages as PNG files PREFIX-X-Y.png, X and Y the folio's.
class PngPageSink : public RasterSink
{
public:
    PngPageSink(const std::string& prefix, const PageRequest& request);
    const std::vector<std::string>& Files() const { return files; }

protected:
    bool Open(const std::string&, std::string&) override { return true; }
    bool Emit(const void* bits, int width, int height, int stride, std::string& error) override;
    bool Finish(std::string&) override { return true; }
    void Discard() override {}

private:
    std::string prefix;
    std::vector<std::string> files;
};

// Tells the editor what a page is: SetPrinter with the page's resolution
// and folio size. Folio counts, boundaries and pictures follow it.
void ApplyPageLayout(const CommandRunner& runner, HWND editor, const PageLayout& page);

// The layout without a printer: the paper asked for at 600 dpi.
PageLayout PaperLayout(const PageRequest& request);

struct PrintedPage
{
    int folioX = 0;
    int folioY = 0;
    RECT cells = {};  // the folio's cells (left, top inclusive; right, bottom exclusive)
    RECT placed = {}; // where its picture went, in device dots; empty when none
};

struct PrintReport
{
    int across = 0;
    int down = 0;
    std::vector<PrintedPage> pages;
};

// Prints every folio of the chart, left to right and then top to bottom,
// one per page; with summary, one page with the whole chart fitted to it.
// The editor gets the sink's layout (SetPrinter) first. A failure aborts
// the document.
bool PrintChart(const CommandRunner& runner, HWND editor, PageSink& sink,
                const std::string& document, bool summary, PrintReport& report, std::string& error);

// Only page pageIndex (from 0, in the order PrintChart prints them) of the
// folios; the report still gives the folio counts.
bool PrintChartPage(const CommandRunner& runner, HWND editor, PageSink& sink, int pageIndex,
                    PrintReport& report, std::string& error);

// The printers the system knows, by name.
std::vector<std::string> PrinterNames();

} // namespace sfchost
