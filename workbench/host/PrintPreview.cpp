/*
 * Shows a window that previews printed chart pages one at a time. A Preview on the heap renders
 * the requested page into its bitmap sink through PrintChartPage and paints that bitmap scaled to
 * the window. The window procedure finds the Preview in the window's user data, turns pages on the
 * arrow, page, Home and End keys, and deletes it on WM_NCDESTROY, which runs the done callback.
 * ShowPrintPreview registers the class once, creates the window, then hands the Preview to it.
 */
#include "workbench/host/PrintPreview.h"

#include "workbench/host/Printing.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace sfchost
{

namespace
{

constexpr char kPreviewClass[] = "SfcHostPrintPreview";
constexpr int kGap = 12; // grey around the sheet, in window pixels

class Preview
{
public:
    Preview(const CommandRunner& runner, HWND editor, const PageLayout& page,
            std::function<void()> done)
        : runner(runner), editor(editor), sink(page), done(std::move(done))
    {
    }
    ~Preview()
    {
        if (done)
            done();
    }

    // Draws page index; a page that cannot be drawn leaves the last one.
    void Turn(HWND window, int index)
    {
        PrintReport report;
        std::string error;
        if (!PrintChartPage(runner, editor, sink, index, report, error))
        {
            // An error is kept for display only while no page has drawn yet; later failures just
            // beep over the page already shown.
            if (pages == 0)
                message = error;
            MessageBeep(MB_ICONWARNING);
        }
        else
        {
            current = index;
            // The page count is the pages across times the pages down reported for the chart.
            pages = report.across * report.down;
        }
        char title[96];
        std::snprintf(title, sizeof title, "Print Preview - page %d of %d", current + 1, pages);
        SetWindowTextA(window, title);
        InvalidateRect(window, nullptr, TRUE);
    }

    void Paint(HWND window, HDC dc) const
    {
        RECT client = {};
        GetClientRect(window, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_APPWORKSPACE));
        if (sink.Bits().empty())
        {
            DrawTextA(dc, message.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            return;
        }
        // The sheet scaled to the window, its proportions kept.
        const double room = std::min(double(client.right - 2 * kGap) / sink.Width(),
                                     double(client.bottom - 2 * kGap) / sink.Height());
        // Written negated so a NaN or non-positive scale, as from a tiny window, also skips
        // drawing.
        if (!(room > 0))
            return;
        const int w = static_cast<int>(sink.Width() * room);
        const int h = static_cast<int>(sink.Height() * room);
        const int x = (client.right - w) / 2;
        const int y = (client.bottom - h) / 2;
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = sink.Width();
        bi.bmiHeader.biHeight = -sink.Height();
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        // HALFTONE averages pixels when shrinking so thin chart lines do not vanish; it needs the
        // brush origin reset afterwards.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, x, y, w, h, 0, 0, sink.Width(), sink.Height(), sink.Bits().data(), &bi,
                      DIB_RGB_COLORS, SRCCOPY);
    }

    int current = 0;
    int pages = 0;

private:
    const CommandRunner& runner;
    HWND editor;
    BitmapSink sink;
    std::function<void()> done;
    std::string message;
};

LRESULT CALLBACK PreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until ShowPrintPreview attaches the Preview after creation, and again after
    // WM_NCDESTROY, so each use checks it.
    auto* preview = reinterpret_cast<Preview*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        if (preview != nullptr)
            preview->Paint(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so skipping the erase avoids flicker.
        return 1;
    case WM_SIZE:
        // The sheet is rescaled to each new size, so the whole window is repainted.
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        if (preview == nullptr)
            break;
        switch (wParam)
        {
        case VK_NEXT:
        case VK_RIGHT:
        case VK_DOWN:
            if (preview->current + 1 < preview->pages)
                preview->Turn(window, preview->current + 1);
            return 0;
        case VK_PRIOR:
        case VK_LEFT:
        case VK_UP:
            if (preview->current > 0)
                preview->Turn(window, preview->current - 1);
            return 0;
        case VK_HOME:
            preview->Turn(window, 0);
            return 0;
        case VK_END:
            preview->Turn(window, preview->pages - 1);
            return 0;
        case VK_ESCAPE:
            DestroyWindow(window);
            return 0;
        default:
            break;
        }
        break;
    case WM_NCDESTROY:
        // WM_NCDESTROY is the window's last message, so the Preview is freed here and its
        // destructor runs the done callback.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        delete preview;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

HWND ShowPrintPreview(HWND owner, const CommandRunner& runner, HWND editor, const PageLayout& page,
                      std::function<void()> done)
{
    // Registration happens once per process; a failed registration is tried again on the next
    // call.
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PreviewProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kPreviewClass;
        registered = RegisterClassA(&wc) != 0;
    }
    auto preview = std::make_unique<Preview>(runner, editor, page, std::move(done));
    HWND window = CreateWindowExA(0, kPreviewClass, "Print Preview", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 540, 740, owner, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // On failure the unique_ptr still owns the Preview and deletes it, so done runs even then.
    if (window == nullptr)
        return nullptr;
    Preview* raw = preview.release();
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(raw));
    raw->Turn(window, 0);
    ShowWindow(window, SW_SHOW);
    SetFocus(window);
    return window;
}

} // namespace sfchost
