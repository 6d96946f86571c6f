// The editor-side drop handler every editor window of the family embeds: it
// registers the window's drop target, offers outgoing drags and hands each
// incoming drag event to four operations a concrete editor overrides.
#pragma once

#include "win32/Q2RTLDragDropMgr.h"
#include "win32/Q2RTLOle.h"
#include "win32/R8EditDragRecords.h"

#include <string>

class CR8EditDrop
{
public:
    CR8EditDrop() = default;
    virtual ~CR8EditDrop();
    CR8EditDrop(const CR8EditDrop&) = delete;
    CR8EditDrop& operator=(const CR8EditDrop&) = delete;

    // Each answers the drop effect (0 none, 1 copy, 2 move).
    virtual DWORD DragLeave(str_DragEvent* event, str_DropResult* result);
    virtual DWORD Drop(str_DragEvent* event, str_DropResult* result, std::string& text);
    virtual DWORD DragOver(str_DragEvent* event, str_DropResult* result);
    virtual DWORD DragEnter(str_DragEvent* event, str_DropResult* result);

    // Registers the window's drop target, initialising OLE for the thread
    // when needed, and empties the data source; FALSE without a live window.
    BOOL Register(HWND window);
    void Revoke();

    void CacheBlock(int logical, const void* block16);
    void CacheText(int logical, const char* text);
    DWORD StartDrag(DWORD effects, const RECT* start);
    std::string ReadText(UINT format, IDataObject* data) const;
    DWORD HandleEvent(int code, str_DragEvent* event, std::string& text, str_DropResult* result);

    HWND GetWindow() const { return m_window; }
    const CQ2RTLOle& Formats() const { return m_formats; }
    DWORD IsSelfDrag() const { return m_selfDrag; }
    bool HasOutgoingData() { return !m_manager.DataSource().IsEmpty(); }

protected:
    HWND m_window = nullptr;
    CQ2RTLDragDropMgr m_manager;
    DWORD m_selfDrag = 0;
    CQ2RTLOle m_formats;

private:
    bool m_oleInitialised = false;
};
