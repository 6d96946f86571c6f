/*
 * Edits a note in place in a multiline child edit control placed over a rectangle. Begin creates
 * and subclasses the control, and Proc finds the owning object through a window property. Escape
 * ends the edit without applying, while Ctrl+Enter or losing the focus applies it. End tears the
 * control down and hands the text to the callback only when asked to apply and when it differs
 * from the starting text. Only one edit exists at a time, since Begin applies any open one first.
 */
#include "sfcview/R8NoteEdit.h"

namespace
{

// The window property that links the edit control to its CR8NoteEdit.
constexpr char kThisProp[] = "R8NoteEdit";

// The chart keeps a note's lines with CR LF; the edit control needs them so.
std::string WithCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    // CR LF pairs are kept, and a lone LF or CR becomes CR LF: "a\nb\r\nc\r" turns into
    // "a\r\nb\r\nc\r\n".
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            out += "\r\n";
            ++i;
        }
        else if (text[i] == '\n' || text[i] == '\r')
            out += "\r\n";
        else
            out += text[i];
    }
    return out;
}

std::string WindowText(HWND window)
{
    const int length = GetWindowTextLengthA(window);
    // One extra byte holds the terminator; the string is then cut to the count actually copied.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

} // namespace

CR8NoteEdit::~CR8NoteEdit()
{
    apply = nullptr;
    // The destructor closes an open edit without applying it.
    End(false);
}

bool CR8NoteEdit::Begin(HWND parent, const RECT& rect, const std::string& text, HFONT font,
                        Apply onApply)
{
    // An edit still open is applied before a new one begins.
    End(true);
    original = WithCrLf(text);
    edit = CreateWindowExA(
        0, "EDIT", original.c_str(),
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
            ES_WANTRETURN,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
    if (edit == nullptr)
        return false;
    apply = std::move(onApply);
    const LONG_PTR style = GetWindowLongPtrA(parent, GWL_STYLE);
    // The parent gets WS_CLIPCHILDREN only if it lacked it, and End removes it only in that case,
    // so the parent's own style comes back unchanged.
    addedClipChildren = (style & WS_CLIPCHILDREN) == 0;
    if (addedClipChildren)
        SetWindowLongPtrA(parent, GWL_STYLE, style | WS_CLIPCHILDREN);
    if (font != nullptr)
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The property is set before the subclassing, so Proc can find this object from its first
    // message.
    SetPropA(edit, kThisProp, this);
    baseProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CR8NoteEdit::Proc)));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SetFocus(edit);
    return true;
}

void CR8NoteEdit::End(bool applyText)
{
    // The ending flag turns calls made during teardown, through focus or destroy messages, into
    // no-ops.
    if (edit == nullptr || ending)
        return;
    ending = true;
    const std::string text = WindowText(edit);
    HWND window = edit;
    HWND parent = GetParent(window);
    // With edit cleared, the control's WM_KILLFOCUS no longer matches and does not end the editing
    // again.
    edit = nullptr;
    // The chart takes the focus back before the control goes, so its own
    // focus loss does not end the editing a second time.
    if (GetFocus() == window && parent != nullptr)
        SetFocus(parent);
    DestroyWindow(window);
    if (addedClipChildren && parent != nullptr)
        SetWindowLongPtrA(parent, GWL_STYLE,
                          GetWindowLongPtrA(parent, GWL_STYLE) &
                              ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
    addedClipChildren = false;
    // The callback is moved out and every field reset before it runs, so the callback may begin a
    // new edit.
    const Apply tell = std::move(apply);
    apply = nullptr;
    ending = false;
    if (applyText && tell && text != original)
        tell(text);
}

LRESULT CALLBACK CR8NoteEdit::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = static_cast<CR8NoteEdit*>(GetPropA(hwnd, kThisProp));
    if (self == nullptr)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    const WNDPROC base = self->baseProc;
    switch (message)
    {
    case WM_GETDLGCODE:
        // Asking for all keys keeps dialog-style navigation from taking Escape and Enter.
        return DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
        {
            self->End(false);
            return 0;
        }
        // Plain Enter stays a new line through ES_WANTRETURN; only Ctrl+Enter applies.
        if (wParam == VK_RETURN && (GetKeyState(VK_CONTROL) & 0x8000) != 0)
        {
            self->End(true);
            return 0;
        }
        break;
    case WM_CHAR:
        // Escape and Ctrl+Enter end the editing; their characters go nowhere.
        if (wParam == 0x1B || wParam == '\n')
            return 0;
        break;
    case WM_KILLFOCUS:
        if (self->edit == hwnd)
        {
            // The base control handles the focus loss first, then the text is applied.
            CallWindowProcA(base, hwnd, message, wParam, lParam);
            self->End(true);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemovePropA(hwnd, kThisProp);
        // Once the property is gone and the original procedure is back, later messages reach the
        // control directly.
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
        if (self->edit == hwnd)
            self->edit = nullptr;
        break;
    default:
        break;
    }
    return CallWindowProcA(base, hwnd, message, wParam, lParam);
}
