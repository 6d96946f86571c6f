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

// Where pages go: a printer's device context, or pictures collected into a
// PDF file. Every page has the same layout.
class PageSink
{
public:
    virtual ~PageSink() = default;
    virtual const PageLayout& Layout() const = 0;
    virtual bool Begin(const std::string& document, std::string& error) = 0;
    // The context to draw the page on; null with a reason on failure.
    virtual HDC StartPage(std::string& error) = 0;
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
    PrinterSink(HDC dc, const std::string& name, double marginMm);
    ~PrinterSink() override;
    PrinterSink(const PrinterSink&) = delete;
    PrinterSink& operator=(const PrinterSink&) = delete;

    const std::string& Name() const { return name; }
    const PageLayout& Layout() const override { return layout; }
    bool Begin(const std::string& document, std::string& error) override;
    HDC StartPage(std::string& error) override;
    bool EndPage(std::string& error) override;
    bool End(std::string& error) override;
    void Abort() override;

private:
    HDC dc;
    std::string name;
    PageLayout layout;
    bool inDocument = false;
};

// Pages rendered at the screen's resolution, so the folio pictures land on
// them pixel for pixel, and written as a PDF file. The layout is the one
// the page request gives at the printer resolution the host uses without a
// printer, so the folios match what the editor shows.
class PdfSink : public PageSink
{
public:
    PdfSink(const std::string& file, const PageRequest& request, double marginMm);
    ~PdfSink() override;
    PdfSink(const PdfSink&) = delete;
    PdfSink& operator=(const PdfSink&) = delete;

    const PageLayout& Layout() const override { return layout; }
    bool Begin(const std::string& document, std::string& error) override;
    HDC StartPage(std::string& error) override;
    bool EndPage(std::string& error) override;
    bool End(std::string& error) override;
    void Abort() override;

private:
    struct Raster;
    std::string file;
    PageLayout layout;
    std::unique_ptr<Raster> raster;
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
bool PrintChart(const CommandRunner& runner, HWND editor, PageSink& sink, const std::string& document,
                bool summary, PrintReport& report, std::string& error);

// The printers the system knows, by name.
std::vector<std::string> PrinterNames();

} // namespace sfchost
