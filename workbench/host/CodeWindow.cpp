#include "workbench/host/CodeWindow.h"

#include "workbench/host/StSyntax.h"

#include <richedit.h>

#include <algorithm>
#include <map>

namespace sfchost
{

namespace
{

constexpr char kCodeClass[] = "SfcHostCode";
constexpr char kThisProp[] = "SfcHostCodeWindow";
constexpr int kCodeId = 10;
constexpr int kUndefinedId = 11;
constexpr int kCompletionId = 12;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshDelay = 250;

constexpr COLORREF kPlain = RGB(0, 0, 0);
constexpr COLORREF kKeyword = RGB(0, 0, 192);
constexpr COLORREF kComment = RGB(0, 128, 0);
constexpr COLORREF kString = RGB(163, 21, 21);
constexpr COLORREF kNumber = RGB(128, 0, 128);
constexpr COLORREF kUndefined = RGB(208, 0, 0);

bool Held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

bool IsNameChar(WPARAM ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '.';
}

void RegisterCodeClass()
{
    static bool registered = false;
    if (registered)
        return;
    // RichEdit 2.0 draws per-character colours and underlines, keeps tabs and
    // works the same under Wine (riched20) and Windows.
    LoadLibraryA("riched20.dll");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kCodeClass;
    registered = RegisterClassA(&wc) != 0;
}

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

int LineOf(const std::string& text, std::size_t position)
{
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\r'));
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int id)
{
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
    readOnly = !readOnlyReason.empty();
    std::string title = target.Title();
    if (readOnly)
        title += " (read-only: " + readOnlyReason + ")";
    RECT area = {};
    GetWindowRect(owner != nullptr ? owner : GetDesktopWindow(), &area);
    const int width = std::min<int>(640, std::max<int>(area.right - area.left - 40, 360));
    window = CreateWindowExA(
        WS_EX_DLGMODALFRAME, kCodeClass, title.c_str(),
        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, area.left + 20,
        area.top + 60, width, 440, owner, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr)
        return false;
    SetPropA(window, kThisProp, this);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CodeWindow::Proc));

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
    if (code == nullptr || undefinedList == nullptr)
        return false;
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (HWND control : {undefinedLabel, undefinedList, hint, okButton, cancelButton})
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(gui), FALSE);
    SendMessageA(code, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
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
    original = RawText();
    history = TextHistory({original, 0});
    SendMessageA(code, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    EnableWindow(okButton, readOnly ? FALSE : TRUE);
    // The control keeps no undo of its own: it would record the colours.
    SendMessageA(code, EM_SETUNDOLIMIT, 0, 0);
    SendMessageA(code, EM_SETEVENTMASK, 0, ENM_CHANGE);

    SetPropA(code, kThisProp, this);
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
    const LONG step = MulDiv(size.cx, 1440, dpi > 0 ? dpi : 96);
    PARAFORMAT format = {};
    format.cbSize = sizeof format;
    format.dwMask = PFM_TABSTOPS;
    format.cTabCount = MAX_TAB_STOPS;
    for (int i = 0; i < MAX_TAB_STOPS; ++i)
        format.rgxTabs[i] = step * (i + 1);
    CHARRANGE all = {0, -1};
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
    const int listHeight = target.IsCode() ? 72 : 0;
    const int labelHeight = target.IsCode() ? 18 : 0;
    const int bottom = client.bottom - margin;
    const int buttonsTop = bottom - buttonHeight;
    MoveWindow(cancelButton, client.right - margin - buttonWidth, buttonsTop, buttonWidth,
               buttonHeight, TRUE);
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
    MoveWindow(code, margin, margin, client.right - 2 * margin,
               std::max<int>(codeBottom - margin, 20), TRUE);
}

void CodeWindow::Colour(std::size_t start, std::size_t length, COLORREF color, DWORD effects)
{
    CHARRANGE range = {static_cast<LONG>(start), static_cast<LONG>(start + length)};
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
    CHARFORMAT2A format = {};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
    format.dwEffects = effects;
    format.crTextColor = color;
    SendMessageA(code, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

void CodeWindow::Refresh()
{
    if (code == nullptr || refreshing)
        return;
    KillTimer(window, kRefreshTimer);
    if (!target.IsCode())
        return;
    refreshing = true;
    const std::string text = RawText();
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    POINT scroll = {};
    SendMessageA(code, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    const LRESULT mask = SendMessageA(code, EM_SETEVENTMASK, 0, 0);
    SendMessageA(code, WM_SETREDRAW, FALSE, 0);

    Colour(0, text.size(), kPlain, 0);
    for (const StSpan& span : ScanSt(text))
    {
        switch (span.kind)
        {
        case StKind::Keyword:
            Colour(span.start, span.length, kKeyword, CFE_BOLD);
            break;
        case StKind::Comment:
            Colour(span.start, span.length, kComment, CFE_ITALIC);
            break;
        case StKind::String:
            Colour(span.start, span.length, kString, 0);
            break;
        case StKind::Number:
            Colour(span.start, span.length, kNumber, 0);
            break;
        case StKind::Name:
            break;
        }
    }
    undefined.clear();
    std::map<std::string, bool> asked;
    for (const StName& name : UsedNames(text))
    {
        auto known = asked.find(name.symbol);
        if (known == asked.end())
        {
            const bool missing = engine.IsUndefined(name.symbol);
            known = asked.emplace(name.symbol, missing).first;
            if (missing)
                undefined.push_back("line " + std::to_string(LineOf(text, name.start)) + ": " +
                                    name.symbol);
        }
        if (known->second)
            Colour(name.start, name.length, kUndefined, CFE_UNDERLINE);
    }

    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageA(code, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageA(code, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(code, nullptr, TRUE);
    SendMessageA(code, EM_SETEVENTMASK, 0, mask);

    SendMessageA(undefinedList, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : undefined)
        SendMessageA(undefinedList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SetWindowTextA(undefinedLabel,
                   !engine.IsLoaded() ? "Undefined names: unknown (no symbol engine Q2IS.DLL)"
                   : !engine.IsBound()
                       ? "Undefined names: unknown (the chart belongs to no project)"
                   : undefined.empty() ? "Undefined names: none"
                                       : "Undefined names:");
    refreshing = false;
}

bool CodeWindow::IsCompleting() const
{
    return completions != nullptr && IsWindowVisible(completions);
}

bool CodeWindow::ShowCompletions()
{
    if (readOnly || !target.IsCode())
        return false;
    if (completions == nullptr)
    {
        completions = CreateWindowExA(
            WS_EX_TOOLWINDOW, "LISTBOX", "",
            WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 220, 160,
            window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(0)), GetModuleHandleA(nullptr),
            nullptr);
        if (completions == nullptr)
            return false;
        SetWindowLongPtrA(completions, GWLP_ID, kCompletionId);
        SendMessageA(completions, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    completionStart = NameStartBefore(RawText(), static_cast<std::size_t>(selection.cpMax));
    POINTL at = {};
    SendMessageA(code, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at),
                 static_cast<LPARAM>(completionStart));
    POINT screen = {at.x, at.y + 18};
    ClientToScreen(code, &screen);
    SetWindowPos(completions, HWND_TOP, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateCompletions();
    if (!IsCompleting())
    {
        MessageBeep(MB_OK);
        return false;
    }
    return true;
}

void CodeWindow::UpdateCompletions()
{
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const std::string text = RawText();
    const std::size_t caret =
        std::min<std::size_t>(static_cast<std::size_t>(selection.cpMax), text.size());
    if (caret < completionStart || NameStartBefore(text, caret) != completionStart)
    {
        HideCompletions();
        return;
    }
    const std::vector<std::string> entries =
        engine.Complete(text.substr(completionStart, caret - completionStart));
    if (entries.empty())
    {
        HideCompletions();
        return;
    }
    SendMessageA(completions, WM_SETREDRAW, FALSE, 0);
    SendMessageA(completions, LB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries)
        SendMessageA(completions, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    SendMessageA(completions, LB_SETCURSEL, 0, 0);
    SendMessageA(completions, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(completions, nullptr, TRUE);
    ShowWindow(completions, SW_SHOWNOACTIVATE);
}

void CodeWindow::HideCompletions()
{
    if (completions != nullptr)
        ShowWindow(completions, SW_HIDE);
}

void CodeWindow::AcceptCompletion()
{
    if (!IsCompleting())
        return;
    const LRESULT index = SendMessageA(completions, LB_GETCURSEL, 0, 0);
    const LRESULT length = SendMessageA(completions, LB_GETTEXTLEN,
                                        static_cast<WPARAM>(std::max<LRESULT>(index, 0)), 0);
    HideCompletions();
    if (index < 0 || length <= 0)
        return;
    std::string entry(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(completions, LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(entry.data()));
    entry.resize(static_cast<std::size_t>(length));
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    CHARRANGE name = {static_cast<LONG>(completionStart), selection.cpMax};
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&name));
    newStepNext = true;
    SendMessageA(code, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(entry.c_str()));
    SetFocus(code);
}

void CodeWindow::NewLineWithIndent()
{
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    const std::string text = RawText();
    const std::size_t caret =
        std::min<std::size_t>(static_cast<std::size_t>(selection.cpMin), text.size());
    const std::size_t lineStart = text.rfind('\r', caret == 0 ? 0 : caret - 1);
    std::size_t i = lineStart == std::string::npos || caret == 0 ? 0 : lineStart + 1;
    std::string insert = "\r";
    while (i < caret && (text[i] == ' ' || text[i] == '\t'))
        insert += text[i++];
    newStepNext = true;
    SendMessageA(code, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(insert.c_str()));
}

void CodeWindow::OnChanged()
{
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    history.Edited({RawText(), static_cast<std::size_t>(std::max<LONG>(selection.cpMax, 0))},
                   GetTickCount64(), newStepNext);
    newStepNext = false;
    SetTimer(window, kRefreshTimer, kRefreshDelay, nullptr);
}

bool CodeWindow::Step(bool back)
{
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
    const LRESULT mask = SendMessageA(code, EM_SETEVENTMASK, 0, 0);
    SetWindowTextA(code, state.text.c_str());
    SetTabStops();
    CHARRANGE caret = {static_cast<LONG>(state.caret), static_cast<LONG>(state.caret)};
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    SendMessageA(code, EM_SETEVENTMASK, 0, mask);
    restoring = false;
    Refresh();
}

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
            if (GetPropA(hwnd, kThisProp) == self)
                self->OnCodeChar(wParam);
            return result;
        }
    case WM_KILLFOCUS:
        if (reinterpret_cast<HWND>(wParam) != self->completions)
            self->HideCompletions();
        break;
    case WM_UNDO:
    case EM_UNDO:
        return self->Step(true) ? TRUE : FALSE;
    case EM_REDO:
        return self->Step(false) ? TRUE : FALSE;
    case EM_CANUNDO:
        return self->history.CanUndo() ? TRUE : FALSE;
    case EM_CANREDO:
        return self->history.CanRedo() ? TRUE : FALSE;
    case WM_NCDESTROY:
        RemovePropA(hwnd, kThisProp);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        break;
    default:
        break;
    }
    return CallWindowProcA(base, hwnd, message, wParam, lParam);
}

void CodeWindow::Ok()
{
    if (done)
        return;
    bool applied = false;
    if (!readOnly && RawText() != original)
    {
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
        Cancel();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace sfchost
