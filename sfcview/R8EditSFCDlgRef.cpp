/*
 * Runs a modal pop-up that edits one number from 0 to 65535. Run stores the screen position, the
 * start value and the typing flag in members before DoModal, because OnInitDialog reads them to
 * fill the edit box and place the window. OnOK accepts the text only through R8ParseReference, and
 * Run copies the member back to the caller only when the dialog ended with IDOK.
 */
#include "sfcview/R8EditSFCDlgRef.h"

#include "frame/R8EditResApi.h"
#include "frame/R8EditSFCApp.h"
#include "sfcview/R8EditSFCDlgRefIds.h"

#include <cstdio>

// Accepts optional blanks and tabs, one or more digits, then optional blanks and tabs only, and
// leaves value untouched on failure. Checking after each digit keeps n at most 655359, so it never
// wraps: " 42 " gives 42, while "65536" fails at its last digit.
bool R8ParseReference(const char* text, DWORD& value)
{
    if (text == nullptr)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text < '0' || *text > '9')
        return false;
    DWORD n = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        n = n * 10 + static_cast<DWORD>(*text - '0');
        if (n > 65535)
            return false;
    }
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text != '\0')
        return false;
    value = n;
    return true;
}

BOOL CR8EditSFCDlgRef::Run(HWND parent, int x, int y, DWORD& io, BOOL typing)
{
    POINT p = {x + 10, y + 10};
    if (parent != nullptr)
        ClientToScreen(parent, &p);
    position = p;
    value = io;
    startTyping = typing;
    // The up-down class has to be registered before the dialog holding the spin control is
    // created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    if (DoModal(ModuleInstance(), IDD_R8EDITSFC_DLGREF, parent) != IDOK)
        return FALSE;
    io = value;
    return TRUE;
}

BOOL CR8EditSFCDlgRef::OnInitDialog()
{
    HWND dlg = GetHwnd();
    SetWindowTextA(dlg, "CR8EditSFCDlgRef");
    // The spin range matches the parser's bound, so the arrows can't reach a number OK would
    // refuse.
    SendDlgItemMessageA(dlg, IDC_R8EDITSFC_SPIN, UDM_SETRANGE32, 0, 65535);
    HWND edit = GetDlgItem(dlg, IDC_R8EDITSFC_NUMBER);
    char text[32];
    if (startTyping)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    SetWindowTextA(edit, text);
    // The window is moved first so KeepOnMonitor measures it where it will appear.
    SetWindowPos(dlg, nullptr, position.x, position.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    KeepOnMonitor();
    if (startTyping)
    {
        // The user is typing: the caret goes after the digit so the next
        // keys carry on the number.
        const int length = GetWindowTextLengthA(edit);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
        // FALSE tells the dialog manager that focus was set here and must not move to the default
        // control.
        return FALSE;
    }
    return TRUE;
}

void CR8EditSFCDlgRef::KeepOnMonitor()
{
    HWND dlg = GetHwnd();
    RECT r;
    if (!GetWindowRect(dlg, &r))
        return;
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    HMONITOR monitor = MonitorFromPoint(position, MONITOR_DEFAULTTONEAREST);
    if (monitor == nullptr || !GetMonitorInfoA(monitor, &info))
        return;
    const RECT& work = info.rcWork;
    int x = r.left;
    int y = r.top;
    // Only overflow to the right and bottom is corrected: with a work area ending at x 1920 and a
    // right edge at 2000, the dialog moves 80 pixels left.
    if (r.right > work.right)
        x -= r.right - work.right;
    if (r.bottom > work.bottom)
        y -= r.bottom - work.bottom;
    if (x != r.left || y != r.top)
        SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CR8EditSFCDlgRef::OnOK()
{
    char text[64] = "";
    GetDlgItemTextA(GetHwnd(), IDC_R8EDITSFC_NUMBER, text, sizeof text);
    DWORD n = 0;
    if (!R8ParseReference(text, n))
    {
        // A failed parse beeps and leaves the dialog open with the text as typed.
        MessageBeep(0xFFFFFFFF);
        return;
    }
    value = n;
    EndDialog(GetHwnd(), IDOK);
}

bool CR8EditSFCDlgRef::OnCommand(WORD id, WORD code)
{
    switch (id)
    {
    case IDOK:
        OnOK();
        return true;
    case IDHELP:
        CallHelp(GetHwnd(), "SFC", "EditRef");
        return true;
    default:
        return CQ2RTLDlgHook::OnCommand(id, code);
    }
}

bool CR8EditSFCDlgRef::OnMessage(UINT msg, WPARAM, LPARAM, INT_PTR& result)
{
    // F1 inside the dialog asks for the same topic as its help button.
    if (msg == WM_HELP)
    {
        CallHelp(GetHwnd(), "SFC", "EditRef");
        result = TRUE;
        return true;
    }
    return false;
}
