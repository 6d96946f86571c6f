// Notes whose graphic objects follow the controller while the chart is
// online, against the recording middleware: each bound note subscribes on a
// connection of its own, with names resolved as the chart's symbols are;
// values repaint only the object they belong to; using an object writes
// its variable (refused for an unknown or read-only one, and never
// offline); the subscriptions go when the note changes, the chart goes
// offline or the window is destroyed.
#include "sfcview/ModuleEntry.h"
#include "sfcview/R8CommentBox.h"
#include "frame/R8EditSFCApp.h"
#include "graphics/Y4Panel.h"
#include "projectdb/Q2DBWrapRW.h"
#include "sfcview/R8EditSFCWnd.h"
#include "workbench/host/DialogAnswers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{

using LogFn = LPCSTR(WINAPI*)();
using ResetFn = void(WINAPI*)();
using AddSymbolFn = void(WINAPI*)(LPCSTR);
using SetNamedFn = void(WINAPI*)(LPCSTR, BYTE, DWORD, LPCSTR);
using CountFn = DWORD(WINAPI*)();

// Step 1, transition 1, step 3 down column 0; the notes beside them: a bar
// graph of rLevel (cell 1,0), a panel (cell 2,0), a meter bound to nothing
// (cell 1,1), a link to step 3 (cell 2,1).
const char* const kChart =
    "#info=SFCCHART\n@I1:0,0=1;\n@T2:1,0=1;\n@S3:2,0=3;\n"
    "@N5:0,1=5;[ACTIVEX]\\nCREATEACTIVEX Y4BARGRAPH\\nVAR=rLevel MAX=100 VALUE=10\n"
    "@N6:0,2=6;[ACTIVEX]\\nCREATEACTIVEX Y4PANEL\\nTITLE=Mixer COLUMNS=2\\nCREATEACTIVEX "
    "Y4GAUGE\\nVAR=rTemp "
    "MAX=100\\nCREATEACTIVEX Y4BUTTON\\nVAR=bStart LABEL=Start\\nCREATEACTIVEX "
    "Y4SLIDER\\nVAR=GS1.X\\n"
    "CREATEACTIVEX Y4BUTTON\\nVAR=nosuch\n"
    "@N7:1,1=7;[ACTIVEX]\\nCREATEACTIVEX Y4METER\\nVALUE=5\n"
    "@N8:1,2=8;[ACTIVEX]\\nCREATEACTIVEX Y4LINK\\nTEXT=Fill TARGET=GS3\n"
    "#endinfo\n";

template <class Fn> Fn Probe(const char* name)
{
    return reinterpret_cast<Fn>(
        reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("Q2MW.dll"), name)));
}

DWORD FloatBits(float f)
{
    DWORD bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

POINT Middle(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class NotesOnline : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEditorModule(GetModuleHandleA(nullptr)); }

    void SetUp() override
    {
        ASSERT_NE(Probe<LogFn>("Probe_Log"), nullptr)
            << "the probe middleware is not beside the test";
        Probe<ResetFn>("Probe_Reset")();
        for (const char* name :
             {"Main/rLevel", "Main/rTemp", "Main/bStart", "Main/GS1.X", "Main/sRecipe"})
            Probe<AddSymbolFn>("Probe_AddSymbol")(name);
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        static int serial = 0;
        folder = std::string(temp) + "r8notesonline_" + std::to_string(GetCurrentProcessId()) +
                 "_" + std::to_string(++serial);
        ASSERT_EQ(maker.CreateProject(folder.c_str()), 0u);
        ASSERT_TRUE(maker.OpenByPath(folder.c_str(), "maker"));
        DWORD main = 0;
        ASSERT_TRUE(maker.CreateProgram("Main", 1, 0, &main));
        window = CreateWindowExA(0, "R8EditSFC", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        wnd = reinterpret_cast<CR8EditSFCWnd*>(GetWindowLongPtrA(window, 0));
        KillTimer(window, 1000);
        Exec({"SetProjectPath", folder.c_str()});
        const std::string id = std::to_string(main);
        Exec({"SetID", id.c_str()});
        Exec({"SetText", kChart});
    }
    void TearDown() override
    {
        if (window != nullptr)
            DestroyWindow(window);
        maker.Close();
        DeleteFileA((folder + "\\project.q2db").c_str());
        RemoveDirectoryA(folder.c_str());
    }

    DWORD_PTR Exec(std::initializer_list<const char*> args)
    {
        std::vector<const char*> argv(args);
        return wnd->ExecuteCommand(static_cast<int>(argv.size()), argv.data());
    }
    static std::string Log() { return Probe<LogFn>("Probe_Log")(); }
    static DWORD Connections() { return Probe<CountFn>("Probe_Connections")(); }
    static bool Has(const std::string& log, const std::string& line)
    {
        return log.find(line + "\n") != std::string::npos;
    }
    // Every message of the thread but the paint, the notes' windows' among
    // them, and a frame's wait for a repaint held back; what is to be
    // repainted stays in the update region.
    static void Deliver()
    {
        for (int round = 0; round < 3; ++round)
        {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, WM_PAINT - 1, PM_REMOVE) ||
                   PeekMessageA(&msg, nullptr, WM_PAINT + 1, 0xFFFF, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(25);
        }
    }
    // Online with every note painted where it lies.
    void GoOnline()
    {
        Exec({"SetDebug", "1"});
        ASSERT_EQ(Exec({"IsDebug"}), 1u);
        UpdateWindow(window);
        Deliver();
        UpdateWindow(window);
        ValidateRect(window, nullptr);
    }
    CR8CommentBox* Box(int column, int row) { return wnd->NoteBoxAt(column, row); }
    CY4Panel& Panel() { return *static_cast<CY4Panel*>(Box(2, 0)->GetEmbeddedObject()); }
    RECT MemberPlace(std::size_t i) { return Panel().MemberRect(i, Panel().GetWindowPlace()); }
    RECT Updated()
    {
        RECT r = {0, 0, 0, 0};
        GetUpdateRect(window, &r, FALSE);
        return r;
    }
    void Click(POINT pt)
    {
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    std::string folder;
    CQ2DBWrapRW maker;
    HWND window = nullptr;
    CR8EditSFCWnd* wnd = nullptr;
};

} // namespace

TEST_F(NotesOnline, EachBoundNoteSubscribesOnAConnectionOfItsOwn)
{
    ASSERT_NE(Box(1, 0), nullptr);
    EXPECT_EQ(Box(1, 0)->GetLiveLink(), nullptr) << "offline";
    GoOnline();
    // The chart, its tooltip and the two bound notes; the meter names no
    // variable and the link none either.
    EXPECT_EQ(Connections(), 4u);
    ASSERT_NE(Box(1, 0)->GetLiveLink(), nullptr);
    ASSERT_NE(Box(2, 0)->GetLiveLink(), nullptr);
    EXPECT_EQ(Box(1, 1)->GetLiveLink(), nullptr);
    EXPECT_EQ(Box(2, 1)->GetLiveLink(), nullptr);
    EXPECT_NE(Box(1, 0)->GetLiveLink()->GetNotifyWindow(),
              Box(2, 0)->GetLiveLink()->GetNotifyWindow());
    const std::string log = Log();
    // Resolved as the chart's symbols: the program's name first; an unknown
    // name goes under its plain name with the program as context.
    EXPECT_TRUE(Has(log, "Subscribe 1 Main/rLevel []")) << log;
    EXPECT_TRUE(Has(log, "Subscribe 1 Main/rTemp []")) << log;
    EXPECT_TRUE(Has(log, "Subscribe 2 Main/bStart []")) << log;
    EXPECT_TRUE(Has(log, "Subscribe 3 Main/GS1.X []")) << log;
    EXPECT_TRUE(Has(log, "Subscribe 4 nosuch [Main]")) << log;
}

TEST_F(NotesOnline, AnInstanceNameComesFirst)
{
    Probe<AddSymbolFn>("Probe_AddSymbol")("Cell/Line1.rLevel");
    Exec({"SetInstance", "Line1"});
    Exec({"SetParent", "Cell"});
    GoOnline();
    EXPECT_TRUE(Has(Log(), "Subscribe 1 Cell/Line1.rLevel []")) << Log();
    // Renamed while online: the notes subscribe afresh under the new name.
    Probe<AddSymbolFn>("Probe_AddSymbol")("Cell/Line2.rLevel");
    const std::size_t before = Log().size();
    Exec({"SetInstance", "Line2"});
    const std::string now = Log().substr(before);
    EXPECT_TRUE(Has(now, "Subscribe 1 Cell/Line2.rLevel []")) << now;
    EXPECT_EQ(Connections(), 4u);
}

TEST_F(NotesOnline, ValuesRepaintOnlyTheObjectTheyBelongTo)
{
    GoOnline();
    CY4Object* bar = Box(1, 0)->GetEmbeddedObject();
    const RECT barPlace = bar->GetWindowPlace();
    ASSERT_GT(barPlace.right - barPlace.left, 20) << "placed by the paint";
    EXPECT_FALSE(bar->IsShowingLive());

    Probe<SetNamedFn>("Probe_SetNamedValue")("Main/rLevel", 0x50, FloatBits(80.0f), "80.0");
    Deliver();
    EXPECT_TRUE(bar->IsShowingLive());
    EXPECT_TRUE(SameRect(Updated(), barPlace));
    ValidateRect(window, nullptr);

    // A panel's member: its own rectangle, not the panel's.
    Probe<SetNamedFn>("Probe_SetNamedValue")("Main/rTemp", 0x50, FloatBits(55.0f), "55.0");
    Deliver();
    EXPECT_TRUE(Panel().Member(0)->IsShowingLive());
    EXPECT_FALSE(Panel().Member(1)->IsShowingLive());
    const RECT gauge = MemberPlace(0);
    EXPECT_TRUE(SameRect(Updated(), gauge))
        << Updated().left << "," << Updated().top << " " << gauge.left << "," << gauge.top;

    // Values faster than the display: the first repaints at once, the next
    // within the frame waits for the frame's end.
    CR8EditNoteMW& link = *Box(1, 0)->GetLiveLink();
    Deliver();
    ValidateRect(window, nullptr);
    const DWORD from = GetTickCount();
    link.OnValue(1);
    const RECT first = Updated();
    ValidateRect(window, nullptr);
    link.OnValue(1);
    const RECT second = Updated();
    const DWORD spent = GetTickCount() - from;
    EXPECT_TRUE(SameRect(first, barPlace));
    if (spent < CR8EditNoteMW::kFrameMs)
    {
        EXPECT_TRUE(IsRectEmpty(&second)) << "held back to the frame's end";
    }
    Deliver();
    EXPECT_TRUE(SameRect(Updated(), barPlace)) << "repainted when the frame is over";
    ValidateRect(window, nullptr);

    // A step's flag arrives as a BOOL-like value on the slider.
    Probe<SetNamedFn>("Probe_SetNamedValue")("Main/GS1.X", 0x31, 1, "TRUE");
    Deliver();
    ASSERT_TRUE(Panel().Member(2)->IsShowingLive());

    // Offline: properties again, everything released.
    Exec({"SetDebug", "0"});
    EXPECT_FALSE(bar->IsShowingLive());
    EXPECT_FALSE(Panel().Member(0)->IsShowingLive());
    EXPECT_EQ(Box(1, 0)->GetLiveLink(), nullptr);
    EXPECT_EQ(Connections(), 0u);
}

TEST_F(NotesOnline, UsingAnObjectWritesItsVariableOnlyOnline)
{
    // Offline the objects are passive: a click selects the cell.
    UpdateWindow(window);
    Click(Middle(MemberPlace(1)));
    EXPECT_EQ(Log().find("Write"), std::string::npos) << Log();
    EXPECT_EQ(static_cast<DWORD>(Exec({"GetCaret"})),
              static_cast<DWORD>(CR8EditSFCWnd::PackCell(2, 0)));

    GoOnline();
    std::size_t before = Log().size();
    Click(Middle(MemberPlace(1)));
    EXPECT_EQ(Log().substr(before),
              "Find Main/bStart\nWrite Main/bStart 1\nFind Main/bStart\nWrite Main/bStart 0\n");
    EXPECT_FALSE(Panel().Member(1)->IsRefused());

    // A step's flag cannot be written: the controller refuses, the slider
    // shows it.
    before = Log().size();
    Click(Middle(MemberPlace(2)));
    EXPECT_NE(Log().substr(before).find("Write Main/GS1.X "), std::string::npos)
        << Log().substr(before);
    EXPECT_TRUE(Panel().Member(2)->IsRefused());

    // An unknown variable is refused without asking the controller.
    before = Log().size();
    Click(Middle(MemberPlace(3)));
    EXPECT_EQ(Log().substr(before).find("Write"), std::string::npos) << Log().substr(before);
    EXPECT_TRUE(Panel().Member(3)->IsRefused());

    // A meter takes no press: the click selects its note's cell.
    Click(Middle(Box(1, 1)->GetEmbeddedObject()->GetWindowPlace()));
    EXPECT_EQ(static_cast<DWORD>(Exec({"GetCaret"})),
              static_cast<DWORD>(CR8EditSFCWnd::PackCell(1, 1)));

    // The link moves the caret to its step.
    const RECT link = Box(2, 1)->GetEmbeddedObject()->GetWindowPlace();
    Click(Middle(link));
    const DWORD caret = static_cast<DWORD>(Exec({"GetCaret"}));
    EXPECT_EQ(caret, static_cast<DWORD>(CR8EditSFCWnd::PackCell(0, 2)));

    // Offline again: refusals forgotten, a click writes nothing.
    Exec({"SetDebug", "0"});
    EXPECT_FALSE(Panel().Member(2)->IsRefused());
    before = Log().size();
    Click(Middle(MemberPlace(1)));
    EXPECT_EQ(Log().substr(before).find("Write"), std::string::npos);
}

TEST_F(NotesOnline, TextInputsAndComboBoxesAskTheirValue)
{
    Exec({"SetCommentNote", "7",
          "[ACTIVEX]\r\nCREATEACTIVEX Y4PANEL\r\nCOLUMNS=2\r\nCREATEACTIVEX "
          "Y4TEXTIN\r\nVAR=sRecipe\r\n"
          "CREATEACTIVEX Y4COMBO\r\nVAR=rLevel ITEMS=low|middle|high"});
    GoOnline();
    CR8CommentBox* box = Box(1, 1);
    ASSERT_NE(box->GetLiveLink(), nullptr);
    auto& panel = *static_cast<CY4Panel*>(box->GetEmbeddedObject());
    const RECT place = panel.GetWindowPlace();
    sfchost::DialogAnswers answers(stdout);
    answers.QueueValue("Orange juice");
    answers.QueueValue("HIGH");
    answers.QueueCancel();
    std::size_t before = Log().size();
    Click(Middle(panel.MemberRect(0, place)));
    EXPECT_TRUE(Has(Log().substr(before), "Write Main/sRecipe Orange juice"))
        << Log().substr(before);
    before = Log().size();
    Click(Middle(panel.MemberRect(1, place)));
    EXPECT_TRUE(Has(Log().substr(before), "Write Main/rLevel 2")) << "the item's index";
    before = Log().size();
    Click(Middle(panel.MemberRect(1, place)));
    EXPECT_EQ(Log().substr(before).find("Write"), std::string::npos) << "cancelled";
    EXPECT_EQ(answers.Pending(), 0u);
}

TEST_F(NotesOnline, SubscriptionsGoWithTheNoteOrTheWindow)
{
    GoOnline();
    ASSERT_EQ(Connections(), 4u);
    const std::size_t before = Log().size();
    // The note's text changes: its object and its client go.
    Box(1, 0)->SetNoteText("just a text");
    EXPECT_EQ(Box(1, 0)->GetLiveLink(), nullptr);
    EXPECT_TRUE(Has(Log().substr(before), "Unsubscribe 1")) << Log().substr(before);
    EXPECT_EQ(Connections(), 3u);
    // A note given an object while online follows the controller at once.
    Box(1, 0)->SetNoteText("[ACTIVEX]\r\nCREATEACTIVEX Y4CHART\r\nVAR1=rLevel VAR2=rTemp");
    ASSERT_NE(Box(1, 0)->GetLiveLink(), nullptr);
    EXPECT_EQ(Box(1, 0)->GetLiveLink()->Bindings().size(), 2u);
    EXPECT_EQ(Connections(), 4u);
    DestroyWindow(window);
    window = nullptr;
    EXPECT_EQ(Connections(), 0u);
}
