/*
 * Runs a modal dialog whose procedure forwards to virtual handlers of the object passed at
 * creation. Meanwhile a thread-wide mouse hook posts IDCANCEL for a left press outside the
 * dialog's window. Because a hook procedure receives no object pointer, activeDialog links the
 * hook to the dialog. DoModal sets it before the dialog starts and clears it, with the hook and
 * window handle, once DialogBoxParamA returns.
 */
#include "win32/Q2RTLDlgHook.h"

namespace
{

// The dialog of each thread's modal loop; the hook is per thread as well.
thread_local CQ2RTLDlgHook* activeDialog = nullptr;

} // namespace

CQ2RTLDlgHook::~CQ2RTLDlgHook()
{
    Unhook();
    if (activeDialog == this)
        activeDialog = nullptr;
}

CQ2RTLDlgHook* CQ2RTLDlgHook::Active()
{
    return activeDialog;
}

INT_PTR CQ2RTLDlgHook::DoModal(HINSTANCE module, int resourceId, HWND parent)
{
    // Only one hooked dialog per thread, because the hook finds its object only through
    // activeDialog.
    if (activeDialog != nullptr)
        return IDCANCEL;
    activeDialog = this;
    const INT_PTR result = DialogBoxParamA(module, MAKEINTRESOURCEA(resourceId), parent, DialogProc,
                                           reinterpret_cast<LPARAM>(this));
    Unhook();
    activeDialog = nullptr;
    hDlg = nullptr;
    return result == IDOK ? IDOK : IDCANCEL;
}

bool CQ2RTLDlgHook::OnCommand(WORD id, WORD)
{
    if (id == IDOK || id == IDCANCEL)
    {
        EndDialog(hDlg, id);
        return true;
    }
    return false;
}

void CQ2RTLDlgHook::Unhook()
{
    if (hook != nullptr)
    {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
}

INT_PTR CALLBACK CQ2RTLDlgHook::DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages before WM_INITDIALOG arrive with DWLP_USER still 0, so self is null and they get
    // the default handling.
    auto* self = reinterpret_cast<CQ2RTLDlgHook*>(GetWindowLongPtrA(dlg, DWLP_USER));
    if (msg == WM_INITDIALOG)
    {
        self = reinterpret_cast<CQ2RTLDlgHook*>(lParam);
        SetWindowLongPtrA(dlg, DWLP_USER, lParam);
        self->hDlg = dlg;
        self->hook = SetWindowsHookExA(WH_MOUSE, MouseProc, nullptr, GetCurrentThreadId());
        return self->OnInitDialog();
    }
    if (self == nullptr)
        return FALSE;
    if (msg == WM_COMMAND)
        return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    INT_PTR result = 0;
    if (self->OnMessage(msg, wParam, lParam, result))
    {
        // A dialog procedure gives its result through DWLP_MSGRESULT; the TRUE return only says
        // the message was handled.
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, result);
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK CQ2RTLDlgHook::MouseProc(int code, WPARAM wParam, LPARAM lParam)
{
    CQ2RTLDlgHook* self = activeDialog;
    if (code == HC_ACTION && self != nullptr && self->hDlg != nullptr &&
        (wParam == WM_LBUTTONDOWN || wParam == WM_NCLBUTTONDOWN))
    {
        const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
        RECT r;
        if (info != nullptr && GetWindowRect(self->hDlg, &r) && !PtInRect(&r, info->pt))
            PostMessageA(self->hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
