// The host's toolbar and element palette: every button stands for a menu
// item and names its key, every icon is drawn and told apart, and the
// buttons are greyed and checked by the editor's own answers, as the menus.
#include "workbench/host/ChartHost.h"
#include "workbench/host/CommandRunner.h"
#include "workbench/host/EditorLibrary.h"
#include "workbench/host/FrameMenus.h"
#include "workbench/host/FrameToolbar.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace sfchost;

// Short alias, so that editor command ids read as E plus an offset.
constexpr int E = kEditorCommand;

// Collects the buttons of both bars, leaving out the entries whose id is 0.
std::vector<ToolButton> AllButtons()
{
    std::vector<ToolButton> all;
    for (const auto* bar : {&CommandButtons(), &PaletteButtons()})
        for (const ToolButton& b : *bar)
            if (b.id != 0)
                all.push_back(b);
    return all;
}

TEST(FrameToolbar, EveryButtonStandsForAMenuItemAndItsTooltipNamesTheKey)
{
    for (const ToolButton& b : AllButtons())
    {
        const MenuItem* item = FindMenuItem(b.id);
        ASSERT_NE(item, nullptr) << b.id;
        const std::string label = item->label;
        const std::size_t tab = label.find('\t');
        ASSERT_NE(tab, std::string::npos) << label << ": a button names its key";
        const std::string tip = ToolTipFor(b.id);
        // Compares the tail of the tip with "(key)", where key is the label text after the tab.
        // For "Undo (Ctrl+Z)" the key "Ctrl+Z" has 6 characters, so the last 8 characters are
        // compared.
        EXPECT_EQ(tip.substr(tip.size() - (label.size() - tab - 1) - 2),
                  "(" + label.substr(tab + 1) + ")")
            << tip;
        // Menu mnemonics marked with '&' must not show in a tooltip.
        EXPECT_EQ(tip.find('&'), std::string::npos) << tip;
    }
    struct Case
    {
        int id;
        const char* tip;
    };
    const Case cases[] = {
        {E + 20, "Step (S)"},
        {E + 1, "Undo (Ctrl+Z)"},
        {E + 29, "Note (N)"},
        {kRunOnline, "Go Online (F5)"},
        {E + 45, "Notes Only (?)"},
        {kRunStepOne, "Step One Cycle (F10)"},
        {kCodeN, "Edit N Action (Ctrl+2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolTipFor(c.id), c.tip);
    // An id with no button gives an empty tip.
    EXPECT_EQ(ToolTipFor(12345), "");
}

TEST(FrameToolbar, EveryIconIsDrawnAndDiffersFromEveryOther)
{
    constexpr int kSize = 16;
    std::vector<std::vector<COLORREF>> pictures;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
    HGDIOBJ old = SelectObject(dc, bitmap);
    // Covers every enum value from 0 through ToolIcon::Note, and draws each one on a freshly
    // whitened 16 by 16 bitmap.
    for (int icon = 0; icon <= static_cast<int>(ToolIcon::Note); ++icon)
    {
        const RECT all = {0, 0, kSize, kSize};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DrawToolIcon(dc, 0, 0, kSize, static_cast<ToolIcon>(icon));
        std::vector<COLORREF> pixels;
        int ink = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
            {
                pixels.push_back(GetPixel(dc, x, y));
                ink += pixels.back() != RGB(255, 255, 255) ? 1 : 0;
            }
        // More than 12 non-white pixels count as drawn.
        EXPECT_GT(ink, 12) << "icon " << icon << " is drawn";
        // Each icon is compared with every icon drawn before it, so every pair is checked once.
        for (std::size_t other = 0; other < pictures.size(); ++other)
            EXPECT_NE(pictures[other], pixels)
                << "icons " << other << " and " << icon << " look the same";
        pictures.push_back(pixels);
    }
    // The old bitmap is selected back into the DC before the bitmap is deleted, as GDI needs.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

class ToolbarStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the common control bar classes before the toolbars are created.
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(library.IsLoaded()) << library.Error();
        // A plain STATIC window serves as the frame that hosts the editor and both bars.
        frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(frame, nullptr);
        host = std::make_unique<ChartHost>(library, frame, 600, 400);
        ASSERT_TRUE(host->IsValid());
        ASSERT_TRUE(runner.LoadTypes(host->Editor()));
        bar = CreateCommandBar(frame);
        palette = CreatePalette(frame);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(palette, nullptr);
    }
    void TearDown() override
    {
        // The host is released before the frame is destroyed; the bars are the frame's children
        // and go with it.
        host.reset();
        if (frame != nullptr)
            DestroyWindow(frame);
    }

    // online is passed on to both bars; the run buttons' states depend on it.
    void Update(bool online = false)
    {
        UpdateBar(bar, runner, host->Editor(), online);
        UpdateBar(palette, runner, host->Editor(), online);
    }
    bool Enabled(HWND toolbar, int id)
    {
        return SendMessageA(toolbar, TB_ISBUTTONENABLED, id, 0) != 0;
    }
    bool Checked(HWND toolbar, int id)
    {
        return SendMessageA(toolbar, TB_ISBUTTONCHECKED, id, 0) != 0;
    }
    DWORD_PTR Exec(const std::vector<std::string>& args)
    {
        return runner.Execute(host->Editor(), args);
    }

    EditorLibrary library;
    CommandRunner runner{library};
    HWND frame = nullptr;
    std::unique_ptr<ChartHost> host;
    HWND bar = nullptr;
    HWND palette = nullptr;
};

TEST_F(ToolbarStateTest, ButtonsAreGreyedAndCheckedByTheEditorsAnswers)
{
    // The button counts include the id-0 entries that AllButtons leaves out.
    EXPECT_EQ(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0),
              static_cast<LRESULT>(CommandButtons().size()));
    EXPECT_EQ(SendMessageA(palette, TB_BUTTONCOUNT, 0, 0),
              static_cast<LRESULT>(PaletteButtons().size()));
    Update();
    EXPECT_FALSE(Enabled(bar, E + 1)) << "nothing to undo";
    EXPECT_FALSE(Enabled(bar, E + 2));
    EXPECT_FALSE(Enabled(bar, E + 3)) << "nothing to cut";
    EXPECT_TRUE(Enabled(palette, E + 20));
    EXPECT_TRUE(Enabled(bar, kRunOnline));
    EXPECT_FALSE(Enabled(bar, kRunStart)) << "offline";
    EXPECT_FALSE(Checked(bar, E + 45));

    Exec({"InsertStep"});
    // Moves the caret to the new step, so that Cut has something to act on.
    Exec({"GotoXY", "0", "0"});
    Update();
    EXPECT_TRUE(Enabled(bar, E + 1)) << "the insertion can be undone";
    EXPECT_TRUE(Enabled(bar, E + 3)) << "the step can be cut";

    // Display mode 1 is the one that checks the E + 45 button, "Notes Only" in the tooltip cases.
    Exec({"SetDisplay", "1"});
    Update();
    EXPECT_TRUE(Checked(bar, E + 45));

    Exec({"SetReadOnly", "1"});
    Update();
    for (const ToolButton& b : PaletteButtons())
        EXPECT_FALSE(Enabled(palette, b.id)) << "a read-only chart takes no elements: " << b.id;

    // Updated as online while still read-only: Go Online greys and Start and Stop enable.
    Update(true);
    EXPECT_FALSE(Enabled(bar, kRunOnline));
    EXPECT_TRUE(Enabled(bar, kRunStart));
    EXPECT_TRUE(Enabled(bar, kRunStop));
}

} // namespace

namespace
{

// GetMenuItemID gives -1 for an item that opens a submenu, so such items never match a command id.
std::vector<UINT> MenuIds(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
        ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

bool Has(const std::vector<UINT>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), static_cast<UINT>(id)) != ids.end();
}

} // namespace

TEST(FrameMenus, LockBookmarksAndCodeAreInTheChartAndContextMenusWithTheirKeys)
{
    HMENU context = CreateContextMenu();
    const std::vector<UINT> contextIds = MenuIds(context);
    DestroyMenu(context);
    int count = 0;
    const MenuGroup* groups = FrameMenuGroups(count);
    const MenuGroup* chart = nullptr;
    // The chart group is found by its exact title, ampersand included.
    for (int g = 0; g < count; ++g)
        if (std::string(groups[g].title) == "&Chart")
            chart = &groups[g];
    ASSERT_NE(chart, nullptr);
    std::vector<UINT> chartIds;
    for (int i = 0; i < chart->count; ++i)
        chartIds.push_back(static_cast<UINT>(chart->items[i].id));

    HACCEL table = CreateFrameAccelerators();
    // Calling first with a null buffer returns the entry count, which sizes the copy.
    std::vector<ACCEL> keys(static_cast<std::size_t>(CopyAcceleratorTableA(table, nullptr, 0)));
    CopyAcceleratorTableA(table, keys.data(), static_cast<int>(keys.size()));
    DestroyAcceleratorTable(table);
    auto key = [&](int id) -> const ACCEL*
    {
        for (const ACCEL& a : keys)
            if (a.cmd == id)
                return &a;
        return nullptr;
    };
    struct Case
    {
        int id;
        BYTE flags; // 0: the editor's own key, not the frame's
        WORD vk;
    };
    const Case cases[] = {
        {kLockToggle, FCONTROL | FVIRTKEY, 'L'},
        {E + 67, FCONTROL | FSHIFT | FVIRTKEY, 'B'}, // Clear All Bookmarks
        {E + 62, 0, 0},                              // Bookmark: Ctrl+F2 in the editor
        {kCodeMain, 0, 0},                           // Enter in the editor
        {kCodeP1, FCONTROL | FVIRTKEY, '1'},
        {kCodeNote, FCONTROL | FVIRTKEY, '4'},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(Has(chartIds, c.id)) << c.id;
        EXPECT_TRUE(Has(contextIds, c.id)) << c.id;
        const ACCEL* a = key(c.id);
        if (c.flags == 0)
            EXPECT_EQ(a, nullptr) << c.id;
        else
        {
            ASSERT_NE(a, nullptr) << c.id;
            // FNOINVERT is masked out, so only the modifier and virtual-key bits are compared.
            EXPECT_EQ(a->fVirt & ~FNOINVERT, c.flags) << c.id;
            EXPECT_EQ(a->key, c.vk) << c.id;
        }
        // Even commands with no frame accelerator show their key after a tab in the label.
        EXPECT_NE(std::string(FindMenuItem(c.id)->label).find('\t'), std::string::npos)
            << "names its key";
    }
}
