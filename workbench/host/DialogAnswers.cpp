/*
 * Answers dialogs by hooking the returns of window procedures on this thread. Once a WM_INITDIALOG
 * has been handled, Respond takes the next queued reply and either types its value into the first
 * enabled edit box and posts OK, or posts Cancel. Each answer is logged to out. Only the most
 * recently constructed instance receives the dialogs.
 */
#include "workbench/host/DialogAnswers.h"

namespace sfchost
{

namespace
{

DialogAnswers* active = nullptr;

BOOL CALLBACK FindEdit(HWND child, LPARAM out)
{
    char name[16] = "";
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Edit") == 0 && IsWindowEnabled(child))
    {
        *reinterpret_cast<HWND*>(out) = child;
        // Stops the enumeration at the first enabled edit box.
        return FALSE;
    }
    return TRUE;
}

} // namespace

DialogAnswers::DialogAnswers(std::FILE* out) : out(out)
{
    active = this;
    hook = SetWindowsHookExA(WH_CALLWNDPROCRET, Hook, nullptr, GetCurrentThreadId());
}

DialogAnswers::~DialogAnswers()
{
    if (hook != nullptr)
        UnhookWindowsHookEx(hook);
    if (active == this)
        active = nullptr;
}

LRESULT CALLBACK DialogAnswers::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* info = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // After the dialog's own initialisation, so its controls hold their
    // first values and its title is set.
    if (code == HC_ACTION && info != nullptr && info->message == WM_INITDIALOG && active != nullptr)
        active->Respond(info->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void DialogAnswers::Respond(HWND dialog)
{
    char title[128] = "";
    GetWindowTextA(dialog, title, sizeof title);
    // An empty queue yields a cancel, and a queued value for a dialog with no edit box is
    // cancelled as well.
    const Reply answer = queue.empty() ? Reply{true, {}} : queue.front();
    const bool queued = !queue.empty();
    if (queued)
        queue.pop_front();
    HWND edit = nullptr;
    EnumChildWindows(dialog, FindEdit, reinterpret_cast<LPARAM>(&edit));
    if (!answer.cancel && edit != nullptr)
    {
        SetWindowTextA(edit, answer.value.c_str());
        std::fprintf(out, "dialog \"%s\" answered %s\n", title, answer.value.c_str());
    }
    else
        std::fprintf(out, "dialog \"%s\" cancelled%s\n", title, queued ? "" : " (no answer queued)");
    // Posted rather than sent, so the click arrives after the dialog has finished opening and is
    // running its message loop.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(!answer.cancel && edit != nullptr ? IDOK : IDCANCEL, BN_CLICKED), 0);
}

} // namespace sfchost
