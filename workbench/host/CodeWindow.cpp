/*
 * Edits one element text of the editor in its own top-level window around a RichEdit control.
 * Create reads the text with the target's get command, Ok writes it back with the set command only
 * when it changed, and Close destroys the window and reports through the closed callback. Both the
 * frame and the edit control are subclassed. Each finds its CodeWindow through the kThisProp
 * window property and drops it at WM_NCDESTROY. Edits are kept in a TextHistory of text and caret
 * in place of the control's own undo. Each change restarts a timer whose tick calls Refresh.
 */
#include "workbench/host/CodeWindow.h"

#include <richedit.h>

#include <algorithm>

namespace sfchost
{

namespace
{

constexpr char kCodeClass[] = "SfcHostCode";
// Property name under which both windows hold the CodeWindow pointer.
constexpr char kThisProp[] = "SfcHostCodeWindow";
constexpr int kCodeId = 10;
constexpr int kUndefinedId = 11;

bool Held(int key)
{
    // The high bit of GetKeyState is set while the key is down.
    return (GetKeyState(key) & 0x8000) != 0;
}

bool IsNameChar(WPARAM ch)
{
    // The characters that keep a completion list open: ASCII letters, digits, underscore and dot.
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '.';
}

void RegisterCodeClass()
{
    // Registration happens once per process; if RegisterClassA fails, registered stays false and
    // the next call tries again.
    static bool registered = false;
    if (registered)
        return;
    // RichEdit 2.0 draws per-character colours and underlines, keeps tabs and
    // works the same under Wine (riched20) and Windows.
    LoadLibraryA("riched20.dll");
    WNDCLASSA wc = {};
    // The class starts with DefWindowProcA. Create swaps in Proc after the window exists, so
    // messages sent during CreateWindowExA go to the default procedure.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kCodeClass;
    registered = RegisterClassA(&wc) != 0;
}

// Turns every CR, LF or CR LF into CR LF, so "a\rb\nc\r\nd" becomes "a\r\nb\r\nc\r\nd". The
// reserve leaves room for some added characters.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r')
        {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        }
        else if (text[i] == '\n')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int id)
{
    // Children start at 10 by 10 at the origin; Layout gives them their places.
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
}

} // namespace

CodeWindow::CodeWindow(const CommandRunner& runner, HWND editor, const CodeTarget& target,
                       const SymbolEngine& engine)
    : runner(runner), editor(editor), target(target), engine(engine)
{
}

CodeWindow::~CodeWindow()
{
    // The close callback is cleared first, so nothing the destructor runs can call it.
    closed = nullptr;
    if (window != nullptr && IsWindow(window))
        DestroyWindow(window);
    if (completions != nullptr && IsWindow(completions))
        DestroyWindow(completions);
    if (font != nullptr)
        DeleteObject(font);
}

bool CodeWindow::Create(HWND owner, const std::string& readOnlyReason)
{
    RegisterCodeClass();
    // A non-empty reason makes the window read-only and is shown in the title.
    readOnly = !readOnlyReason.empty();
    std::string title = target.Title();
    if (readOnly)
        title += " (read-only: " + readOnlyReason + ")";
    RECT area = {};
    GetWindowRect(owner != nullptr ? owner : GetDesktopWindow(), &area);
    // Width is the owner's width minus 40, kept between 360 and 640: an owner 500 wide gives 460,
    // one 300 wide gives 360, and one 1920 wide gives 640.
    const int width = std::min<int>(640, std::max<int>(area.right - area.left - 40, 360));
    window = CreateWindowExA(
        WS_EX_DLGMODALFRAME, kCodeClass, title.c_str(),
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, area.left + 20,
        area.top + 60, width, 440, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr)
        return false;
    // The property is set before the procedure swap, so Proc finds this from its first message.
    SetPropA(window, kThisProp, this);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CodeWindow::Proc));

    // A negative height asks GDI for a character height of 14 logical units.
    font =
        CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    code = Child(window, RICHEDIT_CLASSA, "",
                 WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                     ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
                 kCodeId);
    const bool isCode = target.IsCode();
    undefinedLabel = Child(window, "STATIC", "", SS_LEFT, 0);
    undefinedList = Child(window, "LISTBOX", "",
                          WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, kUndefinedId);
    hint = Child(window, "STATIC",
                 readOnly ? "Escape closes."
                 : isCode ? "Ctrl+Space completes, Ctrl+Enter is OK, Escape cancels."
                          : "Ctrl+Enter is OK, Escape cancels.",
                 SS_LEFT, 0);
    okButton = Child(window, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK);
    cancelButton = Child(window, "BUTTON", readOnly ? "Close" : "Cancel",
                         BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL);
    // On failure the created windows remain, and the destructor destroys them.
    if (code == nullptr || undefinedList == nullptr)
        return false;
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (HWND control : {undefinedLabel, undefinedList, hint, okButton, cancelButton})
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(gui), FALSE);
    SendMessageA(code, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Raises the control's text limit to 16 MiB characters, so long texts load whole.
    SendMessageA(code, EM_EXLIMITTEXT, 0, 16 * 1024 * 1024);
    if (!isCode)
    {
        ShowWindow(undefinedLabel, SW_HIDE);
        ShowWindow(undefinedList, SW_HIDE);
    }

    const std::string text =
        runner.Text(editor, {target.GetCommand(), std::to_string(target.number)});
    SetWindowTextA(code, text.c_str());
    SetTabStops();
    // original is taken back from the control (RawText) rather than from the editor's text, so the
    // later comparison in Ok sees the same line ends on both sides.
    original = RawText();
    // The history starts with the loaded text and the caret at 0.
    history = TextHistory({original, 0});
    SendMessageA(code, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    EnableWindow(okButton, readOnly ? FALSE : TRUE);
    // The control keeps no undo of its own: it would record the colours.
    SendMessageA(code, EM_SETUNDOLIMIT, 0, 0);
    // Only change events are asked for; they come to Handle as EN_CHANGE and feed OnChanged.
    SendMessageA(code, EM_SETEVENTMASK, 0, ENM_CHANGE);

    SetPropA(code, kThisProp, this);
    // The edit control is subclassed only after its text is loaded, so loading is not recorded as
    // an edit. codeProc keeps the control's own procedure, which CodeProc forwards to.
    codeProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(code, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CodeWindow::CodeProc)));

    Layout();
    Refresh();
    ShowWindow(window, SW_SHOW);
    SetFocus(code);
    return true;
}

std::string CodeWindow::RawText() const
{
    // The length in bytes for the ANSI code page. The buffer of twice that plus 2 leaves room, and
    // it is cut to the count EM_GETTEXTEX returns. RichEdit ends paragraphs with a lone CR, which
    // is why Text converts them and NewLineWithIndent inserts "\r".
    GETTEXTLENGTHEX length = {GTL_DEFAULT, CP_ACP};
    const LRESULT count =
        SendMessageA(code, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    if (count <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(count) * 2 + 2, '\0');
    GETTEXTEX get = {};
    get.cb = static_cast<DWORD>(text.size());
    get.flags = GT_DEFAULT;
    get.codepage = CP_ACP;
    const LRESULT got = SendMessageA(code, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    return text;
}

std::string CodeWindow::Text() const
{
    // The editor is given CR LF line ends.
    return WithCrLf(RawText());
}

void CodeWindow::SetTabStops()
{
    // Tab stops every four characters of the code font.
    HDC dc = GetDC(code);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, "0000", 4, &size);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    SelectObject(dc, old);
    ReleaseDC(code, dc);
    // Tab width in twips is the pixel width of "0000" times 1440 over the screen DPI, so 32 pixels
    // at 96 DPI give 480 twips; 96 is used if the DPI reads as 0.
    const LONG step = MulDiv(size.cx, 1440, dpi > 0 ? dpi : 96);
    PARAFORMAT format = {};
    format.cbSize = sizeof format;
    format.dwMask = PFM_TABSTOPS;
    format.cTabCount = MAX_TAB_STOPS;
    for (int i = 0; i < MAX_TAB_STOPS; ++i)
        format.rgxTabs[i] = step * (i + 1);
    CHARRANGE all = {0, -1};
    // The whole text is selected so the tab stops reach every paragraph, then the caret goes back
    // to the start.
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
    SendMessageA(code, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&format));
    CHARRANGE start = {0, 0};
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&start));
}

void CodeWindow::Layout()
{
    RECT client = {};
    GetClientRect(window, &client);
    const int margin = 8;
    const int buttonWidth = 84;
    const int buttonHeight = 26;
    // Note texts get no undefined-names list or label, so the code area takes that space.
    const int listHeight = target.IsCode() ? 72 : 0;
    const int labelHeight = target.IsCode() ? 18 : 0;
    const int bottom = client.bottom - margin;
    const int buttonsTop = bottom - buttonHeight;
    MoveWindow(cancelButton, client.right - margin - buttonWidth, buttonsTop, buttonWidth,
               buttonHeight, TRUE);
    // OK sits one margin left of Cancel: with client.right 600, Cancel starts at 508 and OK at
    // 416.
    MoveWindow(okButton, client.right - 2 * (margin + buttonWidth), buttonsTop, buttonWidth,
               buttonHeight, TRUE);
    MoveWindow(hint, margin, buttonsTop + 5,
               std::max<int>(client.right - 3 * margin - 2 * buttonWidth - margin, 10),
               buttonHeight - 5, TRUE);
    const int listTop = buttonsTop - margin - listHeight;
    MoveWindow(undefinedList, margin, listTop, client.right - 2 * margin, listHeight, TRUE);
    MoveWindow(undefinedLabel, margin, listTop - labelHeight, client.right - 2 * margin,
               labelHeight, TRUE);
    const int codeBottom = listTop - labelHeight - (target.IsCode() ? 4 : 0);
    // The code area fills what is left above the list and is never less than 20 high.
    MoveWindow(code, margin, margin, client.right - 2 * margin,
               std::max<int>(codeBottom - margin, 20), TRUE);
}

void CodeWindow::NewLineWithIndent()
{
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const std::string text = RawText();
    const std::size_t caret =
        std::min<std::size_t>(static_cast<std::size_t>(selection.cpMin), text.size());
    // Searches back from the character before the caret for the CR that ends the previous line; no
    // CR, or a caret at 0, means the line starts at 0.
    const std::size_t lineStart = text.rfind('\r', caret == 0 ? 0 : caret - 1);
    std::size_t i = lineStart == std::string::npos || caret == 0 ? 0 : lineStart + 1;
    std::string insert = "\r";
    // Copies the line's leading spaces and tabs up to the caret, so Enter after "    IF x THEN"
    // inserts "\r" plus four spaces. A caret inside the indent copies only the part before it.
    while (i < caret && (text[i] == ' ' || text[i] == '\t'))
        insert += text[i++];
    // Marks the edit this insertion causes so that OnChanged passes it to the history as a new
    // step.
    newStepNext = true;
    SendMessageA(code, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(insert.c_str()));
}

void CodeWindow::OnChanged()
{
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    // Each change records the whole text, the selection end as the caret, and the time.
    history.Edited({RawText(), static_cast<std::size_t>(std::max<LONG>(selection.cpMax, 0))},
                   GetTickCount64(), newStepNext);
    newStepNext = false;
    // SetTimer with an existing ID restarts it, so Refresh runs kRefreshDelay after the last
    // change rather than once per keystroke.
    SetTimer(window, kRefreshTimer, kRefreshDelay, nullptr);
}

bool CodeWindow::Step(bool back)
{
    // A read-only window never undoes or redoes; false also means the history had no state in that
    // direction.
    if (readOnly)
        return false;
    HideCompletions();
    const std::optional<TextHistory::State> state = back ? history.Undo() : history.Redo();
    if (!state)
        return false;
    Show(*state);
    return true;
}

void CodeWindow::Show(const TextHistory::State& state)
{
    restoring = true;
    // Events are switched off while the text is replaced, so the restore sends no EN_CHANGE and is
    // not recorded as an edit; restoring also guards Handle.
    const LRESULT mask = SendMessageA(code, EM_SETEVENTMASK, 0, 0);
    SetWindowTextA(code, state.text.c_str());
    // Tab stops are set again because SetWindowTextA replaces the paragraphs that held them.
    SetTabStops();
    CHARRANGE caret = {static_cast<LONG>(state.caret), static_cast<LONG>(state.caret)};
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    SendMessageA(code, EM_SETEVENTMASK, 0, mask);
    restoring = false;
    Refresh();
}

// Returning true keeps the key from the control. swallowChar drops the WM_CHAR that follows the
// same key, so Enter, Escape, Ctrl+Space, Ctrl+Z and Ctrl+Y add no character.
bool CodeWindow::OnCodeKey(WPARAM key)
{
    const bool ctrl = Held(VK_CONTROL);
    if (IsCompleting())
    {
        const LRESULT count = SendMessageA(completions, LB_GETCOUNT, 0, 0);
        LRESULT index = SendMessageA(completions, LB_GETCURSEL, 0, 0);
        switch (key)
        {
        case VK_UP:
            index = std::max<LRESULT>(index - 1, 0);
            break;
        case VK_DOWN:
            index = std::min<LRESULT>(index + 1, count - 1);
            break;
        case VK_PRIOR:
            index = std::max<LRESULT>(index - 8, 0);
            break;
        case VK_NEXT:
            index = std::min<LRESULT>(index + 8, count - 1);
            break;
        case VK_RETURN:
        case VK_TAB:
            AcceptCompletion();
            swallowChar = true;
            return true;
        case VK_ESCAPE:
            HideCompletions();
            swallowChar = true;
            return true;
        default:
            return false;
        }
        SendMessageA(completions, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        return true;
    }
    switch (key)
    {
    case VK_ESCAPE:
        swallowChar = true;
        Cancel();
        return true;
    case VK_RETURN:
        if (ctrl)
        {
            swallowChar = true;
            Ok();
            return true;
        }
        // In a read-only window a plain Enter goes on to the control, which is itself read-only.
        if (readOnly)
            return false;
        swallowChar = true;
        NewLineWithIndent();
        return true;
    case VK_SPACE:
        if (!ctrl)
            return false;
        swallowChar = true;
        ShowCompletions();
        return true;
    case 'Z':
    case 'Y':
        if (!ctrl)
            return false;
        swallowChar = true;
        // Ctrl+Z steps back through the history and Ctrl+Y forward.
        Step(key == 'Z');
        return true;
    default:
        return false;
    }
}

void CodeWindow::OnCodeChar(WPARAM ch)
{
    if (!IsCompleting())
        return;
    // Runs after the control has taken the character: name characters and backspace refine the
    // list, and anything else closes it.
    if (IsNameChar(ch) || ch == '\b')
        UpdateCompletions();
    else
        HideCompletions();
}

LRESULT CALLBACK CodeWindow::CodeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<CodeWindow*>(GetPropA(hwnd, kThisProp));
    if (self == nullptr)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const WNDPROC base = self->codeProc;
    switch (message)
    {
    case WM_KEYDOWN:
        if (self->OnCodeKey(wParam))
            return 0;
        break;
    case WM_CHAR:
        if (self->swallowChar)
        {
            self->swallowChar = false;
            return 0;
        }
        {
            const LRESULT result = CallWindowProcA(base, hwnd, message, wParam, lParam);
            // The property is checked again after the base procedure, in case the control was torn
            // down while that ran.
            if (GetPropA(hwnd, kThisProp) == self)
                self->OnCodeChar(wParam);
            return result;
        }
    case WM_KILLFOCUS:
        // Focus moving into the completion list keeps it open; any other loss of focus closes it.
        if (reinterpret_cast<HWND>(wParam) != self->completions)
            self->HideCompletions();
        break;
    case WM_UNDO:
    case EM_UNDO:
        // Undo and redo requests from any source are answered from the history, and the control's
        // own undo limit is 0.
        return self->Step(true) ? TRUE : FALSE;
    case EM_REDO:
        return self->Step(false) ? TRUE : FALSE;
    case EM_CANUNDO:
        return self->history.CanUndo() ? TRUE : FALSE;
    case EM_CANREDO:
        return self->history.CanRedo() ? TRUE : FALSE;
    case WM_NCDESTROY:
        RemovePropA(hwnd, kThisProp);
        // The control's own procedure is put back as it is destroyed.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        break;
    default:
        break;
    }
    return CallWindowProcA(base, hwnd, message, wParam, lParam);
}

void CodeWindow::Ok()
{
    // done makes OK, Cancel and Close act at most once.
    if (done)
        return;
    bool applied = false;
    if (!readOnly && RawText() != original)
    {
        // The set command gets the number and the CR LF text, and only when the text differs from
        // what was loaded.
        runner.Execute(editor, {target.SetCommand(), std::to_string(target.number), Text()});
        applied = true;
    }
    Close(applied);
}

void CodeWindow::Cancel()
{
    if (!done)
        Close(false);
}

void CodeWindow::Close(bool applied)
{
    done = true;
    HideCompletions();
    // The callback is copied before the window is destroyed and called last, with whether the text
    // was written back.
    const Closed tell = closed;
    if (window != nullptr && IsWindow(window))
    {
        // The owner comes back before this window goes, so it is activated
        // again and not another program. The window is destroyed rather than
        // hidden: a hidden frame of its own would wait for a window manager.
        HWND owner = GetWindow(window, GW_OWNER);
        if (owner != nullptr)
            EnableWindow(owner, TRUE);
        DestroyWindow(window);
    }
    if (tell)
        tell(applied);
}

LRESULT CALLBACK CodeWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<CodeWindow*>(GetPropA(hwnd, kThisProp));
    if (self == nullptr)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        RemovePropA(hwnd, kThisProp);
        // Clearing window here stops the destructor and Close from destroying the window a second
        // time.
        self->window = nullptr;
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT CodeWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{

    switch (message)
    {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && code != nullptr)
            SetFocus(code);
        return 0;
    case WM_GETMINMAXINFO:
    {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        // Keeps the window at least 320 by 240 when it is resized.
        info->ptMinTrackSize = {320, 240};
        return 0;
    }
    case WM_COMMAND:
    {
        const int id = LOWORD(wParam);
        const int notification = HIWORD(wParam);
        if (id == IDOK && notification == BN_CLICKED)
            Ok();
        else if (id == IDCANCEL && notification == BN_CLICKED)
            Cancel();
        else if (id == kCodeId && notification == EN_CHANGE && !refreshing && !restoring)
            OnChanged();
        else if (reinterpret_cast<HWND>(lParam) == completions && notification == LBN_DBLCLK)
            AcceptCompletion();
        return 0;
    }
    case WM_TIMER:
        if (wParam == kRefreshTimer)
            Refresh();
        return 0;
    case WM_CLOSE:
        // Closing from the title bar is a Cancel, so nothing is written back.
        Cancel();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace sfchost
