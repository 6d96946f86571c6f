// The chart window driven by input messages through the real DLL: button
// presses and releases with their key flags, pointer moves, the wheel, key
// downs with the keyboard state set, characters, timer ticks and scroll-bar
// messages. Results are read back through commands and the parent's
// notifications.
#include "EditorHarness.h"

#include <algorithm>
#include <functional>

namespace
{

constexpr int kRuler = 8;
constexpr UINT_PTR kTimer = 1000;
constexpr int kMarkerId = 9876;

long Pack(int column, int row)
{
    return (row << 16) | column;
}

// Selection sizes: height high, width low.
long Size(int width, int height)
{
    return Pack(width, height);
}

bool Shown(HWND window)
{
    return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

class ChartInput : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Ticks come from the tests alone, so the countdown is deterministic.
        KillTimer(editor, kTimer);
        SetFocus(editor);
        TakeNotifications();
    }

    void TearDown() override
    {
        SetModifiers(false, false);
        EditorTest::TearDown();
    }

    // Number questions are cancelled as soon as they open.
    DialogAutoAnswer cancelQuestions{nullptr};

    std::vector<WORD> TakeNotifications()
    {
        std::vector<WORD> codes = parent.Notifications();
        parent.codes.clear();
        parent.senders.clear();
        return codes;
    }
    static bool Has(const std::vector<WORD>& codes, WORD code)
    {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    // The thread's keyboard state, which the editor reads for Ctrl and Shift.
    static void SetModifiers(bool ctrl, bool shift)
    {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
    }
    LRESULT Key(WPARAM vk, bool ctrl = false, bool shift = false)
    {
        SetModifiers(ctrl, shift);
        const LRESULT r = SendMessageA(editor, WM_KEYDOWN, vk, 1);
        SetModifiers(false, false);
        return r;
    }
    void Chars(const char* text, bool ctrl = false)
    {
        SetModifiers(ctrl, false);
        for (const char* p = text; *p != '\0'; ++p)
            SendMessageA(editor, WM_CHAR, static_cast<unsigned char>(*p), 1);
        SetModifiers(false, false);
    }
    void Mouse(UINT msg, WPARAM keys, int x, int y)
    {
        SendMessageA(editor, msg, keys, MAKELPARAM(x, y));
    }
    // Client point in the middle of a cell at zoom 100 and no scrolling.
    static POINT CellCentre(int column, int row)
    {
        return POINT{kRuler + column * 180 + 90, kRuler + row * 50 + 25};
    }
    void Click(int column, int row, WPARAM keys = 0)
    {
        const POINT p = CellCentre(column, row);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON | keys, p.x, p.y);
        Mouse(WM_LBUTTONUP, keys, p.x, p.y);
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            SendMessageA(editor, WM_TIMER, kTimer, 0);
    }
    void PointerAt(POINT client)
    {
        ClientToScreen(editor, &client);
        SetCursorPos(client.x, client.y);
    }
    // A move the editor posted itself. On a real display the system adds
    // moves of its own (after a capture ends, when the pointer is set);
    // those come from the input queue and are not looked at here.
    bool MovePosted(POINT& where)
    {
        MSG msg;
        if (!PeekMessageA(&msg, editor, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE | PM_QS_POSTMESSAGE))
            return false;
        where =
            POINT{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        DispatchMessageA(&msg);
        return true;
    }
    DWORD_PTR Caret() { return Exec({"GetCaret"}); }
    DWORD_PTR SelSize() { return Exec({"GetSelSize"}); }
    int ScrollPos(int bar) { return GetScrollPos(editor, bar); }

    // Step 1, transition 2, step 3 in column 0; the caret back on (0, 0).
    void ThreeElements()
    {
        Exec({"GotoXY", "0", "0"});
        Exec({"InsertStep"});
        Exec({"InsertTrans"});
        Exec({"InsertStep"});
        Exec({"GotoXY", "0", "0"});
        TakeNotifications();
    }
};

} // namespace

TEST_F(ChartInput, CaretKeys)
{
    Exec({"GotoXY", "2", "3"});
    TakeNotifications();
    struct Case
    {
        WPARAM key;
        bool ctrl;
        bool shift;
        long caret;
        long size; // selection size, height high and width low
    };
    // An empty chart in 640 x 480: ten visible rows, scroll extent 11 x 5.
    const Case cases[] = {
        {VK_LEFT, false, false, Pack(1, 3), Size(1, 1)},
        {VK_UP, false, false, Pack(1, 2), Size(1, 1)},
        {VK_RIGHT, false, false, Pack(2, 2), Size(1, 1)},
        {VK_DOWN, false, false, Pack(2, 3), Size(1, 1)},
        {VK_RIGHT, false, true, Pack(3, 3), Size(2, 1)}, // Shift extends
        {VK_DOWN, false, true, Pack(3, 4), Size(2, 2)},
        {VK_HOME, false, false, Pack(0, 4), Size(1, 1)}, // without Shift it collapses
        {VK_HOME, true, false, Pack(0, 0), Size(1, 1)},
        {VK_LEFT, false, false, Pack(0, 0), Size(1, 1)}, // not below 0
        {VK_UP, false, false, Pack(0, 0), Size(1, 1)},
        {VK_NEXT, false, false, Pack(0, 10), Size(1, 1)}, // the extent's last row
        {VK_DOWN, false, false, Pack(0, 10), Size(1, 1)}, // not past extent - 1
        {VK_PRIOR, false, false, Pack(0, 0), Size(1, 1)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Key(c.key, c.ctrl, c.shift), 0);
        EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(c.caret)) << "key " << c.key;
        EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(c.size)) << "key " << c.key;
    }
    std::vector<WORD> codes = TakeNotifications();
    EXPECT_TRUE(Has(codes, 3));
    EXPECT_FALSE(Has(codes, 20));
    // The caret is scrolled into view: page down shows row 10.
    Key(VK_NEXT);
    EXPECT_GT(ScrollPos(SB_VERT), 0);
    // Keys the editor does not own are left to the host.
    EXPECT_EQ(Key(VK_F9), 1);
    EXPECT_EQ(Key(VK_F2), 1);
}

TEST_F(ChartInput, KeysTheDocumentHandles)
{
    ThreeElements();
    // Space swaps the step's style: a step becomes an initial step.
    Key(VK_SPACE);
    EXPECT_EQ(Exec({"GetItemType"}), 29u);
    EXPECT_NE(Text({"GetText"}).find("@I1:"), std::string::npos) << Text({"GetText"});
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    // Insert makes room: the column moves one row down.
    Key(VK_INSERT);
    EXPECT_EQ(Exec({"IsStep", "0", "0"}), 0u);
    EXPECT_EQ(Exec({"IsStep", "0", "1"}), 1u);
    EXPECT_EQ(Exec({"IsTrans", "0", "2"}), 2u);
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    // Delete on the empty cell closes the gap again.
    Key(VK_DELETE);
    EXPECT_EQ(Exec({"IsStep", "0", "0"}), 1u);
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    // Delete of the step pulls the column up.
    Key(VK_DELETE);
    EXPECT_EQ(Exec({"IsTrans", "0", "0"}), 2u);
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    // Enter alone is the host's; Ctrl+Enter asks the element's number (the
    // question is cancelled here: nothing changes).
    const std::string before = Text({"GetText"});
    Key(VK_RETURN);
    std::vector<WORD> codes = TakeNotifications();
    EXPECT_TRUE(Has(codes, 1));
    EXPECT_FALSE(Has(codes, 20));
    Key(VK_RETURN, true);
    codes = TakeNotifications();
    EXPECT_TRUE(Has(codes, 20));
    EXPECT_FALSE(Has(codes, 1));
    EXPECT_EQ(Text({"GetText"}), before);
    // F1 asks the help library and the key is taken.
    EXPECT_EQ(Key(VK_F1), 0);
    EXPECT_EQ(Text({"GetText"}), before);
}

// Clear reports a change only when the chart's text changed, also right
// after a command that answered text (the answer once leaked into the
// comparison).
TEST_F(ChartInput, ClearingNothingIsNoChange)
{
    ThreeElements();
    const std::string before = Text({"GetText"});
    Exec({"GotoXY", "3", "0"}); // beside the column: nothing there or below
    TakeNotifications();
    Exec({"Clear"});
    EXPECT_FALSE(Has(TakeNotifications(), 20));
    EXPECT_EQ(Text({"GetText"}), before);
    Exec({"GotoXY", "0", "0"});
    Text({"GetText"});
    TakeNotifications();
    Exec({"Clear"});
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    EXPECT_NE(Text({"GetText"}), before);
}

TEST_F(ChartInput, EndGoesToTheLastUsedColumn)
{
    Exec({"SetText", "#info=SFCCHART\r\n@S1:0,0=1;\r\n@S2:0,3=2;\r\n@S3:2,1=3;\r\n#endinfo\r\n"
                     "_step GS1;\r\n_step GS2;\r\n_step GS3;\r\n"});
    Exec({"GotoXY", "0", "0"});
    TakeNotifications();
    Key(VK_END);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(3, 0)));
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    Key(VK_END, true); // the chart's last row first
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(1, 2)));
    Key(VK_HOME, false, false);
    Key(VK_END, false, true); // Shift extends
    EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(2, 1)));
}

TEST_F(ChartInput, BookmarkKeys)
{
    ThreeElements();
    Key(VK_F2, true); // Ctrl+F2 toggles
    EXPECT_EQ(Exec({"IsBookmark"}), 1u);
    Exec({"GotoXY", "0", "2"});
    Key(VK_F2, true);
    Key(VK_F2, false, true); // Shift+F2: the next one, wrapping
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(0, 0)));
    Key(VK_F2, true, true); // Ctrl+Shift+F2: the previous one
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(0, 2)));
    Key(VK_F2, true);
    EXPECT_EQ(Exec({"IsBookmark"}), 0u);
}

TEST_F(ChartInput, CharactersZoomSwitchAndInsert)
{
    Chars("+");
    EXPECT_EQ(Exec({"GetZoom"}), 120u);
    Chars("-");
    EXPECT_LT(Exec({"GetZoom"}), 100u);
    Exec({"SetZoom", "0", "100"});
    // "?" in mode 2 goes to 1, then back to 0.
    Exec({"SetDisplay", "2"});
    Chars("?");
    EXPECT_EQ(Exec({"GetDisplay"}), 1u);
    Chars("?");
    EXPECT_EQ(Exec({"GetDisplay"}), 0u);

    struct Case
    {
        const char* letter;
        DWORD_PTR type; // GetItemType at (0, 0) afterwards
    };
    const Case cases[] = {{"s", 29}, {"S", 29}, {"i", 29}, {"M", 30}, {"t", 31},
                          {"J", 16}, {"b", 29}, {"x", 0},  {"D", 0},  {"c", 0}};
    for (const Case& c : cases)
    {
        Exec({"SetText", ""});
        Exec({"GotoXY", "0", "0"});
        TakeNotifications();
        Chars(c.letter);
        EXPECT_EQ(Exec({"IsEmpty"}), 0u) << c.letter;
        EXPECT_TRUE(Has(TakeNotifications(), 20)) << c.letter;
        Exec({"GotoXY", "0", "0"});
        EXPECT_EQ(Exec({"GetItemType"}), c.type) << c.letter;
    }
    // With Ctrl held, and while read-only, letters insert nothing; the zoom
    // characters still work read-only.
    Exec({"SetText", ""});
    Chars("S", true);
    EXPECT_EQ(Exec({"IsEmpty"}), 1u);
    Exec({"SetReadOnly", "1"});
    TakeNotifications();
    Chars("SITJ");
    EXPECT_EQ(Exec({"IsEmpty"}), 1u);
    EXPECT_FALSE(Has(TakeNotifications(), 20));
    Chars("+");
    EXPECT_EQ(Exec({"GetZoom"}), 120u);
    Chars("?");
    EXPECT_EQ(Exec({"GetDisplay"}), 1u);
}

TEST_F(ChartInput, DigitsAskTheNumberWithoutChangingOnCancel)
{
    ThreeElements();
    const std::string before = Text({"GetText"});
    const int asked = DialogAutoAnswer::Count();
    Chars("7");
    EXPECT_EQ(DialogAutoAnswer::Count(), asked + 1) << "the digit did not ask the number";
    EXPECT_EQ(Text({"GetText"}), before);
    EXPECT_EQ(Exec({"IsModified"}), 1u); // from the inserts, untouched
}

TEST_F(ChartInput, AChartBuiltByKeystrokesAlone)
{
    // Column 0: initial step, transition, step, transition, jump; then the
    // step becomes an initial step and a second sequence starts beside it.
    Chars("ITSTJ");
    Key(VK_UP);
    Key(VK_UP);
    Key(VK_SPACE);
    Key(VK_RIGHT);
    Chars("st");
    const std::string keyed = Text({"GetText"});
    const std::string expected = "#info=SFCCHART\r\n"
                                 "@I1:0,0=1;\r\n"
                                 "@T2:1,0=2;\r\n"
                                 "@I3:2,0=3;\r\n"
                                 "@S6:2,1=5;\r\n"
                                 "@T4:3,0=4;\r\n"
                                 "@T7:3,1=6;\r\n"
                                 "@J5:4,0=0;\r\n"
                                 "#endinfo\r\n"
                                 "_step _init GS1;\r\n"
                                 "_next GT2;\r\n"
                                 "_trans GT2;\r\n"
                                 "_next GS3;\r\n"
                                 "_step _init GS3;\r\n"
                                 "_next GT4;\r\n"
                                 "_step GS5;\r\n"
                                 "_next GT6;\r\n"
                                 "_trans GT4;\r\n"
                                 "_next GS0;\r\n"
                                 "_trans GT6;\r\n";
    EXPECT_EQ(keyed, expected);

    // The same chart made with commands gives the same text.
    HWND second = CreateEditor();
    ASSERT_NE(second, nullptr);
    const char* const steps[][3] = {{"0", "0", "InsertInitStep"}, {"0", "1", "InsertTrans"},
                                    {"0", "2", "InsertStep"},     {"0", "3", "InsertTrans"},
                                    {"0", "4", "InsertJump"},     {"0", "2", "SwapStyle"},
                                    {"1", "2", "InsertStep"},     {"1", "3", "InsertTrans"}};
    for (const auto& step : steps)
    {
        Exec(second, {"GotoXY", step[0], step[1]});
        Exec(second, {step[2]});
    }
    const char* made = reinterpret_cast<const char*>(Exec(second, {"GetText"}));
    EXPECT_EQ(std::string(made != nullptr ? made : ""), keyed);
    DestroyWindow(second);
}

TEST_F(ChartInput, ClicksShiftClicksAndDragSelecting)
{
    Click(2, 1);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(2, 1)));
    EXPECT_TRUE(Has(TakeNotifications(), 3));
    Click(0, 3, MK_SHIFT); // extends from the anchor
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(0, 3)));
    EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(3, 3)));
    Click(1, 4); // without Shift it collapses
    EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(1, 1)));
    // Pressing outside the selection and moving drag-selects.
    const POINT a = CellCentre(0, 0);
    const POINT b = CellCentre(2, 1);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, a.x, a.y);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, b.x, b.y);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 3, 3); // the corner: nothing
    Mouse(WM_LBUTTONUP, 0, b.x, b.y);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(2, 1)));
    EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(3, 2)));
    // After the release a move without the button changes nothing.
    Mouse(WM_MOUSEMOVE, 0, a.x, a.y);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(2, 1)));
    // The corner where the rulers meet selects all.
    ThreeElements();
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 2, 2);
    Mouse(WM_LBUTTONUP, 0, 2, 2);
    EXPECT_EQ(Exec({"GetSelSize"}), static_cast<DWORD_PTR>(Size(1, 3)));
    // When another window takes the pointer before the release, the next
    // press is taken again and no selection drag is left running.
    const POINT c = CellCentre(1, 0);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, c.x, c.y);
    SetCapture(parent.hWnd);
    ReleaseCapture();
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, a.x, a.y);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(1, 0)));
    Click(0, 2);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(0, 2)));
    // A disabled editor takes no presses.
    Exec({"SetEnable", "0"});
    Click(1, 1);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(0, 2)));
}

TEST_F(ChartInput, HoldingStillInsideTheSelectionStartsADrag)
{
    ThreeElements();
    Exec({"SelectAll"});
    const POINT inside = CellCentre(0, 1);
    PointerAt(inside);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, inside.x, inside.y);
    // Moves the system queued for windows that came and went (a help viewer
    // of an earlier case) are not the countdown's.
    MSG stale;
    while (PeekMessageA(&stale, editor, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
    {
    }
    POINT where = {};
    Tick(3);
    EXPECT_FALSE(MovePosted(where));
    Tick();
    // The fourth tick posts a move at the pointer; with the pointer where it
    // was pressed, that move starts the drag and the selection stays.
    ASSERT_TRUE(MovePosted(where));
    EXPECT_EQ(where.x, inside.x);
    EXPECT_EQ(where.y, inside.y);
    EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(1, 3)));
    Tick(5);
    EXPECT_FALSE(MovePosted(where)); // counted down once only
    Mouse(WM_LBUTTONUP, 0, inside.x, inside.y);

    // Moved by one pixel first, the pointer extends the selection instead.
    Exec({"SelectAll"});
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, inside.x, inside.y);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, inside.x + 1, inside.y);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(0, 1)));
    EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(1, 2)));
    Tick(4);
    EXPECT_FALSE(MovePosted(where));
    Mouse(WM_LBUTTONUP, 0, inside.x + 1, inside.y);
}

TEST_F(ChartInput, DragSelectingScrollsWhenThePointerLeaves)
{
    const POINT a = CellCentre(1, 1);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, a.x, a.y);
    RECT client;
    GetClientRect(editor, &client);
    PointerAt(POINT{100, client.bottom + 20});
    Tick();
    EXPECT_EQ(ScrollPos(SB_VERT), 1);
    // The selection follows the pointer, clamped into the chart area.
    EXPECT_GT(HIWORD(SelSize()), 1);
    PointerAt(POINT{100, 100});
    Tick();
    EXPECT_EQ(ScrollPos(SB_VERT), 1); // inside the window: no scrolling
    Mouse(WM_LBUTTONUP, 0, 100, 100);
    PointerAt(POINT{100, client.bottom + 20});
    Tick();
    EXPECT_EQ(ScrollPos(SB_VERT), 1); // released: no scrolling
}

TEST_F(ChartInput, DoubleClicks)
{
    // A jump asks for its target (cancelled here) and is handled; a step
    // without zone notifications, a note of a read-only chart and an empty
    // cell go to the host; a note is edited in place.
    Exec({"GotoXY", "0", "0"});
    Exec({"InsertStep"});
    Exec({"GotoXY", "1", "0"});
    Exec({"InsertJump"});
    Exec({"GotoXY", "2", "0"});
    Exec({"InsertComment"});
    struct Case
    {
        int column;
        bool readOnly;
        WORD code;
        WORD absent;
    };
    const Case cases[] = {{1, false, 20, 1},
                          {0, false, 1, 20},
                          {2, true, 1, 20},
                          {3, false, 1, 20},
                          {1, true, 1, 20}};
    for (const Case& c : cases)
    {
        Exec({"SetReadOnly", c.readOnly ? "1" : "0"});
        TakeNotifications();
        const POINT p = CellCentre(c.column, 0);
        Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, p.x, p.y);
        const std::vector<WORD> codes = TakeNotifications();
        EXPECT_TRUE(Has(codes, c.code)) << c.column << " " << c.readOnly;
        EXPECT_FALSE(Has(codes, c.absent)) << c.column << " " << c.readOnly;
        EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(c.column, 0)));
    }
    Exec({"SetReadOnly", "0"});
    TakeNotifications();
    const POINT note = CellCentre(2, 0);
    Mouse(WM_LBUTTONDBLCLK, MK_LBUTTON, note.x, note.y);
    const std::vector<WORD> codes = TakeNotifications();
    EXPECT_FALSE(Has(codes, 1)) << "the note is not the host's";
    EXPECT_FALSE(Has(codes, 20)) << "nothing changed yet";
    HWND edit = FindWindowExA(editor, nullptr, "Edit", nullptr);
    ASSERT_NE(edit, nullptr) << "the note's text is edited in place";
    SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_EQ(FindWindowExA(editor, nullptr, "Edit", nullptr), nullptr);
    EXPECT_FALSE(Has(TakeNotifications(), 20)) << "cancelled, nothing changed";
}

TEST_F(ChartInput, RightButtonWheelAndScrollBars)
{
    const POINT p = CellCentre(1, 2);
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, p.x, p.y);
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(1, 2)));
    Mouse(WM_RBUTTONUP, 0, p.x, p.y);
    EXPECT_TRUE(Has(TakeNotifications(), 2));
    // Inside a selection of several cells the selection stays for the
    // context menu; outside it the caret moves to the cell.
    Exec({"GotoXY", "0", "0"});
    Key(VK_RIGHT, false, true);
    Key(VK_DOWN, false, true);
    ASSERT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(2, 2)));
    for (const POINT at : {CellCentre(0, 0), CellCentre(1, 1), CellCentre(0, 1)})
    {
        Mouse(WM_RBUTTONDOWN, MK_RBUTTON, at.x, at.y);
        Mouse(WM_RBUTTONUP, 0, at.x, at.y);
        EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(2, 2)));
        EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(1, 1)));
        EXPECT_TRUE(Has(TakeNotifications(), 2));
    }
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, p.x, p.y);
    Mouse(WM_RBUTTONUP, 0, p.x, p.y);
    EXPECT_EQ(SelSize(), static_cast<DWORD_PTR>(Size(1, 1)));
    EXPECT_EQ(Caret(), static_cast<DWORD_PTR>(Pack(1, 2)));
    Exec({"GotoXY", "0", "0"});

    // A chart tall and wide enough to scroll.
    Exec({"GotoXY", "6", "30"});
    Exec({"InsertStep"});
    Exec({"GotoXY", "0", "0"});
    ASSERT_EQ(ScrollPos(SB_VERT), 0);
    const auto wheel = [&](int delta, WORD keys)
    { SendMessageA(editor, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)), 0); };
    wheel(-WHEEL_DELTA, 0); // towards the user: one line down
    EXPECT_EQ(ScrollPos(SB_VERT), 1);
    wheel(WHEEL_DELTA, 0);
    EXPECT_EQ(ScrollPos(SB_VERT), 0);
    wheel(-WHEEL_DELTA, MK_SHIFT); // with Shift: right
    EXPECT_EQ(ScrollPos(SB_HORZ), 1);
    wheel(WHEEL_DELTA, MK_SHIFT);
    EXPECT_EQ(ScrollPos(SB_HORZ), 0);
    wheel(WHEEL_DELTA, MK_CONTROL); // with Ctrl: zoom in
    EXPECT_EQ(Exec({"GetZoom"}), 120u);
    wheel(-WHEEL_DELTA, MK_CONTROL);
    EXPECT_LT(Exec({"GetZoom"}), 120u);
    Exec({"SetZoom", "0", "100"});

    struct Case
    {
        WORD code;
        int thumb;
        int expected;
    };
    // Ten visible rows: a page is nine; the range ends at extent - visible.
    int low = 0;
    int high = 0;
    GetScrollRange(editor, SB_VERT, &low, &high);
    ASSERT_GT(high, 20);
    const Case cases[] = {{SB_LINEDOWN, 0, 1},   {SB_PAGEDOWN, 0, 10},
                          {SB_LINEUP, 0, 9},     {SB_PAGEUP, 0, 0},
                          {SB_LINEUP, 0, 0},     {SB_THUMBPOSITION, 15, 15},
                          {SB_THUMBTRACK, 5, 5}, {SB_THUMBPOSITION, 999, high}};
    for (const Case& c : cases)
    {
        SendMessageA(editor, WM_VSCROLL, MAKEWPARAM(c.code, c.thumb), 0);
        EXPECT_EQ(ScrollPos(SB_VERT), c.expected) << c.code << " " << c.thumb;
    }
    SendMessageA(editor, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(ScrollPos(SB_HORZ), 1);
    // The middle button pans: dragged one cell to the left, the view moves
    // one column on, with the pan cursor shown.
    Mouse(WM_MBUTTONDOWN, MK_MBUTTON, 400, 300);
    EXPECT_EQ(GetCursor(), LoadCursorA(lib.module, "IDC_MIDDLE"));
    Mouse(WM_MOUSEMOVE, MK_MBUTTON, 400 - 180, 300);
    Mouse(WM_MBUTTONUP, 0, 400 - 180, 300);
    EXPECT_EQ(ScrollPos(SB_HORZ), 2);
    // Mouse activation gives the window the focus.
    SetFocus(parent.hWnd);
    SendMessageA(editor, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(parent.hWnd),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(GetFocus(), editor);
    // With scrolling off nothing scrolls.
    Exec({"HideScroll", "1"});
    SendMessageA(editor, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    wheel(-WHEEL_DELTA, MK_SHIFT);
    EXPECT_EQ(ScrollPos(SB_HORZ), 2);
}

TEST_F(ChartInput, RulerDragsResizeTheCells)
{
    HWND marker = GetDlgItem(editor, kMarkerId);
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(Shown(marker));
    // A column border: the press one cell size past the minimum.
    const int border = kRuler + 180;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, border, 3);
    EXPECT_TRUE(Shown(marker));
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, border + 40, 3);
    EXPECT_EQ(Exec({"GetCellWidth"}), 220u); // applied at once
    RECT r;
    GetWindowRect(marker, &r);
    EXPECT_EQ(r.right - r.left, 3);
    EXPECT_EQ(r.bottom - r.top, 6);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, border + 20, 3);
    Mouse(WM_LBUTTONUP, 0, border + 20, 3);
    EXPECT_FALSE(Shown(marker));
    EXPECT_EQ(Exec({"GetCellWidth"}), 200u);
    EXPECT_EQ(Exec({"GetCellHeight"}), 50u);

    // Narrower than 6 pixels changes nothing; a pointer left of the window
    // (a negative coordinate) counts as 0 and stops at the minimum.
    const int second = kRuler + 200;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, second, 3);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, kRuler + 5, 3);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, -30, 3);
    Mouse(WM_LBUTTONUP, 0, -30, 3);
    EXPECT_EQ(Exec({"GetCellWidth"}), 200u);

    // A row border in the left ruler sets the height.
    const int rowBorder = kRuler + 50 - 1;
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 3, rowBorder);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, 3, rowBorder + 10);
    Mouse(WM_LBUTTONUP, 0, 3, rowBorder + 10);
    EXPECT_EQ(Exec({"GetCellHeight"}), 60u);
    EXPECT_EQ(Exec({"GetCellWidth"}), 200u);
    GetWindowRect(marker, &r);
    EXPECT_EQ(r.right - r.left, 6);
    // A press on the ruler away from a border neither drags nor moves the caret.
    Exec({"GotoXY", "1", "1"});
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, kRuler + 90, 3);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, kRuler + 150, 3);
    Mouse(WM_LBUTTONUP, 0, kRuler + 150, 3);
    EXPECT_EQ(Exec({"GetCellWidth"}), 200u);
}

TEST_F(ChartInput, PointerCursors)
{
    struct Case
    {
        int x;
        int y;
        HCURSOR cursor;
    };
    const HCURSOR ruler = LoadCursorA(lib.module, MAKEINTRESOURCEA(11000));
    ASSERT_NE(ruler, nullptr);
    const Case cases[] = {
        {kRuler + 180, 3, LoadCursor(nullptr, IDC_SIZEWE)},
        {kRuler + 179, 3, LoadCursor(nullptr, IDC_SIZEWE)},
        {3, kRuler + 50, LoadCursor(nullptr, IDC_SIZENS)},
        {kRuler + 90, 3, ruler},
        {3, kRuler + 25, ruler},
        {200, 200, LoadCursor(nullptr, IDC_ARROW)},
    };
    for (const Case& c : cases)
    {
        SetCursor(nullptr);
        Mouse(WM_MOUSEMOVE, 0, c.x, c.y);
        EXPECT_EQ(GetCursor(), c.cursor) << c.x << "," << c.y;
    }
}

TEST_F(ChartInput, UndoRulesOfTheWindow)
{
    Exec({"InsertStep"});
    ASSERT_EQ(Exec({"CanUndo"}), 1u);
    struct Case
    {
        const char* command;
        const char* on;
        const char* off;
    };
    const Case cases[] = {{"SetReadOnly", "1", "0"}, {"SetEnable", "0", "1"}};
    for (const Case& c : cases)
    {
        Exec({c.command, c.on});
        EXPECT_EQ(Exec({"CanUndo"}), 0u) << c.command;
        Exec({c.command, c.off});
    }
    Exec({"Undo"});
    ASSERT_EQ(Exec({"CanRedo"}), 1u);
    Exec({"SetReadOnly", "1"});
    EXPECT_EQ(Exec({"CanRedo"}), 0u);
    Exec({"SetReadOnly", "0"});
    // A read-only chart ignores undo and redo however they come, keeps both
    // stacks, and still tells the host.
    Exec({"Redo"});
    Exec({"InsertTrans"});
    Exec({"Undo"});
    ASSERT_EQ(Exec({"CanUndo"}), 1u);
    ASSERT_EQ(Exec({"CanRedo"}), 1u);
    const std::string kept = Text({"GetText"});
    Exec({"SetReadOnly", "1"});
    TakeNotifications();
    const std::function<void()> attempts[] = {
        [&] { Exec({"Undo"}); },
        [&] { Exec({"Redo"}); },
        [&] { SendMessageA(editor, WM_UNDO, 0, 0); },
        [&] { SendMessageA(editor, WM_USER + 13, 0, 0); },
        [&] { SendMessageA(editor, WM_USER + 15, 0, 0); },
    };
    for (const auto& attempt : attempts)
    {
        attempt();
        EXPECT_EQ(Text({"GetText"}), kept);
        EXPECT_TRUE(Has(TakeNotifications(), 20));
    }
    Exec({"SetReadOnly", "0"});
    EXPECT_EQ(Exec({"CanUndo"}), 1u);
    EXPECT_EQ(Exec({"CanRedo"}), 1u);
    Exec({"Undo"});
    EXPECT_NE(Text({"GetText"}), kept);

    // On an empty stack undo and redo still tell the host.
    Exec({"EmptyUndoStack"});
    TakeNotifications();
    Exec({"Undo"});
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    Exec({"Redo"});
    EXPECT_TRUE(Has(TakeNotifications(), 20));
    // Find again offline answers found.
    EXPECT_EQ(Exec({"FindReplace", "", "", "8", "0"}), 1u);
}
