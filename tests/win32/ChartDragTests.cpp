// The chart window made in this process (the window layer linked in), so a
// recording drop handler can stand where drag and drop will be, and the
// hover-scrolling flag that a drag over the window sets can be set directly.
#include "sfcview/ModuleEntry.h"
#include "frame/R8EditSFCApp.h"
#include "sfcview/R8EditSFCWnd.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{

class RecordingDrops : public CR8EditSFCDropHandler
{
public:
    bool StartDrag(const std::string& text, const R8Rect& outline) override
    {
        texts.push_back(text);
        outlines.push_back(outline);
        return true;
    }
    std::vector<std::string> texts;
    std::vector<R8Rect> outlines;
};

class ChartDrag : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEditorModule(GetModuleHandleA(nullptr)); }

    void SetUp() override
    {
        window = CreateWindowExA(0, "R8EditSFC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        wnd = reinterpret_cast<CR8EditSFCWnd*>(GetWindowLongPtrA(window, 0));
        ASSERT_NE(wnd, nullptr);
        KillTimer(window, 1000);
        wnd->SetDropHandler(&drops);
        // Step 1, transition 2, step 3 in column 0, and a far element so the
        // view has room to scroll.
        Exec({"GotoXY", "0", "0"});
        Exec({"InsertStep"});
        Exec({"InsertTrans"});
        Exec({"InsertStep"});
        Exec({"GotoXY", "8", "40"});
        Exec({"InsertStep"});
    }
    void TearDown() override
    {
        if (window != nullptr)
            DestroyWindow(window);
    }

    DWORD_PTR Exec(std::initializer_list<const char*> args)
    {
        std::vector<const char*> argv(args);
        return wnd->ExecuteCommand(static_cast<int>(argv.size()), argv.data());
    }
    void Mouse(UINT msg, WPARAM keys, POINT p)
    {
        SendMessageA(window, msg, keys, MAKELPARAM(p.x, p.y));
    }
    void Tick(int n)
    {
        for (int i = 0; i < n; ++i)
            SendMessageA(window, WM_TIMER, 1000, 0);
    }
    void PointerAt(POINT client)
    {
        ClientToScreen(window, &client);
        SetCursorPos(client.x, client.y);
    }
    // Delivers the moves the timer posted.
    void Deliver()
    {
        MSG msg;
        while (PeekMessageA(&msg, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
            DispatchMessageA(&msg);
    }

    HWND window = nullptr;
    CR8EditSFCWnd* wnd = nullptr;
    RecordingDrops drops;
};

} // namespace

TEST_F(ChartDrag, APressHeldStillDragsTheSelectionsTextAndOutline)
{
    Exec({"GotoXY", "0", "0"}); // scrolls back to the top left
    wnd->GetView().SetSelection(R8Point{0, 0}, R8Point{0, 2});
    const POINT inside = {8 + 90, 8 + 50 + 25}; // cell (0, 1)
    PointerAt(inside);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    EXPECT_EQ(wnd->GetDragCountdown(), 4);
    Tick(4);
    Deliver();
    ASSERT_EQ(drops.texts.size(), 1u);
    EXPECT_NE(drops.texts[0].find("GS1"), std::string::npos) << drops.texts[0];
    EXPECT_NE(drops.texts[0].find("GS3"), std::string::npos) << drops.texts[0];
    // The selection's cells relative to the pointer's cell.
    const R8Rect o = drops.outlines[0];
    EXPECT_EQ(o.left, 0);
    EXPECT_EQ(o.top, -1);
    EXPECT_EQ(o.right, 0);
    EXPECT_EQ(o.bottom, 1);
    Mouse(WM_LBUTTONUP, 0, inside);

    // With drag and drop switched off the same press extends the selection.
    Exec({"EnableDragnDrop", "0"});
    wnd->GetView().SetSelection(R8Point{0, 0}, R8Point{0, 2});
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, inside);
    Tick(4);
    Deliver();
    Mouse(WM_LBUTTONUP, 0, inside);
    EXPECT_EQ(drops.texts.size(), 1u);
    EXPECT_EQ(Exec({"GetSelSize"}), static_cast<DWORD_PTR>((2 << 16) | 1));
}

TEST_F(ChartDrag, HoverScrollingNearTheEdges)
{
    Exec({"GotoXY", "0", "0"});
    wnd->GetView().SetHoverScrolling(true);
    RECT client;
    GetClientRect(window, &client);
    const LONG midX = client.right / 2;
    const LONG midY = client.bottom / 2;
    struct Case
    {
        POINT at;
        int bar;
        int expected;
    };
    const Case cases[] = {
        {{midX, midY}, SB_VERT, 0},               // the middle: nothing
        {{midX, client.bottom - 3}, SB_VERT, 1},  // near the bottom: down
        {{midX, client.bottom + 30}, SB_VERT, 1}, // outside the window: nothing
        {{client.right - 3, midY}, SB_HORZ, 1},   // near the right: right
        {{midX, 5}, SB_VERT, 0},                  // within the top ruler's margin: up
        {{3, midY}, SB_HORZ, 0},                  // near the left: left
    };
    for (const Case& c : cases)
    {
        PointerAt(c.at);
        Tick(1);
        EXPECT_EQ(GetScrollPos(window, c.bar), c.expected) << c.at.x << "," << c.at.y;
    }
    // Hover-scrolling never moves the caret.
    EXPECT_EQ(Exec({"GetCaret"}), 0u);
    wnd->GetView().SetHoverScrolling(false);
    PointerAt(POINT{midX, client.bottom - 3});
    Tick(1);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 0);
}
