// The reference dialog through the real DLL: a test thread finds the dialog
// by its window text, types into it and presses its buttons while the
// command that opened it waits in the dialog's modal loop.
#include "EditorHarness.h"

#include <commctrl.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace
{

// The dialog's control IDs for the number box and its spin control. GetDlgItem and
// SendDlgItemMessageA look controls up by these IDs, so they have to match the dialog, or the
// lookups return null and the typed text goes nowhere.
constexpr int kNumberEdit = 1010;
constexpr int kSpin = 1009;

// Reads the whole fixture in binary mode, so CRLF line ends reach SetText unchanged. A file that
// cannot be opened gives an empty string.
std::string Fixture(const char* name)
{
    std::ifstream in(std::string(R8_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls in 10 ms steps, so the default 5000 ms allows 500 looks. A window that exists but is not
// yet visible is passed over, so no keys are sent before the dialog is shown. Returns null on
// timeout, which Answerer turns into Found() being false.
HWND WaitForDialog(int milliseconds = 5000)
{
    for (int waited = 0; waited < milliseconds; waited += 10)
    {
        HWND dlg = FindWindowA(nullptr, "CR8EditSFCDlgRef");
        if (dlg != nullptr && IsWindowVisible(dlg))
            return dlg;
        Sleep(10);
    }
    return nullptr;
}

// WM_GETTEXT copies at most 63 characters plus the terminator into the 64-byte buffer. The buffer
// starts empty, so a call that copies nothing yields "".
std::string EditText(HWND dlg)
{
    char text[64] = "";
    SendDlgItemMessageA(dlg, kNumberEdit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// Types text as characters into the emptied number box.
void Type(HWND dlg, const char* text)
{
    // Clearing with WM_SETTEXT and then sending one WM_CHAR per character puts the text through
    // the edit control's key handling rather than setting it directly. The unsigned char cast
    // keeps bytes above 127 from sign-extending into a huge WPARAM, and lParam 1 is a repeat count
    // of one.
    HWND edit = GetDlgItem(dlg, kNumberEdit);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    for (const char* c = text; *c != '\0'; ++c)
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*c)), 1);
}

// Posted rather than sent, so the answer thread does not wait while the dialog handles the click.
// Code that needs the outcome, as in ANumberAbove65535KeepsTheDialogOpen, sleeps or polls
// afterwards. The button's handle goes in lParam, as with a real click.
void Press(HWND dlg, int id)
{
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg, id)));
}

// Runs answer(dialog) on a second thread while the test thread runs the
// command that opens the dialog.
class Answerer
{
public:
    // The thread starts inside the member initializer and writes found through this. Because found
    // is declared before thread, it is already constructed when the thread runs.
    explicit Answerer(std::function<void(HWND)> answer)
        : thread([this, answer]
                 {
                     HWND dlg = WaitForDialog();
                     found = dlg != nullptr;
                     if (dlg != nullptr)
                         answer(dlg);
                 })
    {
    }
    // Joining here keeps the thread from outliving the found flag it writes. Destroying a joinable
    // std::thread would call std::terminate.
    ~Answerer() { Join(); }
    void Join()
    {
        if (thread.joinable())
            thread.join();
    }
    // Joins before reading, so the result covers the whole wait and answer. Calling it twice is
    // harmless, because Join checks joinable first.
    bool Found()
    {
        Join();
        return found;
    }

private:
    // Atomic because the answer thread writes it while the object is shared with the test thread.
    std::atomic<bool> found{false};
    std::thread thread;
};

// Answers the next dialog with a number and OK.
std::function<void(HWND)> Enter(const char* number)
{
    // Captures the pointer, not the characters, so the text must outlive the answer.
    // TransitionsAndJumps passes a local std::string that lives until Answered returns.
    return [number](HWND dlg)
    {
        Type(dlg, number);
        Press(dlg, IDOK);
    };
}

class RefDialog : public EditorTest
{
protected:
    // The parent is shown before any command runs. The fixture is loaded and the undo stack
    // emptied so that CanUndo in each test counts only that test's own edits.
    void SetUp() override
    {
        EditorTest::SetUp();
        ShowWindow(parent.hWnd, SW_SHOW);
        Exec({"SetText", Fixture("worked-example.sfc").c_str()});
        Exec({"EmptyUndoStack"});
    }

    // Runs command at the cell while the answer is given on a second thread.
    bool Answered(int column, int row, const char* command, std::function<void(HWND)> answer)
    {
        const std::string x = std::to_string(column), y = std::to_string(row);
        Exec({"GotoXY", x.c_str(), y.c_str()});
        // The answerer has to start before the command, because Exec of the command stays in the
        // dialog until the answer closes it. Found then joins, so the answer is finished by the
        // time Answered returns.
        Answerer answerer(std::move(answer));
        Exec({command});
        return answerer.Found();
    }
};

} // namespace

TEST_F(RefDialog, RenumbersAStepAndItsReferencesInOneUndoStep)
{
    const std::string before = Text({"GetText"});
    // A single Undo must restore the exact text and leave nothing to undo, so renumbering the step
    // at (0,0) and rewriting its references count as one undo step.
    ASSERT_TRUE(Answered(0, 0, "EnterSelRef", Enter("5")));
    const std::string after = Text({"GetText"});
    // The initial step is 5 now, and the jump and the successor list that
    // named step 1 follow it.
    EXPECT_NE(after.find("@I1:0,0=5;"), std::string::npos) << after;
    EXPECT_NE(after.find("@J4:3,0=5;"), std::string::npos) << after;
    EXPECT_NE(after.find("_step _init GS5;"), std::string::npos) << after;
    EXPECT_EQ(after.find("GS1"), std::string::npos) << after;
    EXPECT_EQ(Exec({"IsModified"}), 1u);
    ASSERT_EQ(Exec({"CanUndo"}), 1u);
    Exec({"Undo"});
    EXPECT_EQ(Text({"GetText"}), before);
    EXPECT_EQ(Exec({"CanUndo"}), 0u);
}

TEST_F(RefDialog, ShowsTheNumberAndItsWindowText)
{
    std::string shown;
    int buttons = 0;
    ASSERT_TRUE(Answered(0, 2, "EnterSelRef",
                         [&](HWND dlg)
                         {
                             shown = EditText(dlg);
                             for (int id : {IDOK, IDCANCEL, IDHELP, kSpin})
                                 buttons += GetDlgItem(dlg, id) != nullptr ? 1 : 0;
                             // UDM_GETRANGE puts the upper limit in the low word and the lower
                             // limit in the high word, so these checks expect a spin range of 0 to
                             // 65535.
                             const LRESULT range = SendDlgItemMessageA(dlg, kSpin, UDM_GETRANGE, 0, 0);
                             EXPECT_EQ(LOWORD(range), 65535);
                             EXPECT_EQ(HIWORD(range), 0);
                             Press(dlg, IDCANCEL);
                         }));
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(buttons, 4);
    EXPECT_EQ(Exec({"CanUndo"}), 0u) << "a cancelled dialog changes nothing";
}

TEST_F(RefDialog, TransitionsAndJumps)
{
    ASSERT_TRUE(Answered(0, 1, "EnterSelRef", Enter("9")));
    std::string text = Text({"GetText"});
    EXPECT_NE(text.find("_trans GT9;"), std::string::npos) << text;
    ASSERT_TRUE(Answered(0, 3, "EnterSelRef", Enter("3")));
    text = Text({"GetText"});
    EXPECT_NE(text.find("@J4:3,0=3;"), std::string::npos) << text;

    // A second transition; giving the first its number is refused silently.
    Exec({"GotoXY", "2", "0"});
    Exec({"InsertTrans"});
    // IsTrans returns the new transition's number. It must be positive so that the next answer can
    // offer a number that is already taken.
    const long taken = static_cast<long>(Exec({"IsTrans", "2", "0"}));
    ASSERT_GT(taken, 0);
    Exec({"EmptyUndoStack"});
    const std::string before = Text({"GetText"});
    const std::string number = std::to_string(taken);
    // The dialog is still found and closed by OK, but the text and the undo stack stay as they
    // were before the attempt.
    ASSERT_TRUE(Answered(0, 1, "EnterSelRef", Enter(number.c_str())));
    EXPECT_EQ(Text({"GetText"}), before);
    EXPECT_EQ(Exec({"CanUndo"}), 0u);
}

TEST_F(RefDialog, ANumberAbove65535KeepsTheDialogOpen)
{
    bool stayedOpen = false;
    std::string kept;
    ASSERT_TRUE(Answered(0, 2, "EnterSelRef",
                         [&](HWND dlg)
                         {
                             Type(dlg, "70000");
                             Press(dlg, IDOK);
                             // Press only posts OK, so the answer thread waits 300 ms for the
                             // dialog to handle it before checking that the window is still
                             // visible and still holds 70000. Typing 12 then closes it and selects
                             // step 12.
                             Sleep(300);
                             stayedOpen = IsWindow(dlg) && IsWindowVisible(dlg);
                             kept = EditText(dlg);
                             Type(dlg, "12");
                             Press(dlg, IDOK);
                         }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(kept, "70000");
    EXPECT_EQ(Exec({"IsSelStep"}), 12u);
}

TEST_F(RefDialog, AClickOutsideCancels)
{
    bool closed = false;
    ASSERT_TRUE(Answered(0, 2, "EnterSelRef",
                         [&](HWND dlg)
                         {
                             Type(dlg, "44");
                             RECT r;
                             // The press goes 20 pixels left of the dialog, or 20 pixels right of
                             // it when its left edge lies within 40 pixels of the screen's left
                             // side.
                             GetWindowRect(dlg, &r);
                             // A press left of the dialog, through the input queue.
                             SetCursorPos(r.left > 40 ? r.left - 20 : r.right + 20, r.top + 5);
                             INPUT input[2] = {};
                             input[0].type = input[1].type = INPUT_MOUSE;
                             input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
                             input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
                             SendInput(2, input, sizeof(INPUT));
                             // Waits up to 1 s (100 × 10 ms) for the dialog to be destroyed. If it
                             // is still there, Cancel closes it, so the command returns and only
                             // the closed check fails.
                             for (int i = 0; i < 100 && IsWindow(dlg); ++i)
                                 Sleep(10);
                             closed = !IsWindow(dlg);
                             if (!closed)
                                 Press(dlg, IDCANCEL);
                         }));
    EXPECT_TRUE(closed);
    // The typed 44 is discarded: the step keeps number 3 and no undo step is added.
    EXPECT_EQ(Exec({"IsSelStep"}), 3u);
    EXPECT_EQ(Exec({"CanUndo"}), 0u);
}

TEST_F(RefDialog, OpenedNearTheBottomRightItLiesOnTheMonitor)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // The chart's first cell lies 40 pixels from the screen's corner.
    POINT origin = {0, 0};
    ClientToScreen(parent.hWnd, &origin);
    RECT frame;
    GetWindowRect(parent.hWnd, &frame);
    // The client origin minus the frame's corner is the border and caption offset, so subtracting
    // it places the client origin 40 pixels from the right and bottom edges. For example, a
    // 1920-pixel screen and an 8-pixel left border put the window at x = 1872 and the client at
    // 1880.
    SetWindowPos(parent.hWnd, nullptr, width - 40 - (origin.x - frame.left),
                 height - 40 - (origin.y - frame.top), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT dialog = {}, work = {};
    ASSERT_TRUE(Answered(0, 0, "EnterSelRef",
                         [&](HWND dlg)
                         {
                             GetWindowRect(dlg, &dialog);
                             MONITORINFO info = {};
                             info.cbSize = sizeof info;
                             GetMonitorInfoA(MonitorFromWindow(dlg, MONITOR_DEFAULTTONEAREST), &info);
                             work = info.rcWork;
                             Press(dlg, IDCANCEL);
                         }));
    // rcWork leaves out areas such as the taskbar, so the dialog is checked against its monitor's
    // work area rather than the screen size used to place the parent.
    EXPECT_LE(dialog.right, work.right);
    EXPECT_LE(dialog.bottom, work.bottom);
    // A positive width shows that the answer ran and filled the rectangle; a zeroed rectangle
    // would pass the two checks above.
    EXPECT_GT(dialog.right - dialog.left, 0);
    // Moved only as far as needed: it touches the work area's corner.
    EXPECT_EQ(dialog.right, work.right);
    EXPECT_EQ(dialog.bottom, work.bottom);
}

TEST_F(RefDialog, SetTimerWritesTheStepTimeCondition)
{
    ASSERT_TRUE(Answered(0, 1, "SetTimer", Enter("500")));
    // The cell at (0,1) holds a transition in the fixture, so SetTimer there opens the same
    // dialog. The 500 entered becomes the 500 ms in the expected condition text, and the change is
    // undoable.
    EXPECT_EQ(Text({"GetTransCode", "2"}), "GS1.T>t#500ms");
    ASSERT_EQ(Exec({"CanUndo"}), 1u);
}

TEST_F(RefDialog, ReadOnlyChartsAndEmptyCellsOpenNoDialog)
{
    // The cell at (3,3) holds no element in the fixture, so no dialog may open here. A dialog
    // would block Exec, since no answerer runs.
    Exec({"GotoXY", "3", "3"});
    EXPECT_EQ(Exec({"CanEnterSelRef"}), 0u);
    Exec({"EnterSelRef"}); // returns at once: no element, no dialog
    Exec({"GotoXY", "0", "2"});
    EXPECT_EQ(Exec({"CanEnterSelRef"}), 1u);
    // The cell at (0,2) has an element and could open the dialog, until the chart is made
    // read-only.
    Exec({"SetReadOnly", "1"});
    EXPECT_EQ(Exec({"CanEnterSelRef"}), 0u);
    Exec({"EnterSelRef"});
    // FindWindowA finds no dialog window after either EnterSelRef call.
    EXPECT_EQ(FindWindowA(nullptr, "CR8EditSFCDlgRef"), nullptr);
}
