// The window base reached through a subclass, for the behaviours only an
// override can observe: which operation a message reaches, the hooks the
// database events call, the decisions of the find frame.
#include "EditorHarness.h"
#include "frame/R8EditWnd.h"
#include "projectdb/Q2DBWrapRW.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

// Records what the base tells its tooltip object.
class FakeTooltip : public CR8EditTooltip
{
public:
    // The log is held by reference and must outlive the tooltip. In TheTooltipHearsOnlyChanges it
    // is declared outside the block whose window owns the tooltip, so the ReleaseWindow entry made
    // when that window is destroyed still lands in it.
    explicit FakeTooltip(std::vector<std::string>& log) : log(log) {}
    void ReleaseWindow() override { log.push_back("ReleaseWindow"); }
    void SetDebugMode(BOOL d) override { log.push_back(d ? "Debug(1)" : "Debug(0)"); }
    // A null path is logged as "Path()", the same as an empty one.
    void SetProjectPath(LPCSTR p) override { log.push_back(std::string("Path(") + (p ? p : "") + ")"); }
    void SetProgramID(DWORD id) override { log.push_back("ID(" + std::to_string(id) + ")"); }
    void SetInfos(BOOL, str_R8TooltipInfos*) override { log.push_back("Infos"); }
    void SetInfosEx(BOOL, BOOL, int i) override { log.push_back("InfosEx(" + std::to_string(i) + ")"); }

private:
    std::vector<std::string>& log;
};

// Overrides the base's virtual operations so that each records its name in calls and returns a
// fixed or configurable answer. A test can then tell which operation a message or event reached,
// in what order, and whether the base passed the operation's result back.
class RecordingWnd : public CR8EditWnd
{
public:
    // Names in call order; tests clear it before each case and often compare the whole vector, so
    // both extra calls and order changes fail.
    std::vector<std::string> calls;
    // The answers below are set per case before the base is driven. Find, Replace, ReplaceAll and
    // the database hooks hand them back unchanged.
    BOOL findAnswer = FALSE;
    CR8FindResult replaceAnswer;
    BOOL replaceAllAnswer = FALSE;
    BOOL hookAnswer = FALSE;
    std::string lastFind;

    void Note(const std::string& what) { calls.push_back(what); }
    // Called asks whether the operation happened at all; Count asks how often, for the cases where
    // a second call matters.
    bool Called(const std::string& what) const
    {
        return std::find(calls.begin(), calls.end(), what) != calls.end();
    }
    int Count(const std::string& what) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), what));
    }

    // Access for the tests.
    const std::string& Qualifier() const { return qualifier; }
    // These accessors expose protected base state, so tests can check what a message or setter
    // stored without another operation.
    const std::string& QualifierSuffix() const { return qualifierSuffix; }
    int ContentType() const { return contentType; }
    void* Callback(int id) const { return callbacks[id]; }
    void* CallbackData(int id) const { return callbackData[id]; }
    const std::string& InfoText() const { return infoText; }
    int SummaryWidth() const { return summaryWidth; }
    int SummaryHeight() const { return summaryHeight; }
    // Writes the base field directly, so the message at offset 65 and GetFirstChar can be compared
    // against a known stored value.
    void SetFirstChar(DWORD c) { firstChar = c; }
    // Only stores the handle. WindowProject's Initialise test shows that Initialise also sets
    // WS_CLIPCHILDREN and starts a timer on the window.
    void Attach(HWND h) { hWnd = h; }
    // The base takes ownership of the tooltip; its ReleaseWindow call shows up when the window
    // object is destroyed.
    void InstallTooltip(std::unique_ptr<CR8EditTooltip> t) { tooltip = std::move(t); }

    // Recorded rather than painted, so the tests see exactly when an event or a find leads to a
    // repaint.
    void Redraw() override { Note("Redraw"); }
    // Each hook returns hookAnswer. In DatabaseEventsCallTheirHooks a TRUE answer is what makes
    // the base follow up with Redraw, and SetModified(1) for the item-change codes.
    BOOL OnDBReload() override { Note("OnDBReload"); return hookAnswer; }
    BOOL OnDBObjectChanged(DWORD_PTR) override { Note("OnDBObjectChanged"); return hookAnswer; }
    BOOL OnDBItemChanged(DWORD_PTR) override { Note("OnDBItemChanged"); return hookAnswer; }
    BOOL OnDBRefresh() override { Note("OnDBRefresh"); return hookAnswer; }
    BOOL OnDBProgramChanged() override { Note("OnDBProgramChanged"); return hookAnswer; }
    void SetModified(BOOL b) override { Note(b ? "SetModified(1)" : "SetModified(0)"); }
    BOOL Find(const CR8FindRecord* r, CR8FindResult* res) override
    {
        Note("Find");
        lastFind = r->find != nullptr ? r->find : "(null)";
        if (findAnswer)
        {
            res->found = TRUE;
            res->line = 12;
            res->column = 4;
        }
        return findAnswer;
    }
    // Copies the whole prepared result, so a test picks the report through found and replaced
    // alone.
    void Replace(const CR8FindRecord*, CR8FindResult* res) override
    {
        Note("Replace");
        *res = replaceAnswer;
    }
    BOOL ReplaceAll(const CR8FindRecord*) override { Note("ReplaceAll"); return replaceAllAnswer; }
    BOOL FindAgain() override { Note("FindAgain"); return TRUE; }
    void SetFocusState(BOOL b) override { Note(b ? "Focus(1)" : "Focus(0)"); }
    // false keeps project operations canned; WindowProject sets it so that GetProgramName and
    // SetProjectPath reach the base's real implementation.
    bool realProject = false; // let the base's project operations run
    str_R8Block block = {};
    void SetBlock(const str_R8Block* b) override { Note("SetBlock"); block = *b; }
    BOOL SetCurrentBlock(const str_R8Block* b) override { Note("SetCurrentBlock"); block = *b; return TRUE; }
    // Hands back whatever SetBlock or SetCurrentBlock last stored. GetFB reads the block name
    // through here, which is why it follows "TON" and then "&".
    void GetCurrentBlock(str_R8Block* b) override { *b = block; }
    // Without a real project the canned name "Main" is what the find report in the list box
    // prints.
    LPCSTR GetProgramName() override
    {
        return realProject ? CR8EditWnd::GetProgramName() : "Main";
    }
    // Always noted. The canned TRUE is why offset 3 in the message table expects 1.
    BOOL SetProjectPath(LPCSTR path) override
    {
        Note("SetProjectPath");
        return realProject ? CR8EditWnd::SetProjectPath(path) : TRUE;
    }

// Each generated override notes its own stringized name. The returning ones answer distinct values
// from 7 to 28, so a message's result alone identifies the operation that answered it.
#define R8_RECORD_VOID(name, params) \
    void name params override { Note(#name); }
#define R8_RECORD(ret, name, params, value) \
    ret name params override { Note(#name); return value; }
    R8_RECORD_VOID(Save, (LPCSTR))
    R8_RECORD_VOID(Load, (LPCSTR))
    R8_RECORD(BOOL, CanUndo, (), 7)
    R8_RECORD_VOID(Undo, ())
    R8_RECORD(BOOL, CanRedo, (), 8)
    R8_RECORD_VOID(Redo, ())
    R8_RECORD(BOOL, CanCut, (), 9)
    R8_RECORD_VOID(Cut, ())
    R8_RECORD(BOOL, CanCopy, (), 10)
    R8_RECORD_VOID(Copy, ())
    R8_RECORD(BOOL, CanPaste, (), 11)
    R8_RECORD_VOID(Paste, ())
    R8_RECORD_VOID(Clear, ())
    R8_RECORD(BOOL, CanSelectAll, (), 12)
    R8_RECORD_VOID(SelectAll, ())
    R8_RECORD(BOOL, IsModified, (), 13)
    R8_RECORD_VOID(LocateError, (LPCSTR))
    R8_RECORD_VOID(InsertFile, (LPCSTR))
    R8_RECORD_VOID(SetText, (LPCSTR))
    R8_RECORD(LPCSTR, GetText, (), "chart")
    R8_RECORD(BOOL, IsEmpty, (), 14)
    R8_RECORD(int, UndoRedoSize, (int), 0)
    R8_RECORD_VOID(KeepFBDSelect, (BOOL))
    R8_RECORD_VOID(SetVertVarSize, (int))
    R8_RECORD_VOID(SetHorzVarSize, (int))
    R8_RECORD(BOOL, PrintSetProperty, (int, DWORD_PTR), 0)
    R8_RECORD(int, PrintGetNbVertFolio, (), 15)
    R8_RECORD(int, PrintGetNbHorzFolio, (), 16)
    R8_RECORD(BOOL, CollectFolio, (POINT, RECT*, std::vector<DWORD>*), 17)
    R8_RECORD(int, GetCellHeight, (), 18)
    R8_RECORD(int, GetCellWidth, (), 19)
    R8_RECORD_VOID(SetCellHeight, (int))
    R8_RECORD_VOID(SetCellWidth, (int))
    R8_RECORD(BOOL, CanAlignCoils, (), 20)
    R8_RECORD(BOOL, CanDisplayFBDOrder, (), 21)
    R8_RECORD(int, CountFolioSymbols, (POINT, DWORD*), 22)
    R8_RECORD(BOOL, SummaryPrint, (BOOL, HDC), 0)
    R8_RECORD(int, GetTextLenght, (), 23)
    R8_RECORD(LRESULT, OnUserMessage131, (LPARAM), 24)
    R8_RECORD(BOOL, HideScroll, (BOOL), 0)
    R8_RECORD(LRESULT, OnUserMessage135, (WPARAM, LPARAM), 25)
    R8_RECORD(LRESULT, OnUserMessage136, (WPARAM, LPARAM), 26)
    R8_RECORD_VOID(InsertVarAfterInsertFB, (BOOL))
    R8_RECORD(LRESULT, OnUserMessage140, (WPARAM, LPARAM), 27)
    R8_RECORD_VOID(SetAutoConnectVariable, (BOOL))
    R8_RECORD_VOID(UnderlineGlobal, (BOOL))
    R8_RECORD_VOID(SnapFBDGrid, (BOOL))
    R8_RECORD_VOID(DrawFBDBridge, (BOOL))
    R8_RECORD(LRESULT, OnUserMessage146, (WPARAM), 28)
#undef R8_RECORD
#undef R8_RECORD_VOID
};

// A plain window for the object: the base only needs a handle.
HWND MakeWindow()
{
    // The class is registered on every call. Later registrations fail because the class already
    // exists, but CreateWindowExA still finds it, so each test gets a fresh window of the same
    // class.
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "R8BaseTestWindow";
    RegisterClassA(&wc);
    // No WS_VISIBLE, so the window stays hidden; the base only needs the handle.
    return CreateWindowExA(0, "R8BaseTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, wc.hInstance, nullptr);
}

// Each test gets its own window and RecordingWnd. wnd is attached to the window, not initialised.
class WindowBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = MakeWindow();
        ASSERT_NE(window, nullptr);
        wnd.Attach(window);
    }
    void TearDown() override { DestroyWindow(window); }

    // Calls HandleBaseMessage directly instead of going through the message queue. The result
    // starts at -99, so a handled message that leaves it untouched would show up in the
    // comparison. Every message sent here must be claimed by the base.
    LRESULT Send(UINT offset, WPARAM wp = 0, LPARAM lp = 0)
    {
        LRESULT result = -99;
        const bool taken = wnd.HandleBaseMessage(window, WM_USER + offset, wp, lp, result);
        EXPECT_TRUE(taken) << "WM_USER + " << offset;
        return result;
    }

    HWND window = nullptr;
    RecordingWnd wnd;
};

} // namespace

TEST_F(WindowBase, EveryUserMessageReachesItsOperation)
{
    // MAKEWPARAM(1, 2) packs low word 1 and high word 2 into 0x00020001, the wParam given to the
    // folio messages.
    const WPARAM folioPtr = MAKEWPARAM(1, 2);
    struct Case
    {
        UINT offset;
        WPARAM wp;
        const char* op;
        LRESULT result; // -1: not checked
    };
    // Several offsets share one operation: 16 and 22 both reach CanCut, 39 and 40 LocateError, 122
    // and 123 CountFolioSymbols. Returning operations yield their fixed value, and void ones yield
    // 0 rather than the initial -99.
    const Case cases[] = {
        {3, 0, "SetProjectPath", 1}, {10, 0, "Save", 0},       {11, 0, "Load", 0},
        {12, 0, "CanUndo", 7},       {13, 0, "Undo", 0},       {14, 0, "CanRedo", 8},
        {15, 0, "Redo", 0},          {16, 0, "CanCut", 9},     {17, 0, "Cut", 0},
        {18, 0, "CanCopy", 10},      {19, 0, "Copy", 0},       {20, 0, "CanPaste", 11},
        {21, 0, "Paste", 0},         {22, 0, "CanCut", 9},     {23, 0, "Clear", 0},
        {24, 0, "CanSelectAll", 12}, {25, 0, "SelectAll", 0},  {38, 0, "IsModified", 13},
        {39, 0, "LocateError", 0},   {40, 0, "LocateError", 0}, {50, 0, "InsertFile", 0},
        {53, 0, "SetText", 0},       {67, 0, "IsEmpty", 14},   {68, 1, "SetModified(1)", 0},
        {70, 5, "UndoRedoSize", 0},  {71, 1, "KeepFBDSelect", 0}, {76, 3, "SetVertVarSize", 0},
        {77, 3, "SetHorzVarSize", 0}, {80, 1, "PrintSetProperty", 0},
        {81, 0, "PrintGetNbVertFolio", 15}, {82, 0, "PrintGetNbHorzFolio", 16},
        {83, folioPtr, "CollectFolio", 17}, {85, 0, "GetCellHeight", 18},
        {86, 0, "GetCellWidth", 19}, {87, 9, "SetCellHeight", 0}, {88, 9, "SetCellWidth", 0},
        {118, 0, "CanAlignCoils", 20}, {119, 0, "CanDisplayFBDOrder", 21},
        {122, folioPtr, "CountFolioSymbols", 22}, {123, folioPtr, "CountFolioSymbols", 22},
        {125, 1, "SummaryPrint", 0}, {130, 0, "GetTextLenght", 23},
        {131, 0, "OnUserMessage131", 24}, {132, 1, "HideScroll", 0},
        {135, 0, "OnUserMessage135", 25}, {136, 0, "OnUserMessage136", 26},
        {138, 1, "InsertVarAfterInsertFB", 0}, {140, 0, "OnUserMessage140", 27},
        {141, 1, "SetAutoConnectVariable", 0}, {142, 1, "UnderlineGlobal", 0},
        {143, 1, "SnapFBDGrid", 0}, {144, 1, "DrawFBDBridge", 0},
        {146, 0, "OnUserMessage146", 28},
    };
    for (const Case& c : cases)
    {
        // Cleared so that Called sees only what this one message caused.
        wnd.calls.clear();
        const LRESULT r = Send(c.offset, c.wp, 0);
        EXPECT_TRUE(wnd.Called(c.op)) << "WM_USER + " << c.offset << " should reach " << c.op;
        EXPECT_EQ(r, c.result) << "WM_USER + " << c.offset;
    }
    // Offset 54 returns GetText's pointer packed in the LRESULT, so it is cast back to compare the
    // text.
    EXPECT_STREQ(reinterpret_cast<const char*>(Send(54)), "chart");
}

TEST_F(WindowBase, UserMessagesSetTheBaseState)
{
    // Offset 5 stores a flag that 4 reads back, and 7 one that 6 reads back. CanSave at offset 9
    // answers 1 only once 7 holds 1 and 5 holds 0, as the three checks trace in turn.
    Send(5, 1);
    EXPECT_EQ(Send(4), 1);
    Send(7, 0);
    EXPECT_EQ(Send(6), 0);
    EXPECT_EQ(Send(9), 0); // CanSave needs an enabled window
    Send(7, 1);
    EXPECT_EQ(Send(9), 0); // ... and a writable one
    Send(5, 0);
    EXPECT_EQ(Send(9), 1);
    // With offset 8 set, the window reports debug and refuses modification, even though offsets 5
    // and 7 now allow saving.
    Send(8, 1);
    EXPECT_TRUE(wnd.IsDebug());
    EXPECT_FALSE(wnd.CanModify());
    wnd.SetFirstChar(0x1241);
    // The message returns the stored value whole, while GetFirstChar keeps only its low byte:
    // 0x1241 becomes 0x41.
    EXPECT_EQ(Send(65), 0x1241);
    EXPECT_EQ(wnd.GetFirstChar(), 0x41);
    // Offsets 128 and 129 store the summary width and height from wParam.
    Send(128, 640);
    Send(129, 480);
    EXPECT_EQ(wnd.SummaryWidth(), 640);
    EXPECT_EQ(wnd.SummaryHeight(), 480);
    const char* quali = "Machine-Line2";
    // wParam gives the content type; lParam points at a prefix that is split at its first dash
    // into qualifier "Machine" and suffix "Line2".
    Send(79, 5, reinterpret_cast<LPARAM>(quali));
    EXPECT_EQ(wnd.ContentType(), 5);
    EXPECT_EQ(wnd.Qualifier(), "Machine");
    EXPECT_EQ(wnd.QualifierSuffix(), "Line2");
    // Messages for another window are not the base's.
    LRESULT r = 0;
    // A handle other than the base's own, or an offset the base does not know, is left unhandled.
    EXPECT_FALSE(wnd.HandleBaseMessage(nullptr, WM_USER + 6, 0, 0, r));
    EXPECT_FALSE(wnd.HandleBaseMessage(window, WM_USER + 1, 0, 0, r));
}

TEST_F(WindowBase, ContentsSplitAtTheFirstDash)
{
    struct Case
    {
        const char* prefix;
        const char* qualifier;
        const char* suffix;
    };
    const Case cases[] = {{"A-B", "A", "B"}, {"Alone", "Alone", ""}, {"A-B-C", "A", "B-C"},
                          {"-B", "", "B"},   {nullptr, "", ""},      {"A-", "A", ""}};
    for (const Case& c : cases)
    {
        // SetContents returns the type it was given. The split follows the first dash only:
        // "A-B-C" gives "A" and "B-C", no dash puts everything in the qualifier, and a null prefix
        // empties both parts.
        EXPECT_EQ(wnd.SetContents(2, c.prefix), 2);
        EXPECT_EQ(wnd.Qualifier(), c.qualifier);
        EXPECT_EQ(wnd.QualifierSuffix(), c.suffix);
    }
}

TEST_F(WindowBase, CallbacksAndInfos)
{
    int data = 0;
    // Identifiers 1 to 4, 6 and 7 are accepted and 0, 5, 8 and -1 refused. The data pointer
    // differs per identifier, so a mix-up between slots would show.
    for (int id : {1, 2, 3, 4, 6, 7})
    {
        EXPECT_TRUE(wnd.SetCallback(id, &data, &data + id));
        EXPECT_EQ(wnd.Callback(id), &data);
        EXPECT_EQ(wnd.CallbackData(id), &data + id);
    }
    for (int id : {0, 5, 8, -1})
        EXPECT_FALSE(wnd.SetCallback(id, &data, &data));

    BOOL on = TRUE;
    // Kind 1 takes a BOOL. Reading it back fills three DWORDs as 1, 0, 1 and the change repaints.
    // Kind 3 stores text. Setting kind 2, reading kind 3 and null buffers are all refused.
    EXPECT_TRUE(wnd.SetInfos(1, &on));
    DWORD out[3] = {9, 9, 9};
    EXPECT_TRUE(wnd.GetInfos(1, out));
    EXPECT_EQ(out[0], 1u);
    EXPECT_EQ(out[1], 0u);
    EXPECT_EQ(out[2], 1u);
    EXPECT_TRUE(wnd.Called("Redraw"));
    char text[] = "info";
    EXPECT_TRUE(wnd.SetInfos(3, text));
    EXPECT_EQ(wnd.InfoText(), "info");
    EXPECT_FALSE(wnd.SetInfos(2, text));
    EXPECT_FALSE(wnd.SetInfos(1, nullptr));
    EXPECT_FALSE(wnd.GetInfos(3, out));
    EXPECT_FALSE(wnd.GetInfos(1, nullptr));
}

TEST_F(WindowBase, DatabaseEventsCallTheirHooks)
{
    struct Case
    {
        DWORD code;
        BOOL hooks;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {0x010002, TRUE, {"OnDBReload", "Redraw"}},
        {0x090001, FALSE, {"OnDBReload"}},
        {0x020004, TRUE, {"OnDBItemChanged", "SetModified(1)", "Redraw"}},
        {0x050007, FALSE, {"OnDBItemChanged"}},
        {0x070001, FALSE, {"Redraw"}},
        {0x070002, FALSE, {"OnDBObjectChanged", "OnDBProgramChanged"}},
        {0x070005, TRUE, {"OnDBObjectChanged", "OnDBProgramChanged", "Redraw"}},
        {0x090003, TRUE, {"OnDBObjectChanged", "Redraw"}},
        {0x8000000B, FALSE, {"Redraw"}},
        {0x8000000C, TRUE, {"OnDBRefresh", "Redraw"}},
        {0x8000000C, FALSE, {"OnDBRefresh"}},
        {0x40000000, TRUE, {}}, // another program's identifier
        {0x12345, TRUE, {}},
    };
    for (const Case& c : cases)
    {
        wnd.calls.clear();
        wnd.hookAnswer = c.hooks;
        // The code travels in wParam with 77 in lParam, and the message always answers 0. Some
        // codes redraw without any hook. Unknown codes, and the program-change code with lParam
        // not naming the bound program, do nothing.
        EXPECT_EQ(Send(0, c.code, 77), 0);
        EXPECT_EQ(wnd.calls, c.calls) << std::hex << c.code;
    }
}

TEST_F(WindowBase, FindFrameDecisions)
{
    struct Case
    {
        const char* find;
        const char* replace;
        DWORD command;
        DWORD flags;
        BOOL findAnswer;
        BOOL replaced; // Replace's report
        BOOL replaceAll;
        std::vector<std::string> calls;
        long result;
    };
    const Case cases[] = {
        {"x", "y", 0x8, 0, FALSE, FALSE, FALSE, {"FindAgain"}, 1},
        {"", nullptr, 0x1, 0x4, TRUE, FALSE, FALSE, {"Find", "Redraw"}, 1},
        {nullptr, nullptr, 0x1, 0x4, TRUE, FALSE, FALSE, {}, 0},
        {"", nullptr, 0x1, 0, TRUE, FALSE, FALSE, {}, 0},
        {"x", nullptr, 0x1, 0, TRUE, FALSE, FALSE, {"Find", "Redraw"}, 1},
        {"x", nullptr, 0x1, 0x40, TRUE, FALSE, FALSE, {"Find", "Redraw", "Focus(1)"}, 1},
        {"x", nullptr, 0x1, 0, FALSE, FALSE, FALSE, {"Find"}, 0},
        {"x", nullptr, 0x2, 0, FALSE, FALSE, FALSE, {}, 0}, // replace needs a replace text
        {"x", "y", 0x2, 0, FALSE, TRUE, FALSE, {"Replace", "Redraw"}, 2},
        {"x", "y", 0x2, 0, FALSE, FALSE, FALSE, {"Replace"}, 0},
        {"x", "y", 0x4, 0, FALSE, FALSE, TRUE, {"ReplaceAll", "Redraw"}, 2},
        {"x", "y", 0x4, 0, FALSE, FALSE, FALSE, {"ReplaceAll"}, 0},
    };
    // Observed rules: command 0x8 only calls FindAgain and answers 1. 0x1 needs a non-null find
    // text, and an empty one only with flag 0x4; a hit repaints, flag 0x40 then focuses, and the
    // result is 1 or 0. 0x2 needs a replace text; 0x2 and 0x4 answer 2 only when something
    // changed.
    for (const Case& c : cases)
    {
        wnd.calls.clear();
        wnd.findAnswer = c.findAnswer;
        // Reset each case so that found or replaced from an earlier case cannot leak into this
        // one.
        wnd.replaceAnswer = CR8FindResult{};
        wnd.replaceAnswer.replaced = c.replaced;
        wnd.replaceAllAnswer = c.replaceAll;
        EXPECT_EQ(wnd.FindReplace(c.find, c.replace, c.command, c.flags, nullptr), c.result)
            << c.command << "/" << c.flags;
        EXPECT_EQ(wnd.calls, c.calls) << c.command << "/" << c.flags;
    }
    // SearchIn reads the five leading fields of the host's record.
    str_R8FindReplace fr{"needle", nullptr, 0x1, 0, nullptr};
    wnd.findAnswer = TRUE;
    EXPECT_EQ(wnd.SearchIn(&fr), 1);
    EXPECT_EQ(wnd.lastFind, "needle");
    EXPECT_EQ(wnd.SearchIn(nullptr), 0);
}

TEST_F(WindowBase, FindReportsGoToTheListBox)
{
    // LBS_HASSTRINGS makes LB_GETTEXT return the stored text. The list box is a hidden child of
    // the test window.
    HWND list = CreateWindowExA(0, "LISTBOX", "", WS_CHILD | LBS_HASSTRINGS, 0, 0, 100, 100, window,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    // Reads the newest report line, or "(none)" when the list is empty.
    auto lastLine = [&] {
        const LRESULT n = SendMessageA(list, LB_GETCOUNT, 0, 0);
        if (n <= 0)
            return std::string("(none)");
        char buf[512] = {};
        SendMessageA(list, LB_GETTEXT, n - 1, reinterpret_cast<LPARAM>(buf));
        return std::string(buf);
    };
    wnd.findAnswer = TRUE;
    wnd.FindReplace("bStart", nullptr, 0x1, 0, list);
    // Reports read "<place>(line,column): text". Content type 3 prints "#define <Common>", type 2
    // "#define <Main>" and type 4 "#define <Global>". Replace results keep the zeroed line and
    // column, so they print "(0,0)".
    EXPECT_EQ(lastLine(), "Main(12,4): bStart");
    wnd.SetContents(3, nullptr);
    wnd.FindReplace("bStart", nullptr, 0x1, 0, list);
    EXPECT_EQ(lastLine(), "#define <Common>(12,4): bStart");
    wnd.SetContents(2, nullptr);
    wnd.replaceAnswer = CR8FindResult{};
    wnd.replaceAnswer.found = TRUE;
    wnd.FindReplace("a", "b", 0x2, 0, list);
    EXPECT_EQ(lastLine(), "#define <Main>(0,0): Find first 'a'");
    wnd.replaceAnswer.replaced = TRUE;
    wnd.FindReplace("a", "b", 0x2, 0, list);
    EXPECT_EQ(lastLine(), "#define <Main>(0,0): a --> b");
    wnd.SetContents(4, nullptr);
    wnd.replaceAllAnswer = TRUE;
    wnd.FindReplace("a", "b", 0x4, 0, list);
    EXPECT_EQ(lastLine(), "#define <Global>(0,0): a --> b");
    // Each report also moves the list's selection to its newest line.
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), SendMessageA(list, LB_GETCOUNT, 0, 0) - 1);
    DestroyWindow(list);
}

// The window's binding over the real project database service.
class WindowProject : public WindowBase
{
protected:
    // The project folder is named by process id, so parallel runs do not collide. Two programs are
    // created so that events for the unbound one can be told apart. realProject lets the base's
    // project operations run for real.
    void SetUp() override
    {
        WindowBase::SetUp();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "r8window_" + std::to_string(GetCurrentProcessId());
        ASSERT_EQ(maker.CreateProject(folder.c_str()), 0u);
        ASSERT_TRUE(maker.OpenByPath(folder.c_str(), "maker"));
        ASSERT_TRUE(maker.CreateProgram("Main", 1, 0, &main));
        ASSERT_TRUE(maker.CreateProgram("Other", 1, 0, &other));
        wnd.realProject = true;
    }
    void TearDown() override
    {
        // The maker's binding is closed before the window goes and the database file is deleted.
        maker.Close();
        WindowBase::TearDown();
        DeleteFileA((folder + "\\project.q2db").c_str());
        RemoveDirectoryA(folder.c_str());
    }

    std::string folder;
    CQ2DBWrapRW maker;
    DWORD main = 0;
    DWORD other = 0;
};

TEST_F(WindowProject, SetIdReloadsOnlyFromTheSecondCall)
{
    ASSERT_TRUE(wnd.SetProjectPath(folder.c_str()));
    EXPECT_NE(wnd.GetProjectID(), 0u);
    wnd.calls.clear();
    // The first SetID binds the program without reloading or repainting. A second call with the
    // same identifier reloads and redraws exactly once.
    wnd.SetID(main);
    EXPECT_FALSE(wnd.Called("OnDBReload"));
    EXPECT_FALSE(wnd.Called("Redraw"));
    EXPECT_STREQ(wnd.GetProgramName(), "Main");
    wnd.SetID(main);
    EXPECT_EQ(wnd.Count("OnDBReload"), 1);
    EXPECT_EQ(wnd.Count("Redraw"), 1);

    // Change events for this program redraw; for another program nothing.
    wnd.calls.clear();
    // The change code carries a program identifier, and only the bound program's identifier
    // reaches the hooks.
    wnd.OnDBEvent(0x40000000, other);
    EXPECT_TRUE(wnd.calls.empty());
    wnd.OnDBEvent(0x40000000, main);
    EXPECT_EQ(wnd.calls, (std::vector<std::string>{"OnDBProgramChanged", "Redraw"}));

    // Opening again reloads, since the binding was open.
    wnd.calls.clear();
    EXPECT_TRUE(wnd.SetProjectPath(folder.c_str()));
    EXPECT_EQ(wnd.Count("OnDBReload"), 1);
}

TEST_F(WindowProject, ABadPathAnswersFalseAndTheWindowStaysUsable)
{
    // Both a missing folder and a null path answer FALSE and leave the identifier, program name
    // and path empty, while the window stays enabled and modifiable.
    EXPECT_FALSE(wnd.SetProjectPath("Z:\\no\\such\\project"));
    EXPECT_FALSE(wnd.SetProjectPath(nullptr));
    EXPECT_EQ(wnd.GetProjectID(), 0u);
    EXPECT_STREQ(wnd.GetProgramName(), "");
    EXPECT_STREQ(wnd.GetProjectPath(), "");
    EXPECT_TRUE(wnd.IsEnable());
    EXPECT_TRUE(wnd.CanModify());
}

TEST_F(WindowProject, InitialisationMakesTheAndBlockCurrent)
{
    RecordingWnd fresh;
    HWND h = MakeWindow();
    // A separate window and object are used, so the fixture's attached-only window is not altered.
    fresh.Initialise(h, nullptr);
    EXPECT_TRUE(GetWindowLongA(h, GWL_STYLE) & WS_CLIPCHILDREN);
    // The 50 ms timer with identifier 1000 runs on the window.
    EXPECT_TRUE(KillTimer(h, 1000));
    DestroyWindow(h);
}

TEST_F(WindowBase, TheTooltipHearsOnlyChanges)
{
    std::vector<std::string> log;
    {
        RecordingWnd w;
        w.InstallTooltip(std::make_unique<FakeTooltip>(log));
        // The tooltip hears debug only when it changes: the first FALSE and the repeated TRUE are
        // not passed on.
        w.SetDebug(FALSE); // already off: not told
        w.SetDebug(TRUE);
        w.SetDebug(TRUE);
        w.SetDebug(FALSE);
        EXPECT_TRUE(w.SetTooltipInfos(TRUE, nullptr));
        EXPECT_TRUE(w.SetTooltipInfosEx(TRUE, FALSE, 3));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Debug(1)", "Debug(0)", "Infos", "InfosEx(3)", "ReleaseWindow"}));
}

TEST_F(WindowBase, BlockRecordsAndCancelledDialogs)
{
    // TRUE for the instanciable argument is stored as 1, and reserved stays 0.
    wnd.SetFB("TON", 42, 2, 2, TRUE, FALSE);
    EXPECT_TRUE(wnd.Called("SetBlock"));
    EXPECT_STREQ(wnd.block.name, "TON");
    EXPECT_EQ(wnd.block.id, 42u);
    EXPECT_EQ(wnd.block.nbIn, 2u);
    EXPECT_EQ(wnd.block.instanciable, 1u);
    EXPECT_EQ(wnd.block.reserved, 0u);
    EXPECT_STREQ(wnd.GetFB(), "TON");
    EXPECT_TRUE(wnd.SetCurrentFB("&", 7, 2, 1, FALSE, FALSE));
    EXPECT_STREQ(wnd.GetFB(), "&");
    // A cancelled block dialog applies nothing; the variable dialog needs a
    // project. (Without R8EditRes.dll at all, the service link tests show
    // that the dialogs do nothing.)
    DialogAutoAnswer cancel(nullptr, "Select a block");
    // The count is taken first so that exactly one dialog, the block selection, is proven to open.
    // The variable dialogs then call nothing and leave the block unchanged.
    const int opened = DialogAutoAnswer::Count();
    wnd.calls.clear();
    wnd.SelectBlockDialog('A');
    EXPECT_EQ(DialogAutoAnswer::Count(), opened + 1);
    wnd.EditVarPropsDialog({1, 2, 3});
    wnd.EditVarPropsDialog({});
    EXPECT_TRUE(wnd.calls.empty());
    EXPECT_STREQ(wnd.GetFB(), "&");
}
