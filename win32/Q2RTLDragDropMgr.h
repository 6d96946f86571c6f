// One editor window's drag-and-drop machinery: its drop target, the drag
// source and the data source of the next outgoing drag.
#pragma once

#include "win32/Q2RTLDataSource.h"
#include "win32/Q2RTLDragSource.h"
#include "win32/Q2RTLDropTarget.h"

#include "win32/Win32.h"

class CQ2RTLDragDropMgr
{
public:
    CQ2RTLDragDropMgr();
    ~CQ2RTLDragDropMgr();
    CQ2RTLDragDropMgr(const CQ2RTLDragDropMgr&) = delete;
    CQ2RTLDragDropMgr& operator=(const CQ2RTLDragDropMgr&) = delete;

    // Registers the drop target for the window (OLE must be initialised).
    bool Register(HWND window);
    void Revoke();

    CQ2RTLDataSource& DataSource() { return *m_data; }
    CQ2RTLDropTarget& DropTarget() { return *m_target; }

    // Runs the system's drag loop over the data source once the pointer has
    // left the start rectangle (client coordinates of the window) or rested
    // for the drag delay; empties the data source whatever the outcome and
    // answers the effect of the drop (0 when nothing was dropped).
    DWORD DoDragDrop(DWORD effects, const RECT* start);

private:
    bool WaitForDragStart(const RECT* start);

    CQ2RTLDropTarget* m_target;
    CQ2RTLDragSource* m_source;
    CQ2RTLDataSource* m_data;
    HWND m_registered = nullptr;
};
