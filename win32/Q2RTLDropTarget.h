// The OLE drop target of an editor window: turns the system's drag events
// into WM_RTLDRAGDROP sent to the registered window, and keeps its answer.
#pragma once

#include "win32/Win32.h"

#include <oleidl.h>

class CQ2RTLDropTarget : public IDropTarget
{
public:
    CQ2RTLDropTarget() = default;
    CQ2RTLDropTarget(const CQ2RTLDropTarget&) = delete;
    CQ2RTLDropTarget& operator=(const CQ2RTLDropTarget&) = delete;

    void SetWindow(HWND window) { m_window = window; }
    HWND GetWindow() const { return m_window; }
    DWORD LastAnswer() const { return m_lastAnswer; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDropTarget
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;

private:
    virtual ~CQ2RTLDropTarget();
    DWORD Forward(int code, IDataObject* data, DWORD keys, DWORD effect, POINTL pt);

    LONG m_refs = 1;
    HWND m_window = nullptr;
    DWORD m_lastAnswer = 0;
    IDataObject* m_current = nullptr; // held between enter and leave or drop
};
