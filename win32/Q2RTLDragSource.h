// The drag source of outgoing drags: the system's default cursors, a drop on
// the left button's release, a cancel on Escape.
#pragma once

#include "win32/Win32.h"

#include <oleidl.h>

class CQ2RTLDragSource : public IDropSource
{
public:
    CQ2RTLDragSource() = default;
    CQ2RTLDragSource(const CQ2RTLDragSource&) = delete;
    CQ2RTLDragSource& operator=(const CQ2RTLDragSource&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

private:
    virtual ~CQ2RTLDragSource() = default;
    LONG m_refs = 1;
};
