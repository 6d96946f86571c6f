// The chart's drop handler and drop feedback, with the chart window made in
// this process (the window layer linked in) so the handler's own state, the
// feedback rectangle and the hover-scrolling flag can be read.
#include "sfcview/ModuleEntry.h"
#include "frame/R8EditSFCApp.h"
#include "sfcview/R8EditSFCWnd.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace
{

// Lets a test put the handler in the middle of its own drag.
class SelfDragging : public CR8EditSFCDrop
{
public:
    void BeginSelfDrag() { m_selfDrag = 1; }
};

class DropHandler : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { StartEditorModule(GetModuleHandleA(nullptr)); }

    void SetUp() override
    {
        OleInitialize(nullptr);
        window = CreateWindowExA(0, "R8EditSFC", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        wnd = reinterpret_cast<CR8EditSFCWnd*>(GetWindowLongPtrA(window, 0));
        ASSERT_NE(wnd, nullptr);
        KillTimer(window, 1000);
    }
    void TearDown() override
    {
        if (window != nullptr)
            DestroyWindow(window);
        OleUninitialize();
    }

    IDataObject* Fragment(const char* text, const int (&outline)[4])
    {
        data = new CQ2RTLDataSource;
        CQ2RTLOle formats;
        data->CacheGlobal(formats.GetFormat(5), CopyTextToGlobal(text));
        data->CacheGlobal(formats.GetFormat(8), CopyRectToGlobal(outline));
        return data;
    }

    HWND window = nullptr;
    CR8EditSFCWnd* wnd = nullptr;
    CQ2RTLDataSource* data = nullptr;
};

TEST_F(DropHandler, FeedbackOfTheFragmentsSizeFollowsThePointerAndLeavingHidesIt)
{
    const int outline[4] = {0, -1, 1, 1};
    IDataObject* fragment = Fragment("#info=SFCCHART\n@S1:0,0=1;\n#endinfo\n", outline);
    auto* target = static_cast<IDropTarget*>(GetPropA(window, "OleDropTargetInterface"));
    ASSERT_NE(target, nullptr);
    const RECT cell = wnd->GetView().CellRect(1, 3);
    POINT p = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(window, &p);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(fragment, 0, POINTL{p.x, p.y}, &effect);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    target->DragOver(0, POINTL{p.x, p.y}, &effect);
    CR8EditSFCDCo& view = wnd->GetView();
    EXPECT_TRUE(view.IsDropFeedbackShown());
    EXPECT_TRUE(view.IsHoverScrolling());
    const R8Rect f = view.GetDropFeedback();
    EXPECT_EQ(f.left, 1);
    EXPECT_EQ(f.top, 2);
    EXPECT_EQ(f.right, 2);
    EXPECT_EQ(f.bottom, 4);
    target->DragLeave();
    EXPECT_FALSE(view.IsDropFeedbackShown());
    EXPECT_FALSE(view.IsHoverScrolling());
    data->Release();
}

TEST_F(DropHandler, SelfDragFlagAndDataSourceAfterEveryEvent)
{
    SelfDragging handler;
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(handler.Register(plain));
    std::string text;
    str_DropResult result = {};
    for (int code : {0, 5, -1})
    {
        handler.BeginSelfDrag();
        EXPECT_EQ(handler.HandleEvent(code, nullptr, text, &result), 0u) << code;
        EXPECT_EQ(handler.IsSelfDrag(), 0u) << code;
    }
    // A drop ends the self-drag too; leave does not.
    handler.BeginSelfDrag();
    handler.HandleEvent(4, nullptr, text, &result);
    EXPECT_EQ(handler.IsSelfDrag(), 1u);
    handler.HandleEvent(3, nullptr, text, &result);
    EXPECT_EQ(handler.IsSelfDrag(), 0u);

    // A drag that ends at once (no button down, pointer outside every target)
    // leaves nothing offered and no self-drag behind.
    SetCursorPos(1010, 750);
    EXPECT_FALSE(handler.StartFragmentDrag("#info=SFCCHART\n@S1:0,0=1;\n#endinfo\n", R8Rect{0, 0, 0, 0}));
    EXPECT_EQ(handler.IsSelfDrag(), 0u);
    EXPECT_FALSE(handler.HasOutgoingData());
    handler.Revoke();
    DestroyWindow(plain);
}

} // namespace
