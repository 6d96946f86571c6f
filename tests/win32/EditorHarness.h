// Drives the real editor library the way a host does: LoadLibrary, the
// class name, a parent window with an editor child, Q2ExecuteCommand.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using ExecuteFn = DWORD_PTR (*)(HWND, int, const char**);
using ClassNameFn = const char* (*)();

class EditorLibrary
{
public:
    // Loads the library by name from the usual search path. If the load fails, module stays null;
    // if an export is missing, that pointer stays null. EditorTest::SetUp asserts all three before
    // anything is called through them.
    EditorLibrary() : module(LoadLibraryA("R8EditSFC.dll"))
    {
        if (module != nullptr)
        {
            // FARPROC is cast to the exact function type through void*; calling through the wrong
            // signature would corrupt the stack.
            execute = reinterpret_cast<ExecuteFn>(
                reinterpret_cast<void*>(GetProcAddress(module, "Q2ExecuteCommand")));
            className = reinterpret_cast<ClassNameFn>(
                reinterpret_cast<void*>(GetProcAddress(module, "Q2GetClassName")));
        }
    }
    // Copying is deleted because the destructor frees the module, and a copy would free it twice.
    ~EditorLibrary()
    {
        if (module != nullptr)
            FreeLibrary(module);
    }
    EditorLibrary(const EditorLibrary&) = delete;
    EditorLibrary& operator=(const EditorLibrary&) = delete;

    HMODULE module = nullptr;
    ExecuteFn execute = nullptr;
    ClassNameFn className = nullptr;
};

// A top-level parent that records the WM_COMMAND notifications it receives.
class ParentWindow
{
public:
    ParentWindow()
    {
        // A second ParentWindow registers the same class name again, which RegisterClassA refuses;
        // creation still works because the class already exists.
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "R8TestParent";
        RegisterClassA(&wc);
        // this is passed as the create parameter so Proc can store it when WM_NCCREATE arrives.
        hWnd = CreateWindowExA(0, "R8TestParent", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600,
                               nullptr, nullptr, wc.hInstance, this);
    }
    ~ParentWindow()
    {
        if (hWnd != nullptr)
            DestroyWindow(hWnd);
    }
    ParentWindow(const ParentWindow&) = delete;
    ParentWindow& operator=(const ParentWindow&) = delete;

    // Delivers posted notifications and returns the codes received so far.
    std::vector<WORD> Notifications()
    {
        MSG msg;
        // Notifications posted by the editor reach Proc only while the queue is pumped; sent ones
        // arrive at once. codes is returned as it stands and never cleared here, so callers clear
        // it before the action they check.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return codes;
    }

    HWND hWnd = nullptr;
    std::vector<WORD> codes;
    std::vector<HWND> senders;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l)
    {
        // Until WM_NCCREATE stores the pointer, GWLP_USERDATA reads zero, so self is null and
        // those earliest messages go to DefWindowProcA.
        if (m == WM_NCCREATE)
            SetWindowLongPtrA(h, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(l)->lpCreateParams));
        auto* self = reinterpret_cast<ParentWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (m == WM_COMMAND && self != nullptr)
        {
            // HIWORD of wParam is the notification code; lParam is the sending control's handle.
            self->codes.push_back(HIWORD(w));
            self->senders.push_back(reinterpret_cast<HWND>(l));
            return 0;
        }
        return DefWindowProcA(h, m, w, l);
    }
};

// Answers every dialog of that window text (the reference dialog unless
// told) that opens on this thread while it lives: types answer into the
// number box and presses OK, or cancels when answer is null. A hook on the
// thread's window procedures sees the dialog's initialisation, so nothing
// waits or polls.
class DialogAutoAnswer
{
public:
    explicit DialogAutoAnswer(const char* answer, const char* title = "CR8EditSFCDlgRef")
    {
        // The answer and title live in function-local statics because the hook procedure is static
        // and gets no instance. A second live instance would overwrite both, and the title pointer
        // is kept rather than copied.
        Answer() = answer;
        Title() = title;
        hook = SetWindowsHookExA(WH_CALLWNDPROCRET, Proc, nullptr, GetCurrentThreadId());
    }
    ~DialogAutoAnswer()
    {
        if (hook != nullptr)
            UnhookWindowsHookEx(hook);
    }
    DialogAutoAnswer(const DialogAutoAnswer&) = delete;
    DialogAutoAnswer& operator=(const DialogAutoAnswer&) = delete;

    // Count is never reset here, so it keeps rising across instances.
    static int& Count()
    {
        static int count = 0;
        return count;
    }

private:
    static const char*& Answer()
    {
        static const char* answer = nullptr;
        return answer;
    }
    static const char*& Title()
    {
        static const char* title = nullptr;
        return title;
    }
    static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam)
    {
        // WH_CALLWNDPROCRET runs after the dialog procedure has handled WM_INITDIALOG, so the
        // controls exist and the caption is set. A caption of 64 characters or more is truncated
        // and never matches.
        const auto* info = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        char title[64] = "";
        if (code == HC_ACTION && info != nullptr && info->message == WM_INITDIALOG &&
            GetWindowTextA(info->hwnd, title, sizeof title) > 0 && std::string(title) == Title())
        {
            ++Count();
            if (Answer() != nullptr)
                SetDlgItemTextA(info->hwnd, 1010, Answer());
            // The button press is posted, not sent, so it is handled once the dialog's own modal
            // loop is running.
            PostMessageA(info->hwnd, WM_COMMAND, Answer() != nullptr ? IDOK : IDCANCEL, 0);
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK hook = nullptr;
};

class EditorTest : public ::testing::Test
{
protected:
    static constexpr int kControlId = 1234;

    void SetUp() override
    {
        ASSERT_NE(lib.module, nullptr) << "R8EditSFC.dll not found beside the test";
        ASSERT_NE(lib.execute, nullptr);
        ASSERT_NE(lib.className, nullptr);
        editor = CreateEditor();
        ASSERT_NE(editor, nullptr);
    }

    void TearDown() override
    {
        // Tests may destroy the editor themselves and then set editor to null, hence both checks.
        if (editor != nullptr && IsWindow(editor))
            DestroyWindow(editor);
    }

    HWND CreateEditor()
    {
        // kControlId becomes the child's id, which the parent sees in the low word of each
        // WM_COMMAND.
        return CreateWindowExA(0, lib.className(), "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 480,
                               parent.hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlId)),
                               GetModuleHandleA(nullptr), nullptr);
    }

    DWORD_PTR Exec(HWND hWnd, std::initializer_list<const char*> args)
    {
        // The list is copied into a vector for contiguous storage. The strings must stay alive for
        // the call, which the literals and locals passed in do.
        std::vector<const char*> argv(args);
        return lib.execute(hWnd, static_cast<int>(argv.size()), argv.data());
    }
    DWORD_PTR Exec(std::initializer_list<const char*> args) { return Exec(editor, args); }
    std::string Text(std::initializer_list<const char*> args)
    {
        // The result is read as a string pointer, which fits only commands that return text; a
        // null result becomes "(null)".
        const char* p = reinterpret_cast<const char*>(Exec(args));
        return p != nullptr ? std::string(p) : std::string("(null)");
    }

    // Members are destroyed in reverse order: TearDown has already destroyed the editor, the
    // parent goes next, and the library is freed last, after no window of its class remains.
    EditorLibrary lib;
    ParentWindow parent;
    HWND editor = nullptr;
};
