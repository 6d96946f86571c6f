// Online mode of the chart window against a recording middleware (the probe
// built as Q2MW.dll beside this program): subscriptions that follow the
// chart, live values in the elements, following the active step, symbol
// resolution, literals, and breakpoints and trace points. The window is made
// in this process so the elements' live state can be read.
#include "sfcview/ModuleEntry.h"
#include "frame/R8EditSFCApp.h"
#include "projectdb/Q2DBWrapRW.h"
#include "win32/Q2RTLDataSource.h"
#include "sfcview/R8EditSFCWnd.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace
{

using LogFn = LPCSTR(WINAPI*)();
using ResetFn = void(WINAPI*)();
using AddSymbolFn = void(WINAPI*)(LPCSTR);
using FailFn = void(WINAPI*)(BOOL);
using SetValueFn = void(WINAPI*)(LONG, BYTE, DWORD);

// Steps 1 and 2 with transition 1 between them, and step 7 far below.
const char* const kChart = "#info=SFCCHART\n@I1:0,0=1;\n@T2:1,0=1;\n@S3:2,0=2;\n@S4:40,3=7;\n#endinfo\n";

// Resolves an export of the probe middleware by name and casts it to the given function type; the
// result is null when Q2MW.dll or the export cannot be found, which SetUp checks once through
// Probe_Log before any other probe call is made.
template <class Fn> Fn Probe(const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("Q2MW.dll"), name)));
}

// Each test gets a fresh project folder holding a database with the program Main, and a chart
// window made in this process whose CR8EditSFCWnd object is read back from the window, so tests
// can both send commands and inspect element state directly.
class Online : public ::testing::Test
{
protected:
    // Runs once per suite, before any SetUp creates an R8EditSFC window, with the test program's
    // own module handle.
    static void SetUpTestSuite() { StartEditorModule(GetModuleHandleA(nullptr)); }

    void SetUp() override
    {
        ASSERT_NE(Probe<LogFn>("Probe_Log"), nullptr) << "the probe middleware is not beside the test";
        // Called before the test talks to the middleware, so what earlier tests recorded or set in
        // the probe is not what this test starts from.
        Probe<ResetFn>("Probe_Reset")();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The counter together with the process id makes each test's folder name distinct, e.g.
        // r8online_1234_1 and then r8online_1234_2, so no test opens a project an earlier test in
        // the run made.
        static int serial = 0;
        folder = std::string(temp) + "r8online_" + std::to_string(GetCurrentProcessId()) + "_" +
                 std::to_string(++serial);
        // CreateProject answers 0 when it succeeds; CreateProgram writes Main's identifier into
        // main, which is passed on as the chart's ID below.
        ASSERT_EQ(maker.CreateProject(folder.c_str()), 0u);
        ASSERT_TRUE(maker.OpenByPath(folder.c_str(), "maker"));
        DWORD main = 0;
        ASSERT_TRUE(maker.CreateProgram("Main", 1, 0, &main));
        window = CreateWindowExA(0, "R8EditSFC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        // Slot 0 of the window's extra memory holds the window object, which all the tests below
        // reach through wnd.
        wnd = reinterpret_cast<CR8EditSFCWnd*>(GetWindowLongPtrA(window, 0));
        // Stops the window's timer 1000, so the messages Deliver pumps are only those the tests
        // cause.
        KillTimer(window, 1000);
        Exec({"SetProjectPath", folder.c_str()});
        const std::string id = std::to_string(main);
        Exec({"SetID", id.c_str()});
        Exec({"SetText", kChart});
    }
    // The window goes before the database is closed; only project.q2db is deleted, and
    // RemoveDirectoryA leaves the folder in place if anything else is still in it.
    void TearDown() override
    {
        if (window != nullptr)
            DestroyWindow(window);
        maker.Close();
        DeleteFileA((folder + "\\project.q2db").c_str());
        RemoveDirectoryA(folder.c_str());
    }

    // Builds an argv array from the list and calls the window's command entry directly; commands
    // that answer with text return a pointer in the DWORD_PTR.
    DWORD_PTR Exec(std::initializer_list<const char*> args)
    {
        std::vector<const char*> argv(args);
        return wnd->ExecuteCommand(static_cast<int>(argv.size()), argv.data());
    }
    std::string Text(std::initializer_list<const char*> args)
    {
        // The returned pointer is copied into a std::string at once, before another command runs.
        return reinterpret_cast<const char*>(Exec(args));
    }
    static std::string Log() { return Probe<LogFn>("Probe_Log")(); }
    // Values set through Probe_SetValue reach the elements only once this has pumped the messages
    // queued for the chart window, so every value check is preceded by a call to it.
    void Deliver()
    {
        MSG msg;
        while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    // Looks elements up by the number after '=' in the chart text, not by their element id:
    // Step(7) is "@S4:40,3=7" in kChart.
    CR8EditSFCItem* Step(int n) { return wnd->GetDocument().FindByNumber(SFC_STEP, n); }
    CR8EditSFCItem* Trans(int n) { return wnd->GetDocument().FindByNumber(SFC_TRANS, n); }
    // The trailing newline makes the match end at a line end, so Has(log, "Unsubscribe 2") does
    // not match "Unsubscribe 268435457".
    static bool Has(const std::string& log, const std::string& line)
    {
        return log.find(line + "\n") != std::string::npos;
    }

    std::string folder;
    CQ2DBWrapRW maker;
    HWND window = nullptr;
    CR8EditSFCWnd* wnd = nullptr;
};

TEST_F(Online, EnteringSubscribesEveryStepAndTransitionAndMakesTheChartReadOnly)
{
    Exec({"SetDebug", "1"});
    EXPECT_EQ(Exec({"IsDebug"}), 1u);
    EXPECT_EQ(Exec({"IsReadOnly"}), 1u);
    const std::string log = Log();
    EXPECT_TRUE(Has(log, "Connect 1025 0 0 user")) << log;
    EXPECT_TRUE(Has(log, "OpenProject ? ? 0 0 path")) << log;
    EXPECT_TRUE(Has(log, "Subscribe 1 GS1 [Main]")) << log;
    EXPECT_TRUE(Has(log, "Subscribe 2 GS2 [Main]")) << log;
    EXPECT_TRUE(Has(log, "Subscribe 7 GS7 [Main]")) << log;
    // 268435457 is 0x10000000 + 1: transition 1's identifier carries that offset, so it cannot
    // meet step 1's identifier 1.
    EXPECT_TRUE(Has(log, "Subscribe 268435457 GT1 [Main]")) << log;
    const std::vector<DWORD> expected = {1, 2, 7, 0x10000001};
    EXPECT_EQ(wnd->GetOnlineClient().Subscribed(), expected);
}

TEST_F(Online, AResubscriptionKeepsWhatStaysAndFollowsWhatChanged)
{
    Exec({"SetDebug", "1"});
    CR8EditSFCDbg& client = wnd->GetOnlineClient();
    // Takes the step numbers and then the transition numbers; each call is compared with the
    // previous set, as the logs below show.
    client.SubscribeChart({1, 2, 3}, {1});
    std::string before = Log();
    // Step 2 deleted: only its identifier goes.
    client.SubscribeChart({1, 3}, {1});
    // Cutting off the log's previous length leaves only what this one call added, as long as the
    // log only ever grows.
    std::string now = Log().substr(before.size());
    EXPECT_EQ(now, "Unsubscribe 2\n");
    // Step 3 renumbered to 4.
    before = Log();
    client.SubscribeChart({1, 4}, {1});
    now = Log().substr(before.size());
    // The new number is resolved by name, Main/GS4 first and then GS4, and subscribed before the
    // old identifier 3 is let go.
    EXPECT_EQ(now, "Find Main/GS4\nFind GS4\nSubscribe 4 GS4 [Main]\nUnsubscribe 3\n");
    // A scroll with nothing changed contacts nobody.
    before = Log();
    client.SubscribeChart({1, 4}, {1});
    EXPECT_EQ(Log(), before);
}

TEST_F(Online, ALargeResubscriptionFindsEveryIdentifierWhateverItsNumber)
{
    Exec({"SetDebug", "1"});
    CR8EditSFCDbg& client = wnd->GetOnlineClient();
    // Steps and transitions sharing numbers, numbers far apart that meet in
    // one slot of the index, one repeated, and more than the first room holds.
    std::vector<int> steps, transitions;
    for (int n = 1; n <= 3000; ++n)
    {
        steps.push_back(n);
        transitions.push_back(n);
    }
    for (int n : {4096, 8192, 16384, 32768, 65535, 3000})
        steps.push_back(n);
    client.SubscribeChart(steps, transitions);
    // 3000 steps plus 3000 transitions plus six more steps, of which 3000 repeats one already
    // there, make 6005 distinct identifiers.
    EXPECT_EQ(client.Subscribed().size(), 6005u);
    std::string before = Log();
    client.SubscribeChart(steps, transitions);
    EXPECT_EQ(Log(), before) << "nothing changed, nobody contacted";
    // Dropping step 16384 and transition 2999 unsubscribes exactly those.
    std::erase(steps, 16384);
    std::erase(transitions, 2999);
    before = Log();
    client.SubscribeChart(steps, transitions);
    const std::string now = Log().substr(before.size());
    // 268438455 is 0x10000000 + 2999, transition 2999's identifier.
    EXPECT_EQ(now, "Unsubscribe 16384\nUnsubscribe 268438455\n");
    // 6005 less the two dropped identifiers.
    EXPECT_EQ(client.Subscribed().size(), 6003u);
}

TEST_F(Online, ValuesLightStepsAndTransitionsAndLeavingClearsThem)
{
    Exec({"SetDebug", "1"});
    // For a step the second argument becomes its activity; for a transition the third becomes its
    // live value.
    Probe<SetValueFn>("Probe_SetValue")(1, 1, 0);
    Probe<SetValueFn>("Probe_SetValue")(0x10000001, 0, 1);
    Deliver();
    EXPECT_EQ(Step(1)->GetActivity(), 1);
    EXPECT_EQ(Step(2)->GetActivity(), 0);
    // A true transition shows its value and is no breakpoint.
    EXPECT_TRUE(Trans(1)->GetLiveValue());
    EXPECT_EQ(Trans(1)->GetOnlineState(), 0);
    Probe<SetValueFn>("Probe_SetValue")(1, 0, 0);
    Deliver();
    EXPECT_EQ(Step(1)->GetActivity(), 0);

    Probe<SetValueFn>("Probe_SetValue")(2, 1, 0);
    Deliver();
    ASSERT_EQ(Step(2)->GetActivity(), 1);
    const std::string before = Log();
    // Leaving online clears activity and live values, lifts read-only, unsubscribes every
    // identifier and disconnects, all checked below.
    Exec({"SetDebug", "0"});
    EXPECT_EQ(Step(2)->GetActivity(), 0);
    EXPECT_FALSE(Trans(1)->GetLiveValue());
    EXPECT_EQ(Exec({"IsReadOnly"}), 0u);
    const std::string after = Log().substr(before.size());
    for (const char* line : {"Unsubscribe 1", "Unsubscribe 2", "Unsubscribe 7", "Unsubscribe 268435457", "CloseProject 7"})
        EXPECT_TRUE(Has(after, line)) << line << "\n" << after;
    EXPECT_NE(after.find("Disconnect "), std::string::npos);
    EXPECT_TRUE(wnd->GetOnlineClient().Subscribed().empty());
}

TEST_F(Online, FindAgainScrollsToTheFirstActiveStepOnce)
{
    Exec({"SetDebug", "1"});
    Exec({"GotoXY", "0", "0"});
    // The find frame's command bit 0x8 asks for the active step.
    Exec({"FindReplace", "", "", "8", "0", "0"});
    Probe<SetValueFn>("Probe_SetValue")(7, 1, 0);
    Deliver();
    // The caret packs column and row as (40 << 16) | 3 for step 7 at "40,3", i.e. 2621443.
    EXPECT_EQ(Exec({"GetCaret"}), static_cast<DWORD_PTR>((40 << 16) | 3));
    Exec({"GotoXY", "0", "0"});
    // Step 1 becoming active later must leave the caret at 0, where GotoXY put it.
    Probe<SetValueFn>("Probe_SetValue")(1, 1, 0);
    Deliver();
    EXPECT_EQ(Exec({"GetCaret"}), 0u) << "a later notification moved the caret";
}

TEST_F(Online, NothingIsDroppedOnline)
{
    Exec({"SetDebug", "1"});
    ASSERT_EQ(Exec({"IsDebug"}), 1u);
    const std::string before = Text({"GetText"});
    // The drop target is read from the window property that the test expects OLE registration to
    // have set on the chart window.
    auto* target = static_cast<IDropTarget*>(GetPropA(window, "OleDropTargetInterface"));
    ASSERT_NE(target, nullptr);
    CQ2RTLDataSource* data = new CQ2RTLDataSource;
    // A text data source dropped on the middle of cell (5, 3), in screen coordinates as
    // IDropTarget expects.
    data->CacheGlobal(CF_TEXT, CopyTextToGlobal("online note"));
    const RECT cell = wnd->GetView().CellRect(5, 3);
    POINT p = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(window, &p);
    DWORD effect = DROPEFFECT_COPY;
    target->DragEnter(data, 0, POINTL{p.x, p.y}, &effect);
    target->DragOver(0, POINTL{p.x, p.y}, &effect);
    // 0 is DROPEFFECT_NONE: the chart refuses the drag while online, and the Drop below must
    // change nothing either.
    EXPECT_EQ(effect, 0u);
    effect = DROPEFFECT_COPY;
    target->Drop(data, 0, POINTL{p.x, p.y}, &effect);
    data->Release();
    EXPECT_EQ(Text({"GetText"}), before);
}

TEST_F(Online, UndoAndRedoLeaveAnOnlineChartAsItIs)
{
    // Two steps inserted and one undone leave one undo and one redo pending before going online.
    Exec({"GotoXY", "4", "6"});
    Exec({"InsertStep"});
    Exec({"InsertStep"});
    Exec({"Undo"});
    ASSERT_EQ(Exec({"CanUndo"}), 1u);
    ASSERT_EQ(Exec({"CanRedo"}), 1u);
    Exec({"SetDebug", "1"});
    ASSERT_EQ(Exec({"IsDebug"}), 1u);
    const std::string before = Text({"GetText"});
    Exec({"Undo"});
    Exec({"Redo"});
    SendMessageA(window, WM_UNDO, 0, 0);
    EXPECT_EQ(Text({"GetText"}), before);
    // Offline again, both steps of the history are still there.
    Exec({"SetDebug", "0"});
    EXPECT_EQ(Exec({"CanUndo"}), 1u);
    EXPECT_EQ(Exec({"CanRedo"}), 1u);
}

TEST_F(Online, WithoutAMiddlewareTheEditorStaysEditable)
{
    // Making the connection fail leaves the editor offline and editable, with nothing subscribed.
    Probe<FailFn>("Probe_FailConnect")(TRUE);
    Exec({"SetDebug", "1"});
    EXPECT_EQ(Exec({"IsDebug"}), 0u);
    EXPECT_EQ(Exec({"IsReadOnly"}), 0u);
    EXPECT_EQ(Exec({"CanInsert"}), 1u);
    EXPECT_EQ(Log().find("Subscribe"), std::string::npos);
    // Connected without a project: not online, and the connection let go.
    Probe<FailFn>("Probe_FailConnect")(FALSE);
    // With an empty project path the connection is made and then dropped, and no project is
    // opened.
    Exec({"SetProjectPath", ""});
    const std::string before = Log();
    Exec({"SetDebug", "1"});
    EXPECT_EQ(Exec({"IsDebug"}), 0u);
    const std::string after = Log().substr(before.size());
    EXPECT_NE(after.find("Connect 1025"), std::string::npos) << after;
    EXPECT_NE(after.find("Disconnect "), std::string::npos) << after;
    EXPECT_EQ(after.find("OpenProject"), std::string::npos) << after;
}

TEST_F(Online, NamesAreTriedAsParentInstanceThenProgramThenPlain)
{
    Exec({"SetInstance", "Inst"});
    Exec({"SetParent", "Par"});
    Probe<AddSymbolFn>("Probe_AddSymbol")("Main/GS1");
    Probe<AddSymbolFn>("Probe_AddSymbol")("Par/Inst.GS2");
    Exec({"SetDebug", "1"});
    const std::string log = Log();
    // Names are tried as parent/instance, then program, then plain; the bracket holds Main only
    // when the plain name was the one found, as with GS7.
    EXPECT_NE(log.find("Find Par/Inst.GS1\nFind Main/GS1\nSubscribe 1 Main/GS1 []\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Find Par/Inst.GS2\nSubscribe 2 Par/Inst.GS2 []\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Find Par/Inst.GS7\nFind Main/GS7\nFind GS7\nSubscribe 7 GS7 [Main]\n"), std::string::npos)
        << log;
    // A new instance name while connected subscribes everything afresh.
    const std::string before = Log();
    Exec({"SetInstance", "INST"});
    // A change of letter case alone is treated as the same instance and leaves the log unchanged.
    EXPECT_EQ(Log(), before) << "a change of letter case only subscribed again";
    Exec({"SetInstance", "Other"});
    EXPECT_NE(Log().substr(before.size()).find("Find Par/Other.GS1"), std::string::npos);
}

TEST_F(Online, LiteralsStayOutOfTheMiddlewareWhenAsked)
{
    Exec({"SetDebug", "1"});
    CR8EditSFCDbg& client = wnd->GetOnlineClient();
    const std::string before = Log();
    LONG id = 100;
    for (const char* literal : {"TRUE", "false", "12", "'text'", "t#5s", "16#FF", "+FALSE", "-3"})
    {
        // With the last argument true, literals in any letter case, numbers, quoted text, times,
        // based and signed values are kept in the client under their id, and FindLiteral returns
        // the text as given.
        EXPECT_TRUE(client.Subscribe(literal, ++id, true)) << literal;
        ASSERT_NE(client.FindLiteral(id), nullptr) << literal;
        EXPECT_EQ(*client.FindLiteral(id), literal);
    }
    EXPECT_EQ(Log(), before) << "a literal reached the middleware";
    for (const char* name : {"bStart", "TRUEish", "x1", "GS3.T"})
        EXPECT_FALSE(CR8EditMW::IsLiteral(name)) << name;
    // With false even a literal is sent on to the middleware.
    client.Subscribe("TRUE", 200, false);
    EXPECT_NE(Log().find("Subscribe 200 TRUE"), std::string::npos);
    client.Unsubscribe(101);
    EXPECT_EQ(client.FindLiteral(101), nullptr);
}

TEST_F(Online, BreakpointsAndTracePointsOnTransitions)
{
    Exec({"SetText", "#info=SFCCHART\n@I1:0,0=1;\n@T2:1,0=3;\n@S3:2,0=2;\n@T4:3,0=7;\n@S5:4,0=4;\n#endinfo\n"});
    struct Case
    {
        const char* command;
        const char* location;
        DWORD answer;
    } cases[] = {
        {"SetBkp", "Main: GT3: stop", 1},   {"SetTracePoint", "MAIN: GT7:", 1}, {"SetBkp", "Other: GT3:", 0},
        {"SetBkp", "Main: GS1:", 0},        {"SetBkp", "Main: GT99:", 0},       {"SetBkp", "no location", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Exec({"SetBkpEx", c.location, c.command[3] == 'T' ? "3" : "1"}), c.answer) << c.location;
    // Entries are joined with ';', text after the second colon ("stop") is dropped, and trace
    // points are tagged.
    EXPECT_EQ(Text({"GetBkpList"}), "Main: GT3:;Main: GT7: <TRACE POINT>");
    // GotoXY 0 1 lands on transition 3, and GotoXY 0 3 further down on transition 7.
    Exec({"GotoXY", "0", "1"});
    EXPECT_EQ(Exec({"HasBreakpoint"}), 1u);
    EXPECT_EQ(Exec({"HasTracepoint"}), 0u);
    // Type 2 is a breakpoint (lightened mark), type 4 a trace point.
    EXPECT_EQ(Exec({"SetBkpEx", "Main: GT7:", "4"}), 1u);
    // A type 4 trace point sets the transition's online state to 4.
    EXPECT_EQ(Trans(7)->GetOnlineState(), 4);
    Exec({"RemoveBkp", "Main: GT3:"});
    EXPECT_EQ(Text({"GetBkpList"}), "Main: GT7: <TRACE POINT>");
    // Online, live values stay apart from what the debugger set: a table of
    // values arriving and commands, each with the list and the marks after.
    Exec({"SetBkpEx", "Main: GT3:", "2"});
    Exec({"SetDebug", "1"});
    ASSERT_EQ(Exec({"IsDebug"}), 1u);
    struct Event
    {
        const char* command; // or null for a value of transition `number`
        int number;
        DWORD value;
        const char* list;
        int state3;
        int state7;
    } events[] = {
        {nullptr, 3, 1, "Main: GT3:;Main: GT7: <TRACE POINT>", 1, 3}, // re-armed, not a new breakpoint
        {nullptr, 7, 1, "Main: GT3:;Main: GT7: <TRACE POINT>", 1, 3}, // a true trace point stays one
        {nullptr, 3, 0, "Main: GT3:;Main: GT7: <TRACE POINT>", 1, 3}, // false: the breakpoint stays
        {"RemoveBkp", 3, 0, "Main: GT7: <TRACE POINT>", 0, 3},
        {nullptr, 3, 1, "Main: GT7: <TRACE POINT>", 0, 3},              // true is still no breakpoint
        {"SetBkp", 3, 0, "Main: GT3:;Main: GT7: <TRACE POINT>", 1, 3},
    };
    for (const Event& e : events)
    {
        const std::string location = "Main: GT" + std::to_string(e.number) + ":";
        if (e.command != nullptr)
            Exec({e.command, location.c_str()});
        else
        {
            // 0x10000000 + number is the transition's identifier, e.g. 0x10000003 for GT3.
            Probe<SetValueFn>("Probe_SetValue")(0x10000000 + e.number, 0, e.value);
            Deliver();
            EXPECT_EQ(Trans(e.number)->GetLiveValue(), e.value != 0) << location;
        }
        EXPECT_EQ(Text({"GetBkpList"}), e.list) << (e.command ? e.command : "value") << " " << location;
        // Online state 1 marks a breakpoint and 3 a trace point in this table; a value arriving
        // never changes either.
        EXPECT_EQ(Trans(3)->GetOnlineState(), e.state3);
        EXPECT_EQ(Trans(7)->GetOnlineState(), e.state7);
    }
    Exec({"GotoXY", "0", "1"});
    EXPECT_EQ(Exec({"HasBreakpoint"}), 1u);
    Exec({"GotoXY", "0", "3"});
    EXPECT_EQ(Exec({"HasBreakpoint"}), 0u);
    EXPECT_EQ(Exec({"HasTracepoint"}), 1u);
    // Leaving online clears the live values and keeps the breakpoints.
    Exec({"SetDebug", "0"});
    EXPECT_FALSE(Trans(3)->GetLiveValue());
    EXPECT_FALSE(Trans(7)->GetLiveValue());
    EXPECT_EQ(Text({"GetBkpList"}), "Main: GT3:;Main: GT7: <TRACE POINT>");
    // RemoveAllBkp clears breakpoints and trace points only.
    Exec({"SetDebug", "1"});
    Probe<SetValueFn>("Probe_SetValue")(0x10000003, 0, 1);
    Deliver();
    // Breakpoints go, but the live value of 3 set just before stays.
    Exec({"RemoveAllBkp"});
    EXPECT_EQ(Text({"GetBkpList"}), "");
    EXPECT_TRUE(Trans(3)->GetLiveValue()) << "the live value went with the breakpoints";
    EXPECT_EQ(Trans(7)->GetOnlineState(), 0);
}

} // namespace

namespace
{

// The tooltip, fed with pointer moves and its own timer ticks.
class Tooltip : public Online
{
protected:
    // The notes carry trailing spaces that the pop-up drops, and the window takes the focus since
    // no pop-up shows without it.
    void SetUp() override
    {
        Online::SetUp();
        Exec({"SetStepNote", "1", "Idle: tank empty  "});
        Exec({"SetTransNote", "1", "Start pressed"});
        SetFocus(window);
        tip = wnd->GetTooltip();
        ASSERT_NE(tip, nullptr);
    }

    // The pointer to the middle of a cell, offset by (dx, dy) pixels.
    POINT At(int column, int row, int dx = 0, int dy = 0)
    {
        const RECT r = wnd->GetView().CellRect(column, row);
        POINT p = {(r.left + r.right) / 2 + dx, (r.top + r.bottom) / 2 + dy};
        return p;
    }
    // Moves the real cursor as well as sending the move, since the pop-up is placed near the
    // cursor, as the edge test checks through GetCursorPos.
    void PointerTo(POINT client)
    {
        POINT screen = client;
        ClientToScreen(window, &screen);
        SetCursorPos(screen.x, screen.y);
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    }
    // Timer messages are sent directly, so the count of ticks, not elapsed time, decides when the
    // pop-up shows.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            SendMessageA(window, WM_TIMER, CR8EditTooltip::kTimerId, 0);
    }
    // Rests on the cell long enough for the pop-up.
    void Rest(int column, int row)
    {
        PointerTo(At(column, row));
        Ticks(12);
    }

    CR8EditSFCTooltip* tip = nullptr;
};

TEST_F(Tooltip, RestingOnAnElementShowsItsSymbolAndNoteAfterTenTicks)
{
    PointerTo(At(5, 5)); // an empty cell
    Ticks(12);
    EXPECT_FALSE(tip->IsShown()) << "an empty cell has no title";

    PointerTo(At(0, 0));
    Ticks(9);
    EXPECT_FALSE(tip->IsShown()) << "shown before about a second";
    Ticks(3);
    ASSERT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetText(), "GS1\r\nIdle: tank empty");
    char text[128] = {};
    GetWindowTextA(tip->GetWindow(), text, sizeof text);
    EXPECT_STREQ(text, "GS1\r\nIdle: tank empty");

    // Two pixels keep it; four hide it.
    PointerTo(At(0, 0, 2, 0));
    EXPECT_TRUE(tip->IsShown());
    PointerTo(At(0, 0, 4, 0));
    EXPECT_FALSE(tip->IsShown());

    Rest(0, 1);
    EXPECT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->GetText(), "GT1\r\nStart pressed");
    // Another element under the pointer hides the pop-up.
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(At(0, 2).x, At(0, 2).y));
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(Tooltip, NoPopUpWhileAnotherWindowHasTheFocus)
{
    HWND other = CreateWindowExA(0, "EDIT", "", WS_POPUP | WS_VISIBLE, 700, 500, 50, 20, nullptr, nullptr,
                                 nullptr, nullptr);
    SetFocus(other);
    ASSERT_NE(GetFocus(), window);
    Rest(0, 0);
    EXPECT_FALSE(tip->IsShown());
    DestroyWindow(other);
}

TEST_F(Tooltip, NearTheScreensEdgeThePopUpStaysOnTheMonitor)
{
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    // The window's first cell in the bottom-right corner of the work area.
    MoveWindow(window, work.right - 120, work.bottom - 70, 640, 480, TRUE);
    SetFocus(window);
    Rest(0, 0);
    ASSERT_TRUE(tip->IsShown());
    RECT box;
    GetWindowRect(tip->GetWindow(), &box);
    EXPECT_LE(box.right, work.right);
    EXPECT_LE(box.bottom, work.bottom);
    POINT pointer;
    GetCursorPos(&pointer);
    // The pop-up must be moved up or left only as far as needed, keeping its left edge before the
    // pointer plus 16.
    EXPECT_LT(box.left, pointer.x + 16) << "not shifted left";
}

TEST_F(Tooltip, OnlineTheStepTimeComesFromTheController)
{
    using NameFn = LPCSTR(WINAPI*)(LONG);
    Exec({"SetDebug", "1"});
    SetFocus(window);
    Rest(0, 0);
    ASSERT_TRUE(tip->IsShown());
    // Online, the step pop-up subscribes the step's time GS1.T under id 1.
    EXPECT_STREQ(Probe<NameFn>("Probe_SubscribedName")(1), "GS1.T");
    Probe<SetValueFn>("Probe_SetValue")(1, 0, 1500);
    Deliver();
    MSG msg;
    // The pop-up's own window has messages of its own to pump before its text shows the value.
    while (PeekMessageA(&msg, tip->GetWindow(), 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(tip->GetText(), "GS1 = 1500\r\nIdle: tank empty");

    // A transition shows its own live value, never the step's time of before.
    PointerTo(At(0, 0, 20, 0));
    Rest(0, 1);
    ASSERT_TRUE(tip->IsShown());
    EXPECT_STREQ(Probe<NameFn>("Probe_SubscribedName")(1), "GT1");
    EXPECT_EQ(tip->GetText(), "GT1\r\nStart pressed");
    Probe<SetValueFn>("Probe_SetValue")(1, 0, 1);
    Deliver();
    while (PeekMessageA(&msg, tip->GetWindow(), 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(tip->GetText(), "GT1 = 1\r\nStart pressed");
    // Hidden, the pop-up lets its value go once, not on every tick.
    PointerTo(At(3, 3));
    // The first tick after hiding lets the subscription go; the next five must add nothing to the
    // log.
    Ticks(1);
    const std::string hidden = Log();
    Ticks(5);
    EXPECT_EQ(Log(), hidden);
    // Leaving online hides it and lets the value go.
    Exec({"SetDebug", "0"});
    EXPECT_FALSE(tip->IsShown());
    EXPECT_STREQ(Probe<NameFn>("Probe_SubscribedName")(1), "");
}

} // namespace
