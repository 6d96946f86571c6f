// The pop-up that asks for one number: an element's new number, a jump's
// target step, the duration of a step-time condition.
#pragma once

#include "win32/Q2RTLDlgHook.h"

class CR8EditSFCDlgRef : public CQ2RTLDlgHook
{
public:
    // Opens the dialog at (x + 10, y + 10) of parent's client area with
    // value; with startTyping the value is the digit the user began with and
    // typing goes on after it. True, with value written back, when the user
    // confirmed a number from 0 to 65535.
    BOOL Run(HWND parent, int x, int y, DWORD& value, BOOL startTyping);

protected:
    BOOL OnInitDialog() override;
    bool OnCommand(WORD id, WORD code) override;
    bool OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    // Keeps the whole dialog inside the work area of the monitor nearest to
    // its opening point, moving it left and up only as far as needed.
    void KeepOnMonitor();
    void OnOK();

    POINT position = {0, 0};
    DWORD value = 0;
    BOOL startTyping = FALSE;
};

// The parse the OK button applies: an unsigned decimal number (blanks around
// it allowed) below 65536.
bool R8ParseReference(const char* text, DWORD& value);
