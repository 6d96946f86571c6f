/*
 * Drives the hover pop-up from the editor's 100 ms timer. OnEditorMessage forwards the timer to
 * HoverTick, which counts ticks while the pointer rests inside the editor and shows the pop-up at
 * kShowAt; clicks, and moves of more than 3 pixels, restart the count. Show sizes the pop-up to
 * GetText and places it beside the pointer, and Hide also drops the live-value subscription. The
 * pop-up's slot holds the object as a CR8TooltipWindowTarget, through which TooltipWindowProc
 * paints and forwards the value notices that refresh valueText.
 */
#include "frame/R8EditTooltip.h"

#include "frame/R8EditSFCApp.h"
#include "support/TextCase.h"
#include "win32/Q2GDIWrapApi.h"

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr LONG kLiveValueId = 1;

} // namespace

CR8EditTooltip::~CR8EditTooltip()
{
    ReleaseWindow();
}

bool CR8EditTooltip::Create(HWND editorWindow)
{
    editor = editorWindow;
    popup = CreateWindowExA(0, "R8EditSFCTooltip", "", WS_POPUP | WS_BORDER, 20, 20, 100, 20, editorWindow,
                            nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(editorWindow, GWLP_HINSTANCE)),
                            nullptr);
    if (popup == nullptr)
        return false;
    // The base-class pointer is stored because TooltipWindowProc reads the slot as
    // CR8TooltipWindowTarget, so the write and the read use the same type.
    SetWindowLongPtrA(popup, 0, reinterpret_cast<LONG_PTR>(static_cast<CR8TooltipWindowTarget*>(this)));
    // The timer runs on the editor window, so its ticks arrive through OnEditorMessage and not
    // through the pop-up.
    SetTimer(editorWindow, kTimerId, 100, nullptr);
    return true;
}

void CR8EditTooltip::ReleaseWindow()
{
    if (editor != nullptr && IsWindow(editor))
        KillTimer(editor, kTimerId);
    client.DisconnectRuntime();
    if (popup != nullptr && IsWindow(popup))
    {
        // The slot is cleared first, so messages sent while the pop-up is destroyed find no
        // target. Both handles are nulled below, so the destructor's second call touches no
        // window.
        SetWindowLongPtrA(popup, 0, 0);
        DestroyWindow(popup);
    }
    popup = nullptr;
    editor = nullptr;
}

void CR8EditTooltip::SetDebugMode(BOOL debug)
{
    if (debug)
    {
        // Connects only once, and only after Create has made the pop-up, which is handed to the
        // connection.
        if (!client.IsConnected() && popup != nullptr)
            client.ConnectRuntime(popup, "", FALSE);
    }
    else
    {
        Hide();
        client.DisconnectRuntime();
    }
}

void CR8EditTooltip::SetProjectPath(LPCSTR path)
{
    client.SetProjectPath(path != nullptr ? path : "");
}

void CR8EditTooltip::SetProgramID(DWORD id)
{
    client.SetID(id);
}

void CR8EditTooltip::SetInfos(BOOL, str_R8TooltipInfos*)
{
    // The chart has no tooltip settings of its own.
}

void CR8EditTooltip::SetInfosEx(BOOL, BOOL, int)
{
}

bool CR8EditTooltip::PointerInEditor(POINT& screen) const
{
    GetCursorPos(&screen);
    POINT client = screen;
    ScreenToClient(editor, &client);
    RECT area;
    GetClientRect(editor, &area);
    return PtInRect(&area, client) != FALSE;
}

bool CR8EditTooltip::OnEditorMessage(UINT msg, WPARAM wParam, LPARAM)
{
    if (popup == nullptr)
        return false;
    switch (msg)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
        // A click or a wheel turn zeroes the counter; the next tick then records the pointer and
        // hides the pop-up, so the count starts over.
        counter = 0;
        return false;
    case WM_MOUSEMOVE:
    {
        POINT screen;
        GetCursorPos(&screen);
        // Movement of more than 3 pixels on either axis from the recorded point hides the pop-up
        // at once; Hide leaves the counter at 1.
        if (std::abs(screen.x - recorded.x) > 3 || std::abs(screen.y - recorded.y) > 3)
        {
            counter = 0;
            Hide();
        }
        return false;
    }
    case WM_TIMER:
        if (wParam != kTimerId)
            return false;
        HoverTick();
        return true;
    default:
        return false;
    }
}

// With counter 0, a tick records the pointer and hides, which leaves counter at 1. Each later tick
// with the pointer inside and unmoved adds one up to 10. The tick at 10 shows the pop-up and sets
// 11, which no branch changes, so the pop-up stays until the pointer moves. That is about ten
// ticks, or one second.
void CR8EditTooltip::HoverTick()
{
    POINT screen;
    const bool inside = PointerInEditor(screen);
    const bool still = screen.x == recorded.x && screen.y == recorded.y;
    if (inside && still && counter != 0)
    {
        if (counter < kShowAt)
            ++counter;
        else if (counter == kShowAt)
        {
            // A value of the element before must not show beside this one.
            valueText.clear();
            const std::string value = ValueSymbol();
            if (client.IsConnected() && !value.empty())
                subscribed = client.Subscribe(value, kLiveValueId, true);
            Show();
            counter = kShowAt + 1;
        }
        return;
    }
    if (inside && !still && counter != 0)
    {
        // A move inside the editor zeroes the counter; the next tick records the new point, so the
        // rest is measured from there.
        counter = 0;
        return;
    }
    // When the pointer is outside the editor, or the counter is 0, the current position becomes
    // the reference and the pop-up hides.
    recorded = screen;
    Hide();
}

void CR8EditTooltip::SetSymbol(const std::string& text)
{
    const bool shown = IsShown();
    // Symbols are compared case-insensitively, so "Step1" and "STEP1" count as the same and only
    // refresh a shown pop-up.
    if (shown && r8::ToUpperAscii(text) != r8::ToUpperAscii(symbol))
    {
        Hide();
        symbol = text;
        return;
    }
    symbol = text;
    if (shown)
        Show();
}

bool CR8EditTooltip::IsShown() const
{
    return popup != nullptr && IsWindowVisible(popup);
}

std::string CR8EditTooltip::GetText() const
{
    if (symbol.empty())
        return std::string();
    std::string text = symbol;
    // For example, symbol "Level", value "12" and element text "Tank" give "Level = 12\r\nTank";
    // the value appears only while connected.
    if (client.IsConnected() && !valueText.empty())
        text += " = " + valueText;
    const std::string element = ElementText();
    if (!element.empty())
        text += "\r\n" + element;
    return text;
}

void CR8EditTooltip::Show()
{
    if (popup == nullptr)
        return;
    const std::string text = GetText();
    if (text.empty())
    {
        Hide();
        return;
    }
    SetWindowTextA(popup, text.c_str());
    HDC dc = GetDC(popup);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT size = {0, 0, 0, 0};
    // DT_CALCRECT measures without drawing; with maxWidth at or below 0, the text is never
    // wrapped.
    DrawTextA(dc, text.c_str(), -1, &size, DT_CALCRECT | DT_NOPREFIX);
    if (maxWidth > 0 && size.right > maxWidth)
    {
        size = RECT{0, 0, maxWidth, 0};
        DrawTextA(dc, text.c_str(), -1, &size, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    }
    SelectObject(dc, old);
    ReleaseDC(popup, dc);
    POINT pointer;
    GetCursorPos(&pointer);
    // Example: pointer (500,300) and text 80 by 13 give the box (516,320)-(602,337), 6 wider and 4
    // taller than the text.
    RECT box = {pointer.x + 16, pointer.y + 20, pointer.x + 16 + size.right + 6, pointer.y + 20 + size.bottom + 4};
    // Kept on the work area of the pointer's monitor.
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor))
    {
        const RECT& work = monitor.rcWork;
        // Only overflow to the right or the bottom is corrected, by shifting the whole box.
        if (box.right > work.right)
            OffsetRect(&box, work.right - box.right, 0);
        if (box.bottom > work.bottom)
            OffsetRect(&box, 0, work.bottom - box.bottom);
    }
    SetWindowPos(popup, HWND_TOPMOST, box.left, box.top, box.right - box.left, box.bottom - box.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(popup, nullptr, TRUE);
    UpdateWindow(popup);
}

void CR8EditTooltip::Hide()
{
    // Hiding runs on every tick away from an element: only a live
    // subscription is let go, once.
    if (subscribed && client.IsConnected())
        client.Unsubscribe(kLiveValueId);
    subscribed = false;
    valueText.clear();
    if (popup != nullptr)
        ShowWindow(popup, SW_HIDE);
    pinned = FALSE;
    counter = 1;
}

void CR8EditTooltip::PaintTooltip(HDC hDC)
{
    if (popup == nullptr)
        return;
    const std::string text = GetText();
    RECT area;
    GetClientRect(popup, &area);
    // The 2 and 1 pixel inset lies inside the extra room Show adds around the text.
    InflateRect(&area, -2, -1);
    HGDIOBJ old = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
    DrawTextA(hDC, text.c_str(), -1, &area, DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(hDC, old);
}

void CR8EditTooltip::OnTooltipMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 1 || lParam != kLiveValueId || !client.IsConnected())
        return;
    valueText = client.GetValueText(kLiveValueId);
    Show();
}

LRESULT CALLBACK TooltipWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    try
    {
        // A wrapper object is made for each message to provide the background brush.
        CQ2GDIWrapApi gdi;
        auto* target = WindowObject<CR8TooltipWindowTarget>(hWnd);
        switch (msg)
        {
        case WM_PAINT:
        {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hWnd, &ps);
            RECT client;
            GetClientRect(hWnd, &client);
            FillRect(dc, &client, gdi.GetBrush(33));
            // Transparent mode keeps the brush fill behind the drawn text.
            const int oldMode = SetBkMode(dc, TRANSPARENT);
            if (target != nullptr)
                target->PaintTooltip(dc);
            SetBkMode(dc, oldMode);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_USER + 1:
            if (target != nullptr)
                target->OnTooltipMessage(wParam, lParam);
            return 0;
        case WM_NCHITTEST:
            // The pointer passes through to the chart below: a pop-up near
            // the pointer must never take the next click.
            return HTTRANSPARENT;
        default:
            return DefWindowProcA(hWnd, msg, wParam, lParam);
        }
    }
    catch (...)
    {
        // Any exception stops here, so none leaves the window procedure into the system's message
        // dispatch.
        return 0;
    }
}
