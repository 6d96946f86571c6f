// The frame's toolbar (undo and redo, cut, copy and paste, zoom, the
// notes-only display, and the Run menu's online, start, stop and step) and
// its element palette (every element the letters insert, and a note). Each
// button sends the menu item of the same identifier; its tooltip is the
// item's name with its key; its icon is drawn here; buttons are greyed and
// checked as the menus are.
#pragma once

#include "workbench/host/CommandRunner.h"

#include <windows.h>

#include <string>
#include <vector>

namespace sfchost
{

enum class ToolIcon
{
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    ZoomIn,
    ZoomOut,
    NotesOnly,
    Online,
    Start,
    Stop,
    StepCycle,
    Step,
    InitialStep,
    Transition,
    Jump,
    MacroStep,
    MacroBody,
    MainNode,
    Divergence,
    Convergence,
    Note,
};

struct ToolButton
{
    int id; // the menu item it stands for; 0 for a gap
    ToolIcon icon;
};

const std::vector<ToolButton>& CommandButtons();
const std::vector<ToolButton>& PaletteButtons();

// "Step (S)", "Undo (Ctrl+Z)": the menu item's name and its key.
std::string ToolTipFor(int id);

// Draws an icon into the square at (x, y) of size pixels.
void DrawToolIcon(HDC dc, int x, int y, int size, ToolIcon icon);

// The toolbar along the top of the frame and the palette down its left
// side; their WM_COMMAND messages go to the frame with their own handle.
HWND CreateCommandBar(HWND frame);
HWND CreatePalette(HWND frame);

// Greys and checks the buttons of a bar by the items' states now.
void UpdateBar(HWND bar, const CommandRunner& runner, HWND editor, bool online);

} // namespace sfchost
