// A modal dialog that cancels itself when the left mouse button is pressed
// outside it: a pop-up that behaves like a drop-down. A thread-local mouse
// hook watches the presses while the dialog runs; only one such dialog is
// open at a time, a second request is answered as cancelled.
#pragma once

#include "win32/Win32.h"

class CQ2RTLDlgHook
{
public:
    CQ2RTLDlgHook() = default;
    virtual ~CQ2RTLDlgHook();
    CQ2RTLDlgHook(const CQ2RTLDlgHook&) = delete;
    CQ2RTLDlgHook& operator=(const CQ2RTLDlgHook&) = delete;

    // Runs the dialog template resourceId of module as a modal dialog over
    // parent; the command that ended it (IDOK, IDCANCEL), IDCANCEL when the
    // dialog could not open or another hooked dialog is open.
    INT_PTR DoModal(HINSTANCE module, int resourceId, HWND parent);

    // The dialog open on this thread, or null.
    static CQ2RTLDlgHook* Active();

protected:
    // WM_INITDIALOG after the hook is installed; the answer of WM_INITDIALOG.
    virtual BOOL OnInitDialog() { return TRUE; }
    // WM_COMMAND; true when handled.
    virtual bool OnCommand(WORD id, WORD code);
    // Other messages; true when handled (result in result).
    virtual bool OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) { return false; }

    HWND GetHwnd() const { return hDlg; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MouseProc(int code, WPARAM wParam, LPARAM lParam);
    void Unhook();

    HWND hDlg = nullptr;
    HHOOK hook = nullptr;
};
