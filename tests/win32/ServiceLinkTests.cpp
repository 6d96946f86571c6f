// What the editor hands the workbench's code-completion engine, shared
// dialogs and help: the program runs beside recording stand-ins of Q2IS.DLL,
// R8EditRes.dll and Q2HLP.dll (bin/capture) and makes the chart window in
// this process, so each call is seen with its arguments.
#include "sfcview/ModuleEntry.h"
#include "frame/R8EditSFCApp.h"
#include "frame/R8EditWnd.h"
#include "sfcview/R8EditSFCWnd.h"
#include "tests/workbench/IsolatedRun.h"
#include "tests/workbench/ServiceFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <thread>

namespace
{

using LogFn = LPCSTR(__cdecl*)();
using ClearFn = void(__cdecl*)();

// The log of the recording stand-in loaded under that name.
std::string CaptureLog(const char* library)
{
    // Uses the copy already loaded in this process if there is one, so the log read is the one the
    // editor's calls wrote to.
    HMODULE module = GetModuleHandleA(library);
    if (module == nullptr)
        module = LoadLibraryA(library);
    auto log = reinterpret_cast<LogFn>(reinterpret_cast<void*>(GetProcAddress(module, "Capture_Log")));
    return log != nullptr ? log() : std::string("(no capture stand-in)");
}

void ClearCapture(const char* library)
{
    HMODULE module = GetModuleHandleA(library);
    if (module == nullptr)
        module = LoadLibraryA(library);
    auto clear = reinterpret_cast<ClearFn>(reinterpret_cast<void*>(GetProcAddress(module, "Capture_Clear")));
    if (clear != nullptr)
        clear();
}

std::string Hex(const std::string& text)
{
    std::string out;
    // Two digits plus the terminating null that snprintf always writes.
    char two[3];
    for (unsigned char c : text)
    {
        std::snprintf(two, sizeof two, "%02x", c);
        out += two;
    }
    return out;
}

// Makes a real chart window in this process and reads the CR8EditSFCWnd pointer stored at offset 0
// of the window's extra bytes, so tests can call its methods directly as well as through commands.
class ChartWindowInProcess
{
public:
    ChartWindowInProcess()
    {
        // Called with this executable's handle, and the window is then created from that same
        // instance handle.
        StartEditorModule(GetModuleHandleA(nullptr));
        window = CreateWindowExA(0, "R8EditSFC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        // If creation fails, wnd stays null; every test checks this before using it.
        wnd = window != nullptr ? reinterpret_cast<CR8EditSFCWnd*>(GetWindowLongPtrA(window, 0)) : nullptr;
    }
    ~ChartWindowInProcess() { Destroy(); }
    // Can be called more than once: it clears both members, so calling it explicitly and then
    // again from the destructor destroys the window only once.
    void Destroy()
    {
        if (window != nullptr)
            DestroyWindow(window);
        window = nullptr;
        wnd = nullptr;
    }
    // The list becomes a contiguous argv whose first entry is the command name; argc counts the
    // name too, so {"GotoXY", "0", "0"} passes 3.
    DWORD_PTR Exec(std::initializer_list<const char*> args)
    {
        std::vector<const char*> argv(args);
        return wnd->ExecuteCommand(static_cast<int>(argv.size()), argv.data());
    }
    // GetText returns the address of the text as its numeric result; it is copied into a
    // std::string at once.
    std::string Text() { return reinterpret_cast<LPCSTR>(Exec({"GetText"})); }

    HWND window = nullptr;
    CR8EditSFCWnd* wnd = nullptr;
};

class CodeCompletionLink : public ServiceTest
{
};

} // namespace

TEST_F(CodeCompletionLink, TakesChangesAndReleasesTheProgram)
{
    CreateAndOpen();
    const DWORD chart = NewProgram("Chart");
    const DWORD other = NewProgram("Other");
    // Clearing before the window exists lets the first empty-log check show that creating it and
    // setting the project path hand nothing to Q2IS.DLL.
    ClearCapture("Q2IS.DLL");
    ChartWindowInProcess w;
    ASSERT_NE(w.wnd, nullptr);
    ASSERT_TRUE(w.Exec({"SetProjectPath", folder.c_str()}));
    // The project number appears in every logged call; 0 would mean no project was opened.
    const std::string engine = std::to_string(w.Exec({"GetProjectID"}));
    ASSERT_NE(engine, "0");
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), "") << "no program taken yet";

    // Taken, the program gets the chart the window holds at once.
    const std::string id = std::to_string(chart);
    w.Exec({"SetID", id.c_str()});
    // With project 5 and program 12, each change line starts "ChangeProgram 5 12 0 " and is
    // followed by the hex of the full chart text.
    const std::string prefix = "ChangeProgram " + engine + " " + id + " 0 ";
    EXPECT_EQ(CaptureLog("Q2IS.DLL"),
              "TakeProgram " + engine + " " + id + "\n" + prefix + Hex(w.Text()) + "\n");

    // Each edit hands over the whole chart text, as does SetModified.
    ClearCapture("Q2IS.DLL");
    w.Exec({"GotoXY", "0", "0"});
    w.Exec({"InsertInitStep"});
    const std::string afterStep = w.Text();
    w.Exec({"SetStepNote", "1", "Start"});
    const std::string afterNote = w.Text();
    // SetModified 1 hands over the unchanged text once more, while SetModified 0 adds nothing, so
    // three change lines are expected in all.
    w.Exec({"SetModified", "1"});
    w.Exec({"SetModified", "0"});
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), prefix + Hex(afterStep) + "\n" + prefix + Hex(afterNote) + "\n" +
                                          prefix + Hex(afterNote) + "\n");

    // Another identifier: the program taken before is released first.
    ClearCapture("Q2IS.DLL");
    const std::string otherId = std::to_string(other);
    w.Exec({"SetID", otherId.c_str()});
    const std::string otherChange =
        "ChangeProgram " + engine + " " + otherId + " 0 " + Hex(w.Text()) + "\n";
    // The release comes before the take, and the new program gets the current text straight after
    // it is taken.
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), "ReleaseProgram " + engine + " " + id + " 0\nTakeProgram " +
                                          engine + " " + otherId + "\n" + otherChange);

    // An object that is not a program is not handed over; the program taken
    // stays taken until the next program replaces it.
    ClearCapture("Q2IS.DLL");
    const std::string group = std::to_string(globals);
    // The globals object is not a program, so nothing is logged and the other program stays taken.
    w.Exec({"SetID", group.c_str()});
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), "");
    // Naming the same program again still releases it and takes it anew.
    w.Exec({"SetID", otherId.c_str()});
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), "ReleaseProgram " + engine + " " + otherId +
                                          " 0\nTakeProgram " + engine + " " + otherId + "\n" +
                                          otherChange);

    // A chart loaded while the program is taken reaches the engine without
    // waiting for an edit.
    ClearCapture("Q2IS.DLL");
    const char* loaded = "#info=SFCCHART\n@I1:0,0=4;\n#endinfo\n";
    w.Exec({"SetText", loaded});
    // The expectation uses the text the window returns rather than the literal, so it holds
    // however the window writes the loaded chart back out.
    EXPECT_EQ(CaptureLog("Q2IS.DLL"),
              "ChangeProgram " + engine + " " + otherId + " 0 " + Hex(w.Text()) + "\n");

    // Closing the window releases it.
    ClearCapture("Q2IS.DLL");
    // Destroying the window here lets the log be read before the helper goes out of scope.
    w.Destroy();
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), "ReleaseProgram " + engine + " " + otherId + " 0\n");
}

TEST_F(CodeCompletionLink, AnotherProjectPathReleasesTheProgram)
{
    CreateAndOpen();
    const DWORD chart = NewProgram("Chart");
    ChartWindowInProcess w;
    ASSERT_NE(w.wnd, nullptr);
    ASSERT_TRUE(w.Exec({"SetProjectPath", folder.c_str()}));
    const std::string engine = std::to_string(w.Exec({"GetProjectID"}));
    const std::string id = std::to_string(chart);
    w.Exec({"SetID", id.c_str()});
    ClearCapture("Q2IS.DLL");
    // Setting the same folder again counts as a new project path and releases the program.
    w.Exec({"SetProjectPath", folder.c_str()});
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), "ReleaseProgram " + engine + " " + id + " 0\n");
    // Until SetID names it again, edits go nowhere.
    ClearCapture("Q2IS.DLL");
    // Without the release, this step would have produced a ChangeProgram line.
    w.Exec({"InsertStep"});
    EXPECT_EQ(CaptureLog("Q2IS.DLL"), "");
}

namespace
{

// The window base with a current block of its own, recording what it is given.
class BlockWnd : public CR8EditWnd
{
public:
    // Zeroing the whole record first makes its bytes, including padding and the unused tail of the
    // name, the same on every call, so its hex can be compared exactly.
    void GetCurrentBlock(str_R8Block* block) override
    {
        std::memset(block, 0, sizeof *block);
        lstrcpyA(block->name, "CTU");
        block->id = 23;
        block->nbIn = 3;
        block->nbOut = 2;
        block->instanciable = 1;
        block->dbObject = 0;
    }
    // Keeps each block the dialog chooses, so the test can check how many times a choice was
    // applied and what it was.
    void SetBlock(const str_R8Block* block) override { applied.push_back(*block); }
    void SetPath(const char* path) { projectPath = path; }
    std::vector<str_R8Block> applied;
};

std::string BlockHex(const str_R8Block& block)
{
    return Hex(std::string(reinterpret_cast<const char*>(&block), sizeof block));
}

} // namespace

TEST(ResourceLibrary, SelectBlockPassesTheCurrentBlockRecordAndAppliesTheChoice)
{
    ClearCapture("R8EditRes.dll");
    BlockWnd wnd;
    wnd.SetPath("C:\\projects\\mixer");
    wnd.SelectBlockDialog(0);
    str_R8Block expected = {};
    wnd.GetCurrentBlock(&expected);
    std::string log = CaptureLog("R8EditRes.dll");
    EXPECT_EQ(log, "SelBlock 0 C:\\projects\\mixer " + BlockHex(expected) + "\n");
    ASSERT_EQ(wnd.applied.size(), 1u);
    EXPECT_STREQ(wnd.applied[0].name, "TON");
    EXPECT_EQ(wnd.applied[0].id, 20u);
    EXPECT_EQ(wnd.applied[0].instanciable, 1u);

    // Opened by a typed character: the name is that character alone.
    ClearCapture("R8EditRes.dll");
    wnd.SelectBlockDialog('t');
    lstrcpyA(expected.name, "t");
    log = CaptureLog("R8EditRes.dll");
    EXPECT_EQ(log, "SelBlock 0 C:\\projects\\mixer " + BlockHex(expected) + "\n");
    EXPECT_EQ(log.find(Hex("CTU")), std::string::npos) << "the rest of the old name is cleared";
}

TEST(ResourceLibrary, EditVarPropsGetsACopyOfTheIdentifiers)
{
    ClearCapture("R8EditRes.dll");
    BlockWnd wnd;
    wnd.SetPath("proj");
    // In the log the identifiers appear in decimal: 0x06000001 is 100663297 and 0x06000007 is
    // 100663303.
    const std::vector<DWORD> ids = {0x06000001, 0x06000002, 0x06000007};
    wnd.EditVarPropsDialog(ids);
    // An empty list hands nothing to the library, so the log holds a single line.
    wnd.EditVarPropsDialog({});
    EXPECT_EQ(CaptureLog("R8EditRes.dll"), "EditVarProps 0 proj 3 100663297 100663298 100663303\n");
    // The caller's vector is left as it was after the dialog call.
    EXPECT_EQ(ids[0], 0x06000001u);
}

TEST(HelpLibrary, F1HelpNamesTheElementKindOrTheContents)
{
    ChartWindowInProcess w;
    ASSERT_NE(w.wnd, nullptr);
    w.Exec({"GotoXY", "0", "0"});
    w.Exec({"InsertInitStep"}); // caret moves below: an empty cell
    w.Exec({"GotoXY", "1", "0"});
    w.Exec({"InsertTrans"});
    w.Exec({"GotoXY", "2", "0"});
    w.Exec({"InsertMacro"});
    w.Exec({"GotoXY", "3", "0"});
    w.Exec({"InsertJump"});
    w.Exec({"GotoXY", "4", "0"});
    w.Exec({"InsertMainDiv"});
    ClearCapture("Q2HLP.dll");
    // Columns 0 to 4 hold a step, transition, macro, jump and main divergence, and column 5 is
    // empty; the last two both open the contents topic.
    for (int column = 0; column <= 5; ++column)
    {
        const std::string x = std::to_string(column);
        w.Exec({"GotoXY", x.c_str(), "0"});
        w.wnd->ShowHelpAtCaret();
    }
    EXPECT_EQ(CaptureLog("Q2HLP.dll"), "Help 1 SFC Step\n"
                                       "Help 1 SFC Transition\n"
                                       "Help 1 SFC Macro\n"
                                       "Help 1 SFC Jump\n"
                                       "Help 1 R8DlgProgramSFC Topics\n"
                                       "Help 1 R8DlgProgramSFC Topics\n");
}

TEST(ReferenceDialog, ADigitStartsTheNumberAndHelpOpensItsTopic)
{
    ChartWindowInProcess w;
    ASSERT_NE(w.wnd, nullptr);
    w.Exec({"GotoXY", "0", "0"});
    w.Exec({"InsertStep"});
    w.Exec({"GotoXY", "0", "0"});
    ClearCapture("Q2HLP.dll");
    std::string shown;
    DWORD selStart = 0, selEnd = 0;
    bool focused = false;
    const DWORD uiThread = GetCurrentThreadId();
    // EnterReference runs its dialog modally on this thread, so a second thread waits up to about
    // five seconds (500 tries of 10 ms) for the dialog and answers it.
    std::thread answer([&]
                       {
                           HWND dlg = nullptr;
                           for (int i = 0; i < 500 && dlg == nullptr; ++i, Sleep(10))
                               dlg = FindWindowA(nullptr, "CR8EditSFCDlgRef");
                           if (dlg == nullptr)
                               return;
                           // Control 1010 is the edit box that shows the number being typed.
                           HWND edit = GetDlgItem(dlg, 1010);
                           char text[32] = "";
                           SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
                           shown = text;
                           SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                                        reinterpret_cast<LPARAM>(&selEnd));
                           GUITHREADINFO gui = {};
                           gui.cbSize = sizeof gui;
                           // Keyboard focus belongs to a thread, so it is read from the UI
                           // thread's GUI info rather than on this thread.
                           focused = GetGUIThreadInfo(uiThread, &gui) && gui.hwndFocus == edit;
                           // Pressing Help while the dialog is open logs the EditRef topic, which
                           // is the only help call expected in this test.
                           SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
                           // Typing goes on after the first digit.
                           SendMessageA(edit, WM_CHAR, '2', 1);
                           PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                       });
    // The 7 typed first and the 2 typed in the dialog make 72, which then becomes the selected
    // step's number.
    EXPECT_TRUE(w.wnd->GetDocument().EnterReference(7));
    answer.join();
    EXPECT_EQ(shown, "7");
    // The caret sits after the single digit with nothing selected, so further typing adds digits
    // instead of replacing the 7.
    EXPECT_EQ(selStart, 1u);
    EXPECT_EQ(selEnd, 1u);
    EXPECT_TRUE(focused);
    EXPECT_EQ(w.Exec({"IsSelStep"}), 72u);
    EXPECT_EQ(CaptureLog("Q2HLP.dll"), "Help 1 SFC EditRef\n");
}

// Run from a folder without any stand-in (below): nothing is called and
// nothing fails.
TEST(ServiceLinkIsolated, DISABLED_WithoutTheLibrariesEverythingStillWorks)
{
    ChartWindowInProcess w;
    ASSERT_NE(w.wnd, nullptr);
    w.Exec({"SetProjectPath", "C:\\nowhere"});
    w.Exec({"SetID", "50331649"});
    w.Exec({"InsertStep"});
    w.Exec({"SetModified", "1"});
    w.Exec({"GotoXY", "0", "0"});
    w.wnd->ShowHelpAtCaret();
    w.wnd->SelectBlockDialog('x');
    w.wnd->EditVarPropsDialog({1, 2});
    EXPECT_EQ(GetModuleHandleA("Q2IS.DLL"), nullptr);
    // The inserted step still reaches the chart text.
    EXPECT_NE(w.Text().find("@S"), std::string::npos);
    w.Destroy();
}

TEST(ServiceLinkIsolated, WithoutTheLibrariesEverythingStillWorks)
{
    // Runs the disabled test in a separate process, where the libraries cannot already be loaded.
    EXPECT_ISOLATED_PASS("ServiceLinkIsolated.DISABLED_WithoutTheLibrariesEverythingStillWorks");
}
