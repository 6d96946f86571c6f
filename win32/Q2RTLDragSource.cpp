/*
 * Drag source with a COM reference count: dragging continues while the left button is held, drops
 * on its release and uses the system's cursors.
 */
#include "win32/Q2RTLDragSource.h"

HRESULT CQ2RTLDragSource::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource))
    {
        *object = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CQ2RTLDragSource::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG CQ2RTLDragSource::Release()
{
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CQ2RTLDragSource::QueryContinueDrag(BOOL escape, DWORD keys)
{
    // Escape is checked first, so it cancels even when the button is already up.
    if (escape)
        return DRAGDROP_S_CANCEL;
    if (!(keys & MK_LBUTTON))
        return DRAGDROP_S_DROP;
    return S_OK;
}

HRESULT CQ2RTLDragSource::GiveFeedback(DWORD)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}
