/*
 * Shows a modal window that edits a TargetConfig: a drop-down picks a configuration, and two edits
 * show its block and type lists. RunConfigDialog builds the window and its controls, then runs its
 * own message loop until DialogProc sets the done flag of the shared DialogState. DialogProc
 * reaches that state through the window's user data, which is set from the creation parameter.
 * Changing the selection first stores the edits into the configuration they showed, then loads the
 * new one, so each configuration keeps its own text. OK also makes the shown configuration the
 * active one and marks the result confirmed.
 */
#include "ConfigDialog.h"

namespace q2rtc
{

namespace
{

struct DialogState
{
    // Points at the caller's configuration for the whole run; edits are written straight into it.
    TargetConfig* config = nullptr;
    int shown = -1; // the configuration whose lists the edits show
    // Set by OK, Cancel or closing the window; it ends the message loop in RunConfigDialog.
    bool done = false;
    // True only after OK, and returned by RunConfigDialog.
    bool confirmed = false;
};

std::string WindowText(HWND control)
{
    // GetWindowTextLengthA leaves out the terminator, so one more char makes room for it; the
    // string is then cut to the count actually copied.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(
        static_cast<size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A list is one line of the file: pasted line breaks become blanks.
std::string OneLine(std::string text)
{
    // Tabs become blanks as well, one blank per character, so "a\r\nb" comes back as "a  b".
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

// Keeps what the edits hold in the configuration they show.
void TakeEdits(HWND dialog, DialogState& s)
{
    // Before the first ShowSelected, shown is -1 and there is nothing to store.
    if (s.shown < 0 || s.shown >= static_cast<int>(s.config->configurations.size()))
        return;
    auto& c = s.config->configurations[static_cast<size_t>(s.shown)];
    c.blocks = OneLine(WindowText(GetDlgItem(dialog, kIdBlocks)));
    c.types = OneLine(WindowText(GetDlgItem(dialog, kIdTypes)));
}

void ShowSelected(HWND dialog, DialogState& s)
{
    // Stores the previous configuration's edits before shown moves, so switching away keeps them;
    // on the first call shown is -1 and nothing is stored.
    TakeEdits(dialog, s);
    const int sel = static_cast<int>(SendDlgItemMessageA(dialog, kIdActive, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL answers CB_ERR (-1) when nothing is selected; the shown configuration and the
    // edits then stay as they are.
    if (sel < 0 || sel >= static_cast<int>(s.config->configurations.size()))
        return;
    s.shown = sel;
    const auto& c = s.config->configurations[static_cast<size_t>(sel)];
    SetDlgItemTextA(dialog, kIdBlocks, c.blocks.c_str());
    SetDlgItemTextA(dialog, kIdTypes, c.types.c_str());
}

LRESULT CALLBACK DialogProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_NCCREATE stores the pointer, so each use below checks it.
    auto* s = reinterpret_cast<DialogState*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    switch (msg)
    {
    case WM_NCCREATE:
        // lpCreateParams is the &state passed to CreateWindowExA in RunConfigDialog; the break
        // lets DefWindowProcA finish the creation.
        SetWindowLongPtrA(
            hWnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        break;
    case WM_COMMAND:
        if (s == nullptr)
            break;
        if (LOWORD(wParam) == kIdActive && HIWORD(wParam) == CBN_SELCHANGE)
            ShowSelected(hWnd, *s);
        else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
        {
            if (LOWORD(wParam) == IDOK)
            {
                // The shown configuration's edits are stored before active is set, so OK keeps the
                // text last typed.
                TakeEdits(hWnd, *s);
                if (s->shown >= 0)
                    s->config->active =
                        s->config->configurations[static_cast<size_t>(s->shown)].name;
                s->confirmed = true;
            }
            s->done = true;
        }
        return 0;
    case WM_CLOSE:
        // This only marks the end. Returning 0 keeps DefWindowProcA from destroying the window,
        // which RunConfigDialog does after its loop. Confirmed stays false, so closing acts as
        // Cancel.
        if (s != nullptr)
            s->done = true;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h,
           int id)
{
    // The control identifier travels in the HMENU argument, as child windows take it; the static
    // labels pass -1.
    HWND child = CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
    // Without this the controls use the system font; TRUE redraws them with the new one.
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 TRUE);
    return child;
}

} // namespace

bool RunConfigDialog(HWND owner, TargetConfig& config)
{
    // The combo needs an entry to show, and OK needs a shown configuration, so an empty list
    // returns false without creating a window.
    if (config.configurations.empty())
        return false;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DialogProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kConfigDialogClass;
    RegisterClassA(&wc); // fails harmlessly when already registered

    // Lives in this stack frame for the whole loop; DialogProc reaches it by pointer.
    DialogState state;
    state.config = &config;
    const int width = 420, height = 330;
    RECT area = {};
    // Centres the window in the desktop work area: for a work area 0..1920 wide, the left edge is
    // (1920 - 420) / 2 = 750.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, kConfigDialogClass, "Target configuration",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  area.left + (area.right - area.left - width) / 2,
                                  area.top + (area.bottom - area.top - height) / 2, width, height,
                                  owner, nullptr, instance, &state);
    if (dialog == nullptr)
        return false;
    Child(dialog, "STATIC", "Active configuration:", 0, 12, 14, 140, 18, -1);
    // For a drop-down list, the height of 200 also sizes the opened list. Without CBS_SORT, combo
    // index i stays configurations[i], which ShowSelected relies on.
    HWND combo = Child(dialog, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 160, 10,
                       236, 200, kIdActive);
    Child(dialog, "STATIC", "Supported blocks (* for all, else names separated by commas):", 0, 12,
          46, 390, 18, -1);
    Child(dialog, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
          12, 66, 384, 70, kIdBlocks);
    Child(dialog, "STATIC", "Supported types:", 0, 12, 146, 390, 18, -1);
    Child(dialog, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
          12, 166, 384, 70, kIdTypes);
    Child(dialog, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 226, 252, 80, 26, IDOK);
    Child(dialog, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 316, 252, 80, 26, IDCANCEL);
    // Active() compares names without case; when no name matches, the first configuration is
    // shown.
    int active = 0;
    for (size_t i = 0; i < config.configurations.size(); ++i)
    {
        SendMessageA(combo, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(config.configurations[i].name.c_str()));
        if (&config.configurations[i] == config.Active())
            active = static_cast<int>(i);
    }
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(active), 0);
    // Fills the edits for the selection, and shown becomes the index of the active configuration.
    ShowSelected(dialog, state);

    // Disabling the owner makes the dialog modal. Only an owner enabled here is enabled again
    // afterwards, so an owner that was already disabled stays disabled.
    const bool ownerEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    SetFocus(combo);
    MSG msg;
    // IsDialogMessageA moves focus with Tab between the WS_TABSTOP controls and turns Enter and
    // Esc into IDOK and IDCANCEL commands. The loop also ends when GetMessageA returns 0 or -1.
    while (!state.done && GetMessageA(&msg, nullptr, 0, 0) > 0)
        if (!IsDialogMessageA(dialog, &msg))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    // The owner is enabled before DestroyWindow so that activation returns to it rather than to
    // another window.
    if (ownerEnabled)
        EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    return state.confirmed;
}

} // namespace q2rtc
