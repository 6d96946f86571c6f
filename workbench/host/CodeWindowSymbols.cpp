// The code window's colours, its check of the names the code uses, and
// completion from the symbol engine.
#include "workbench/host/CodeWindow.h"

#include "workbench/host/StSyntax.h"

#include <richedit.h>

#include <algorithm>
#include <map>

namespace sfchost
{

namespace
{

// Given to the completion list as its window ID once the list has been created.
constexpr int kCompletionId = 12;

// Text colours for Refresh; kPlain resets the whole text before the token colours are laid on top.
constexpr COLORREF kPlain = RGB(0, 0, 0);
constexpr COLORREF kKeyword = RGB(0, 0, 192);
constexpr COLORREF kComment = RGB(0, 128, 0);
constexpr COLORREF kString = RGB(163, 21, 21);
constexpr COLORREF kNumber = RGB(128, 0, 128);
constexpr COLORREF kUndefined = RGB(208, 0, 0);

int LineOf(const std::string& text, std::size_t position)
{
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(position), '\r'));
}

} // namespace

// Works through the selection, so it moves the caret, and callers must save and restore the
// selection around it; the mask covers bold, italic and underline as well as colour, so effects 0
// clears all three on the range.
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
    // The refreshing flag stops a nested call while the control is being recoloured; a direct call
    // also cancels the pending delayed refresh.
    if (code == nullptr || refreshing)
        return;
    KillTimer(window, kRefreshTimer);
    // Texts the target does not mark as code keep their plain look and get no name check.
    if (!target.IsCode())
        return;
    refreshing = true;
    const std::string text = RawText();
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    POINT scroll = {};
    SendMessageA(code, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    // Clearing the event mask keeps the control from sending notifications for the format changes,
    // and redraw is off so the selection jumps made by Colour are not painted; both are put back
    // below.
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
        // Names stay plain here; the undefined ones are coloured in the pass below.
        case StKind::Name:
            break;
        }
    }
    undefined.clear();
    // Caches each symbol's answer, so the engine is asked once per name and an undefined name is
    // listed only at its first use, while every use of it is underlined.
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

    // Restores the selection and scroll position that Colour moved, then the redraw and the event
    // mask saved above.
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    SendMessageA(code, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageA(code, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(code, nullptr, TRUE);
    SendMessageA(code, EM_SETEVENTMASK, 0, mask);

    SendMessageA(undefinedList, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : undefined)
        SendMessageA(undefinedList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // The label separates a check that could not run from one that found nothing: with no engine
    // loaded, or no project bound, the result is unknown.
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
    // The list is made once, on first use, as a popup owned by the window, and afterwards only
    // shown and hidden.
    if (completions == nullptr)
    {
        completions = CreateWindowExA(
            WS_EX_TOOLWINDOW, "LISTBOX", "",
            WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 220, 160,
            window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(0)), GetModuleHandleA(nullptr),
            nullptr);
        if (completions == nullptr)
            return false;
        // For a popup window the menu argument is a menu handle and not an ID, so the ID is set
        // afterwards.
        SetWindowLongPtrA(completions, GWLP_ID, kCompletionId);
        SendMessageA(completions, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    // The completion covers the name from its start up to the selection's end; completionStart
    // then stays fixed while typing goes on.
    completionStart = NameStartBefore(RawText(), static_cast<std::size_t>(selection.cpMax));
    POINTL at = {};
    SendMessageA(code, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at),
                 static_cast<LPARAM>(completionStart));
    // Places the list 18 pixels below the top of the name's first character, in screen coordinates
    // because the list is a popup.
    POINT screen = {at.x, at.y + 18};
    ClientToScreen(code, &screen);
    SetWindowPos(completions, HWND_TOP, screen.x, screen.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateCompletions();
    // UpdateCompletions hides the list when the engine offers nothing, which is how an empty
    // answer shows here.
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
    // Clamped to the text's length so the substring below stays in range.
    const std::size_t caret =
        std::min<std::size_t>(static_cast<std::size_t>(selection.cpMax), text.size());
    // Hides the list once the caret has moved before the name or into another name: with
    // completionStart 5, a caret at 3 closes it.
    if (caret < completionStart || NameStartBefore(text, caret) != completionStart)
    {
        HideCompletions();
        return;
    }
    // The prefix typed so far: for "x := Mo" with the caret at 7 and completionStart 5, the engine
    // is asked for "Mo".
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
    // The first entry is preselected so accepting works without a choice, and SW_SHOWNOACTIVATE
    // leaves the keyboard focus in the code.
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
    // LB_GETCURSEL gives a negative index when nothing is selected; the max keeps that out of
    // LB_GETTEXTLEN, and the check below then returns.
    const LRESULT index = SendMessageA(completions, LB_GETCURSEL, 0, 0);
    const LRESULT length = SendMessageA(completions, LB_GETTEXTLEN,
                                        static_cast<WPARAM>(std::max<LRESULT>(index, 0)), 0);
    HideCompletions();
    if (index < 0 || length <= 0)
        return;
    // One extra byte for the terminating NUL that LB_GETTEXT writes, trimmed off afterwards.
    std::string entry(static_cast<std::size_t>(length) + 1, '\0');
    SendMessageA(completions, LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(entry.data()));
    entry.resize(static_cast<std::size_t>(length));
    CHARRANGE selection = {};
    SendMessageA(code, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    // Selects from the name's start to the caret, so the replacement swaps the typed prefix for
    // the whole entry.
    CHARRANGE name = {static_cast<LONG>(completionStart), selection.cpMax};
    SendMessageA(code, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&name));
    // Raised before the replacement so the change it causes sees it; EM_REPLACESEL with TRUE also
    // lets the control undo the replacement.
    newStepNext = true;
    SendMessageA(code, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(entry.c_str()));
    SetFocus(code);
}

} // namespace sfchost
