/*
 * Holds the frame's menu bar, context menu and keyboard shortcuts as constant tables and turns
 * them into Win32 menus and an accelerator table. Each MenuItem row carries an identifier, a label
 * with its key after a tab, and optionally an editor command, its arguments, and the editor
 * queries that answer whether the item is enabled and checked. A row with identifier 0 is a
 * separator. FindMenuItem searches all groups by identifier, and MenuItemState evaluates a row
 * against the editor and the online flag, so the menus and the toolbars read state from one
 * source. Identifiers below kEditorCommand are frame actions with special cases; the rest are
 * offsets from it.
 */
#include "workbench/host/FrameMenus.h"

#include "workbench/host/ElementQueries.h"

#include <iterator>
#include <vector>

namespace sfchost
{

namespace
{

// Short alias so editor-command rows read as offsets. The same offsets appear in kShortcuts and in
// the toolbar tables, so renumbering a row means updating every table that names it.
constexpr int E = kEditorCommand;

// Every row here has a null command, so these are frame actions. Only Save and Save As ask the
// editor's CanSave whether they are enabled; the rest keep the default and stay enabled.
const MenuItem kFile[] = {
    {kFileNew, "&New Window\tCtrl+N", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFileOpen, "&Open...\tCtrl+O", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFileSave, "&Save\tCtrl+S", nullptr, nullptr, nullptr, "CanSave", nullptr, 0},
    {kFileSaveAs, "Save &As...", nullptr, nullptr, nullptr, "CanSave", nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kExportVisible, "Export &Visible Area as PNG...", nullptr, nullptr, nullptr, nullptr, nullptr,
     0},
    {kExportChart, "Export &Whole Chart as PNG...", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFileImport, "&Import PLCopen XML or IEC Text...", nullptr, nullptr, nullptr, nullptr, nullptr,
     0},
    {kFileExportPLCopen, "Export as &PLCopen XML...", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFileExportIEC, "Export as IEC &Text...", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFilePageSetup, "Page Set&up...", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFilePrint, "P&rint...\tCtrl+P", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFilePrintSummary, "Print Su&mmary...", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFilePrintPdf, "Print to P&DF...", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFilePrintPreview, "Print Pr&eview", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFileClose, "&Close\tCtrl+W", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kFileExit, "E&xit", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

// Each Edit item forwards to the editor command of the same role and is enabled by the matching
// Can... query. CreateContextMenu reuses this whole array as the top of the right-click menu.
const MenuItem kEdit[] = {
    {E + 1, "&Undo\tCtrl+Z", "Undo", nullptr, nullptr, "CanUndo", nullptr, 0},
    {E + 2, "&Redo\tCtrl+Y", "Redo", nullptr, nullptr, "CanRedo", nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 3, "Cu&t\tCtrl+X", "Cut", nullptr, nullptr, "CanCut", nullptr, 0},
    {E + 4, "&Copy\tCtrl+C", "Copy", nullptr, nullptr, "CanCopy", nullptr, 0},
    {E + 5, "&Paste\tCtrl+V", "Paste", nullptr, nullptr, "CanPaste", nullptr, 0},
    {E + 6, "&Delete\tDel", "Clear", nullptr, nullptr, "CanClear", nullptr, 0},
    {E + 7, "Select &All\tCtrl+A", "SelectAll", nullptr, nullptr, "CanSelectAll", nullptr, 0},
};

// Every insert item is gated on CanInsert. The letter after the tab is a key the editor handles
// itself, except N, which kShortcuts maps to E + 29.
const MenuItem kInsert[] = {
    {E + 20, "&Step\tS", "InsertStep", nullptr, nullptr, "CanInsert", nullptr, 0},
    {E + 21, "&Initial Step\tI", "InsertInitStep", nullptr, nullptr, "CanInsert", nullptr, 0},
    {E + 22, "&Transition\tT", "InsertTrans", nullptr, nullptr, "CanInsert", nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 23, "&Main Node\tX", "InsertMainDiv", nullptr, nullptr, "CanInsert", nullptr, 0},
    {E + 24, "&Divergence Branch\tD", "InsertDiv", nullptr, nullptr, "CanInsert", nullptr, 0},
    {E + 25, "&Convergence Branch\tC", "InsertCnv", nullptr, nullptr, "CanInsert", nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 26, "M&acro Step\tM", "InsertMacro", nullptr, nullptr, "CanInsert", nullptr, 0},
    {E + 27, "Macro &Body\tB", "InsertMacroBody", nullptr, nullptr, "CanInsert", nullptr, 0},
    {E + 28, "&Jump\tJ", "InsertJump", nullptr, nullptr, "CanInsert", nullptr, 0},
    {E + 29, "&Note\tN", "InsertComment", nullptr, nullptr, "CanInsert", nullptr, 0},
};

// The zoom rows pass two argument strings to SetZoom, and the toggles pass "toggle". The three
// display rows share GetDisplay as their check query and differ only in checkedValue 0, 1 and 2,
// so for any of those answers exactly one of them is checked. Grid and Page Boundaries are checked
// when their query answers 1.
const MenuItem kView[] = {
    {E + 40, "Zoom &In\tCtrl+Up or +", "SetZoom", "1", "0", nullptr, nullptr, 0},
    {E + 41, "Zoom &Out\tCtrl+Down or -", "SetZoom", "-1", "0", nullptr, nullptr, 0},
    {E + 42, "Zoom &100 %\tCtrl+0", "SetZoom", "0", "100", nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 43, "&Grid\tCtrl+G", "SetGrid", "toggle", nullptr, nullptr, "IsGridVisible", 1},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 44, "&Normal Display", "SetDisplay", "0", nullptr, nullptr, "GetDisplay", 0},
    {E + 45, "Not&es Only\t?", "SetDisplay", "1", nullptr, nullptr, "GetDisplay", 1},
    {E + 46, "&Action Code Only", "SetDisplay", "2", nullptr, nullptr, "GetDisplay", 2},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 47, "&Page Boundaries", "DisplayFolio", "toggle", nullptr, nullptr, "IsDisplayFolio", 1},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kTileFrames, "&Tile Windows Side by Side", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

// Mixes editor commands with frame actions. The kCode... rows and kLockToggle have no command, and
// MenuItemState gives them their state through special cases rather than through enabledWhen. Step
// Timer reuses CanInsert as its gate.
const MenuItem kChart[] = {
    {E + 60, "&Renumber\tCtrl+R", "Renumber", nullptr, nullptr, "CanRenumber", nullptr, 0},
    {E + 61, "&Swap Style\tSpace", "SwapStyle", nullptr, nullptr, "CanSwapStyle", nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 62, "&Bookmark\tCtrl+F2", "SetBookmark", "toggle", nullptr, nullptr, "IsBookmark", 1},
    {E + 63, "Ne&xt Bookmark\tShift+F2", "GoNextBookmark", nullptr, nullptr, nullptr, nullptr, 0},
    {E + 64, "&Previous Bookmark\tCtrl+Shift+F2", "GoPrevBookmark", nullptr, nullptr, nullptr,
     nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 67, "&Clear All Bookmarks\tCtrl+Shift+B", "DeleteAllBookmark", nullptr, nullptr, nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kCodeMain, "Edit &Action or Condition...\tEnter", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kCodeP1, "Edit P&1 Action...\tCtrl+1", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kCodeN, "Edit N Ac&tion...\tCtrl+2", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kCodeP0, "Edit P&0 Action...\tCtrl+3", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kCodeNote, "Edit N&ote...\tCtrl+4", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kLockToggle, "&Lock\tCtrl+L", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {E + 65, "Edit &Number...\tCtrl+Enter", "EnterSelRef", nullptr, nullptr, "CanEnterSelRef", nullptr, 0},
    {E + 66, "Step Ti&mer...", "SetTimer", nullptr, nullptr, "CanInsert", nullptr, 0},
};

// No row here has a query. Their state comes from the online flag in MenuItemState, except Toggle
// Breakpoint: its identifier lies after kRunOffline in the enum, so it takes the generic path and
// stays enabled.
const MenuItem kRun[] = {
    {kRunOnline, "Go &Online\tF5", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kRunStart, "&Start\tCtrl+F5", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kRunStop, "S&top\tShift+F5", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kRunStepOne, "Step One &Cycle\tF10", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kRunStepHundred, "Step &100 Cycles", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kRunReset, "&Reset", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kRunBreakpoint, "Toggle &Breakpoint\tF9", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
    {kRunOffline, "Go O&ffline", nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

// Menu bar order, left to right. The counts come from std::size, so adding a row to an item array
// needs no change here.
const MenuGroup kGroups[] = {
    {"&File", kFile, static_cast<int>(std::size(kFile))},
    {"&Edit", kEdit, static_cast<int>(std::size(kEdit))},
    {"&Insert", kInsert, static_cast<int>(std::size(kInsert))},
    {"&View", kView, static_cast<int>(std::size(kView))},
    {"&Chart", kChart, static_cast<int>(std::size(kChart))},
    {"&Run", kRun, static_cast<int>(std::size(kRun))},
};

// One accelerator entry: the FVIRTKEY, FCONTROL and FSHIFT flags, a virtual-key code, and the menu
// identifier the key sends.
struct Shortcut
{
    BYTE flags;
    WORD key;
    int id;
};

// Shortcuts the frame takes; every other key goes to the editor window. The
// keys shown after a tab in the items without a shortcut here (letters,
// Space, Del, Ctrl+F2 ...) are the editor's own and reach it directly.
const Shortcut kShortcuts[] = {
    {FCONTROL | FVIRTKEY, 'N', kFileNew},  {FCONTROL | FVIRTKEY, 'O', kFileOpen},
    {FCONTROL | FVIRTKEY, 'S', kFileSave}, {FCONTROL | FVIRTKEY, 'W', kFileClose},
    {FCONTROL | FVIRTKEY, 'P', kFilePrint},
    {FCONTROL | FVIRTKEY, 'Z', E + 1},     {FCONTROL | FVIRTKEY, 'Y', E + 2},
    {FCONTROL | FVIRTKEY, 'X', E + 3},     {FCONTROL | FVIRTKEY, 'C', E + 4},
    {FCONTROL | FVIRTKEY, 'V', E + 5},     {FCONTROL | FVIRTKEY, 'A', E + 7},
    {FCONTROL | FVIRTKEY, VK_UP, E + 40},  {FCONTROL | FVIRTKEY, VK_DOWN, E + 41},
    {FCONTROL | FVIRTKEY, '0', E + 42},    {FCONTROL | FVIRTKEY, 'G', E + 43},
    {FCONTROL | FVIRTKEY, 'R', E + 60},
    {FCONTROL | FVIRTKEY, '1', kCodeP1},   {FCONTROL | FVIRTKEY, '2', kCodeN},
    {FCONTROL | FVIRTKEY, '3', kCodeP0},   {FCONTROL | FVIRTKEY, '4', kCodeNote},
    {FCONTROL | FVIRTKEY, 'L', kLockToggle},
    {FCONTROL | FSHIFT | FVIRTKEY, 'B', E + 67},
    // The editor's letters insert every element but a note: N is the host's.
    {FVIRTKEY, 'N', E + 29},
    {FVIRTKEY, VK_F5, kRunOnline},         {FVIRTKEY, VK_F10, kRunStepOne},
    {FVIRTKEY, VK_F9, kRunBreakpoint},
    {FCONTROL | FVIRTKEY, VK_F5, kRunStart}, {FSHIFT | FVIRTKEY, VK_F5, kRunStop},
};

} // namespace

// Maps a Chart code item to the text block it opens by its offset from kCodeMain. The kBlocks
// order must match kCodeMain, kCodeP1, kCodeN, kCodeP0, kCodeNote in the enum.
int CodeBlockOf(int id)
{
    constexpr int kBlocks[] = {kBlockMain, kBlockP1, kBlockN, kBlockP0, kBlockNote};
    // For example, kCodeN is 172, so the index is 2 and the result is kBlockN. Any identifier
    // outside the range, 0 included, falls back to kBlockMain.
    return id >= kCodeMain && id <= kCodeNote ? kBlocks[id - kCodeMain] : kBlockMain;
}

// The special cases come first and return early, so for Run, lock and code items any enabledWhen
// or checkedWhen in the row is ignored. The state starts enabled and with no check mark (checked
// -1).
ItemState MenuItemState(const MenuItem& item, const CommandRunner& runner, HWND editor, bool online)
{
    ItemState state;
    if (item.id >= kRunOnline && item.id <= kRunOffline)
    {
        // Go Online is enabled only while offline, and the other Run items only while online.
        // Offline, kRunOnline gives true != false, so it is enabled; kRunStart gives false !=
        // false, so it is disabled.
        state.enabled = (item.id == kRunOnline) != online;
        return state;
    }
    if (item.id == kLockToggle)
    {
        state.enabled = IsElementAtCaret(runner, editor);
        // The && binds before ?:, so Lock is checked only when an element is at the caret. Without
        // one, IsLockedAtCaret is never asked.
        state.checked = state.enabled && IsLockedAtCaret(runner, editor) ? 1 : 0;
        return state;
    }
    if (item.id >= kCodeMain && item.id <= kCodeNote)
    {
        // A code item is enabled when the element at the caret has a target for that item's block.
        state.enabled = TargetAtCaret(runner, editor, CodeBlockOf(item.id)).IsValid();
        return state;
    }
    // On the generic path, a null query leaves the default: the item stays enabled, or has no
    // check mark. The enabled query counts any non-zero answer as yes.
    if (item.enabledWhen != nullptr)
        state.enabled = runner.Execute(editor, {item.enabledWhen}) != 0;
    // Only the low 16 bits of the answer are compared with checkedValue. An answer of 0x10002
    // checks the row whose checkedValue is 2.
    if (item.checkedWhen != nullptr)
        state.checked =
            static_cast<int>(runner.Execute(editor, {item.checkedWhen}) & 0xFFFF) == item.checkedValue ? 1 : 0;
    return state;
}

// Hands out the static table and its length, which is 6. The pointer stays valid for the life of
// the program.
const MenuGroup* FrameMenuGroups(int& count)
{
    count = static_cast<int>(std::size(kGroups));
    return kGroups;
}

const MenuItem* FindMenuItem(int id)
{
    // Identifier 0 marks separators, so it is refused rather than matching the first separator.
    if (id == 0)
        return nullptr;
    // Linear search across the groups in menu order. The first row with the identifier wins, so a
    // duplicate identifier further on is never found.
    for (const MenuGroup& group : kGroups)
        for (int i = 0; i < group.count; ++i)
            if (group.items[i].id == id)
                return &group.items[i];
    return nullptr;
}

// Builds one popup per group and attaches it to the bar. A chosen item sends its identifier, the
// same value the accelerator in kShortcuts sends for it.
HMENU CreateFrameMenu()
{
    HMENU bar = CreateMenu();
    for (const MenuGroup& group : kGroups)
    {
        HMENU popup = CreatePopupMenu();
        for (int i = 0; i < group.count; ++i)
        {
            const MenuItem& item = group.items[i];
            // Rows with identifier 0 become separators, so their null label is never passed to
            // AppendMenuA.
            if (item.id == 0)
                AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
            else
                AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(item.id), item.label);
        }
        // With MF_POPUP the identifier argument carries the popup handle, and the popup becomes a
        // submenu of the bar.
        AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), group.title);
    }
    return bar;
}

namespace
{

// The Chart items a right click offers for the element under the caret.
constexpr int kContextChartItems[] = {kCodeMain, kCodeP1, kCodeN, kCodeP0, kCodeNote, 0, kLockToggle, E + 62, E + 67};

} // namespace

// Assembles the right-click menu from rows already defined, so labels and identifiers match the
// menu bar. The order is all Edit rows, then the chosen Chart rows, then an Insert submenu.
HMENU CreateContextMenu()
{
    HMENU popup = CreatePopupMenu();
    auto append = [](HMENU menu, const MenuItem* item)
    {
        // A null item is appended as a separator, just like a separator row. FindMenuItem returns
        // null for the 0 in kContextChartItems.
        if (item == nullptr || item->id == 0)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING, static_cast<UINT_PTR>(item->id), item->label);
    };
    for (const MenuItem& item : kEdit)
        append(popup, &item);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    // The 0 in kContextChartItems becomes a separator between the code items and the lock and
    // bookmark items.
    for (int id : kContextChartItems)
        append(popup, FindMenuItem(id));
    HMENU insert = CreatePopupMenu();
    for (const MenuItem& item : kInsert)
        append(insert, &item);
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    // Insert goes last, after a separator, as a submenu rather than flattened into the popup.
    AppendMenuA(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(insert), "&Insert");
    return popup;
}

// Builds one ACCEL per kShortcuts row, keeping their order.
HACCEL CreateFrameAccelerators()
{
    std::vector<ACCEL> table;
    for (const Shortcut& s : kShortcuts)
        table.push_back(ACCEL{s.flags, s.key, static_cast<WORD>(s.id)});
    return CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
}

} // namespace sfchost
