// The frame's printing: File > Page Setup (paper, orientation and margins
// from the printer's own dialog and capabilities), Print and Print Summary
// (the system print dialog, then the printer), and Print to PDF.
#include "workbench/host/FrameWindow.h"
#include "workbench/host/PrintPreview.h"
#include "workbench/host/Printing.h"

#include <cderr.h>
#include <commdlg.h>

#include <cstdio>

namespace sfchost
{

namespace
{

constexpr char kTitle[] = "Print";
constexpr double kHundredthsPerMm = 100.0;

const PaperSize* PaperByCode(short code)
{
    for (const char* name : {"A4", "Letter"})
        if (const PaperSize* paper = FindPaper(name);
            paper != nullptr && paper->devicePaper == code)
            return paper;
    return nullptr;
}

// The device name a DEVNAMES block holds.
std::string DeviceName(HGLOBAL names)
{
    std::string device;
    if (names == nullptr)
        return device;
    if (const auto* n = static_cast<const DEVNAMES*>(GlobalLock(names)))
    {
        device = reinterpret_cast<const char*>(n) + n->wDeviceOffset;
        GlobalUnlock(names);
    }
    return device;
}

// Why a print dialog gave nothing: a cancel says nothing, a missing
// printer says so.
void ReportDialogFailure(HWND owner)
{
    const DWORD code = CommDlgExtendedError();
    if (code == 0)
        return;
    const std::string text = code == PDERR_NODEFAULTPRN || code == PDERR_NODEVICES
                                 ? "No printer is installed, so nothing was printed.\n"
                                   "Print to PDF writes the pages to a file instead."
                                 : "The print dialog failed (code " + std::to_string(code) + ").";
    MessageBoxA(owner, text.c_str(), kTitle, MB_OK | MB_ICONWARNING);
}

} // namespace

void FrameWindow::ApplyPage()
{
    // With a chosen printer its page, else the paper alone: the editor's
    // folios are pages either way.
    std::string error;
    std::unique_ptr<PrinterSink> printer;
    if (printerNames != nullptr)
        printer = PrinterSink::Open(DeviceName(printerNames), page, error);
    ApplyPageLayout(runner, chart->Editor(), printer ? printer->Layout() : PaperLayout(page));
}

void FrameWindow::PageSetup()
{
    PAGESETUPDLGA setup = {};
    setup.lStructSize = sizeof setup;
    setup.hwndOwner = frame;
    setup.hDevMode = printerMode;
    setup.hDevNames = printerNames;
    setup.Flags = PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS;
    setup.rtMargin = RECT{static_cast<LONG>(page.margins.left * kHundredthsPerMm),
                          static_cast<LONG>(page.margins.top * kHundredthsPerMm),
                          static_cast<LONG>(page.margins.right * kHundredthsPerMm),
                          static_cast<LONG>(page.margins.bottom * kHundredthsPerMm)};
    if (!PageSetupDlgA(&setup))
    {
        ReportDialogFailure(frame);
        return;
    }
    printerMode = setup.hDevMode;
    printerNames = setup.hDevNames;
    page.margins =
        Margins{setup.rtMargin.left / kHundredthsPerMm, setup.rtMargin.top / kHundredthsPerMm,
                setup.rtMargin.right / kHundredthsPerMm, setup.rtMargin.bottom / kHundredthsPerMm};
    if (const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(printerMode)))
    {
        page.landscape = mode->dmOrientation == DMORIENT_LANDSCAPE;
        const PaperSize* paper = PaperByCode(mode->dmPaperSize);
        GlobalUnlock(printerMode);
        if (paper == nullptr)
            MessageBoxA(frame,
                        "This host lays pages out on A4 or Letter paper; the paper chosen "
                        "is neither, so the last one stays.",
                        "Page Setup", MB_OK | MB_ICONINFORMATION);
        else
            page.paper = paper;
    }
    ApplyPage();
}

void FrameWindow::Print(bool summary)
{
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = frame;
    dialog.hDevMode = printerMode;
    dialog.hDevNames = printerNames;
    // Pages to a file are Print to PDF's; the dialog offers no second way.
    dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS | PD_USEDEVMODECOPIESANDCOLLATE |
                   PD_DISABLEPRINTTOFILE;
    if (!PrintDlgA(&dialog))
    {
        ReportDialogFailure(frame);
        return;
    }
    printerMode = dialog.hDevMode;
    printerNames = dialog.hDevNames;
    if (dialog.hDC == nullptr)
        return;
    PrinterSink sink(dialog.hDC, DeviceName(printerNames), page.margins);
    PrintReport report;
    std::string error;
    const bool ok = PrintChart(runner, chart->Editor(), sink, ChartName(), summary, report, error);
    if (!ok)
        MessageBoxA(frame, (error + "; nothing was printed.").c_str(), kTitle,
                    MB_OK | MB_ICONWARNING);
}

void FrameWindow::PrintToPdf()
{
    char buffer[MAX_PATH] = {};
    std::snprintf(buffer, sizeof buffer, "%s.pdf", ChartName().c_str());
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = frame;
    ofn.lpstrFilter = "PDF files (*.pdf)\0*.pdf\0";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = "pdf";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    if (!GetSaveFileNameA(&ofn))
        return;
    PdfSink sink(buffer, page);
    PrintReport report;
    std::string error;
    if (!PrintChart(runner, chart->Editor(), sink, ChartName(), false, report, error))
        MessageBoxA(frame, (error + "; no PDF was written.").c_str(), kTitle,
                    MB_OK | MB_ICONWARNING);
    // The PDF's page is the paper alone; the editor goes back to the page
    // the user set up.
    ApplyPage();
}

void FrameWindow::PrintPreview()
{
    if (preview != nullptr && IsWindow(preview))
    {
        SetFocus(preview);
        return;
    }
    // The page Print would print on: the chosen printer's, else the paper's.
    std::string error;
    std::unique_ptr<PrinterSink> printer;
    if (printerNames != nullptr)
        printer = PrinterSink::Open(DeviceName(printerNames), page, error);
    const PageLayout layout = printer ? printer->Layout() : PaperLayout(page);
    printer.reset();
    preview = ShowPrintPreview(frame, runner, chart->Editor(), layout, [this] { ApplyPage(); });
}

} // namespace sfchost
