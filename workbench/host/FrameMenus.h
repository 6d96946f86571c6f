// The frame's menus as data: each item names the editor command it sends,
// the command that tells whether it is available, and its shortcut.
#pragma once

#include "workbench/host/CommandRunner.h"

#include <windows.h>

namespace sfchost
{

enum FrameAction : int
{
    kNoAction = 0,
    kFileNew = 100,
    kFileOpen,
    kFileSave,
    kFileSaveAs,
    kExportVisible,
    kExportChart,
    kFileClose,
    kFileExit,
    kTileFrames,
    kFileImport,
    kFileExportPLCopen,
    kFileExportIEC,
    kFilePageSetup,
    kFilePrint,
    kFilePrintSummary,
    kFilePrintPdf,
    kFilePrintPreview,
    kRunOnline = 150, // the Run menu: the soft controller through Q2MW.dll
    kRunStart,
    kRunStop,
    kRunStepOne,
    kRunStepHundred,
    kRunReset,
    kRunOffline,
    kRunBreakpoint,
    kCodeMain = 170, // Chart: a code window on a text of the element under the caret
    kCodeP1,
    kCodeN,
    kCodeP0,
    kCodeNote,
    kLockToggle,
    kEditorCommand = 200, // items from here on send an editor command
};

struct MenuItem
{
    int id;              // 0 for a separator
    const char* label;   // with its shortcut after a tab
    const char* command; // editor command, or null for the frame's own actions
    const char* arg1;    // its arguments, or null
    const char* arg2;
    const char* enabledWhen; // command answering whether it can run, or null
    const char* checkedWhen; // command whose answer checks the item, or null
    int checkedValue;        // the answer that checks it
};

struct MenuGroup
{
    const char* title;
    const MenuItem* items;
    int count;
};

// The menu bar, in order.
const MenuGroup* FrameMenuGroups(int& count);

// Finds an item by identifier; null when there is none.
const MenuItem* FindMenuItem(int id);

// Whether an item can be used now and, for an item with a check mark,
// whether it is checked (-1: it has none), from the editor's own answers
// and the frame's online state; the menus and the toolbars show the same.
struct ItemState
{
    bool enabled = true;
    int checked = -1;
};
ItemState MenuItemState(const MenuItem& item, const CommandRunner& runner, HWND editor, bool online);

// The text a Chart code item opens (kCodeMain ... kCodeNote).
int CodeBlockOf(int id);

HMENU CreateFrameMenu();
HACCEL CreateFrameAccelerators();
// The editor's context menu (notification 2): the Edit items, the element's
// code and lock, the bookmarks, and Insert.
HMENU CreateContextMenu();

} // namespace sfchost
