// The script directives for pages and printing: .page A4|Letter
// [landscape|portrait], .print [PRINTER], .pdf FILE and .summary print
// [PRINTER] | .summary pdf FILE.
#include "workbench/host/BatchScript.h"
#include "workbench/host/Printing.h"

namespace sfchost
{

namespace
{

// The screen's resolution, which the editor's pictures are drawn at.
int ScreenDpi()
{
    // Falls back to 96 when the screen context or its resolution is unavailable.
    HDC screen = GetDC(nullptr);
    const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen != nullptr)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

std::string DocumentName(const std::string& path)
{
    // Both separators count: "C:\a/b.sfc" gives "b.sfc"; an empty path or one ending in a
    // separator gives "chart".
    const std::size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? "chart" : name;
}

} // namespace

void BatchScript::ApplyPage(ChartHost& chart)
{
    ApplyPageLayout(runner, chart.Editor(), PaperLayout(page));
}

bool BatchScript::PrintFailed(const std::string& message)
{
    // The failure is counted and reported, but the directive answers true, so the script goes on.
    ++failedPrints;
    std::fprintf(err, "%s:%d: print: %s; nothing printed\n", scriptName.c_str(), lineNumber,
                 message.c_str());
    std::fprintf(out, "print: nothing printed (%s)\n", message.c_str());
    return true;
}

bool BatchScript::Printing(const std::string& name, const std::vector<ScriptWord>& words)
{
    // Counts the words after the directive name; words must hold at least that name.
    const std::size_t args = words.size() - 1;
    if (name == ".PAGE")
    {
        // Orientation is read only with two arguments; one argument means portrait.
        const std::string orientation = args == 2 ? UpperAscii(words[2].text) : std::string();
        const PaperSize* paper = args >= 1 ? FindPaper(words[1].text) : nullptr;
        // Any missing, extra or unknown argument is refused before the page changes.
        if (args < 1 || args > 2 || paper == nullptr ||
            (args == 2 && orientation != "LANDSCAPE" && orientation != "PORTRAIT"))
            return Fail("usage: .page A4|Letter [landscape|portrait]");
        page.paper = paper;
        page.landscape = orientation == "LANDSCAPE";
        // Every open chart gets the new page, not only the current one.
        for (auto& chart : charts)
            ApplyPage(*chart);
        const PageLayout layout = PaperLayout(page);
        HWND editor = Current().Editor();
        // The folio counts come from the current editor after the new layout is applied.
        std::fprintf(out, "page %s: folio %d x %d dots at %d dpi, %d across, %d down\n",
                     DescribePage(page).c_str(), layout.folioWidth, layout.folioHeight, layout.dpiX,
                     static_cast<int>(runner.Execute(editor, {"PrintGetNbHorzFolio"})),
                     static_cast<int>(runner.Execute(editor, {"PrintGetNbVertFolio"})));
        return true;
    }
    bool summary = false;
    std::vector<ScriptWord> rest(words.begin() + 1, words.end());
    std::string kind = name;
    if (name == ".SUMMARY")
    {
        // ".summary print" becomes .PRINT and ".summary pdf" becomes .PDF, with the sub-word
        // removed from rest; a bare ".summary" gives an empty kind and ends at the usage message.
        kind = args >= 1 ? "." + UpperAscii(words[1].text) : std::string();
        rest.erase(rest.begin(), rest.begin() + (args >= 1 ? 1 : 0));
        summary = true;
    }
    if (kind == ".PRINT" && rest.size() <= 1)
    {
        std::string error;
        // An empty name is passed on when no printer is given.
        auto sink = PrinterSink::Open(rest.empty() ? std::string() : rest[0].text, page, error);
        if (!sink)
            return PrintFailed(error);
        return PrintTo(*sink, "\"" + sink->Name() + "\"", summary);
    }
    // .pdf needs exactly one non-empty file name.
    if (kind == ".PDF" && rest.size() == 1 && !rest[0].text.empty())
    {
        PdfSink sink(rest[0].text, page);
        return PrintTo(sink, rest[0].text, summary);
    }
    return Fail(summary ? "usage: .summary print [PRINTER] | .summary pdf FILE"
                        : "usage: .print [PRINTER] | .pdf FILE");
}

bool BatchScript::FolioPictures(const std::string& prefix)
{
    // Pictures of whole pages, drawn as a printer page is, so a picture is
    // what the page would show.
    PngPageSink sink(prefix, page);
    PrintReport report;
    std::string error;
    // Pending messages are pumped before the editor is drawn.
    PumpMessages();
    if (!PrintChart(runner, Current().Editor(), sink, DocumentName(Current().path), false, report,
                    error))
        return PrintFailed(error);
    // Files pair with pages by index, stopping at the shorter list.
    for (std::size_t i = 0; i < sink.Files().size() && i < report.pages.size(); ++i)
        std::fprintf(out, "picture folio %d %d -> %s\n", report.pages[i].folioX,
                     report.pages[i].folioY, sink.Files()[i].c_str());
    std::fprintf(out, "folios: %d across, %d down, %zu picture(s) written\n", report.across,
                 report.down, sink.Files().size());
    // The number of pictures written becomes the script's value.
    lastValue = std::to_string(sink.Files().size());
    haveValue = true;
    return true;
}

bool BatchScript::PrintTo(PageSink& sink, const std::string& target, bool summary)
{
    HWND editor = Current().Editor();
    PumpMessages();
    PrintReport report;
    std::string error;
    if (!PrintChart(runner, editor, sink, DocumentName(Current().path), summary, report, error))
        return PrintFailed(error);
    const PageLayout& layout = sink.Layout();
    // Cell sizes go from screen pixels to device dots: a 20-pixel cell at 96 dpi on a 600 dpi page
    // is 20 * 600 / 96 = 125 dots.
    const double cellW =
        runner.Execute(editor, {"GetCellWidth"}) * double(layout.dpiX) / ScreenDpi();
    const double cellH =
        runner.Execute(editor, {"GetCellHeight"}) * double(layout.dpiY) / ScreenDpi();
    std::fprintf(out,
                 "print %s %s%s: %zu page(s); %d across, %d down; %d x %d dpi, sheet %d x %d dots, "
                 "origin %d %d, folio at %d %d size %d x %d, cell %.2f x %.2f dots\n",
                 target.c_str(), DescribePage(page).c_str(), summary ? " summary" : "",
                 report.pages.size(), report.across, report.down, layout.dpiX, layout.dpiY,
                 layout.pageWidth, layout.pageHeight, layout.originX, layout.originY, layout.left,
                 layout.top, layout.folioWidth, layout.folioHeight, cellW, cellH);
    // A summary leaves out the per-page lines.
    for (std::size_t i = 0; i < report.pages.size() && !summary; ++i)
    {
        const PrintedPage& p = report.pages[i];
        std::fprintf(out, "page %zu: folio %d %d, cells %ld %ld %ld %ld, at %ld %ld %ld %ld\n",
                     i + 1, p.folioX, p.folioY, p.cells.left, p.cells.top, p.cells.right,
                     p.cells.bottom, p.placed.left, p.placed.top, p.placed.right, p.placed.bottom);
    }
    // The page count becomes the script's value.
    lastValue = std::to_string(report.pages.size());
    haveValue = true;
    return true;
}

} // namespace sfchost
