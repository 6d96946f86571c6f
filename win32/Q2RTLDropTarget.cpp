#include "win32/Q2RTLDropTarget.h"

#include "win32/R8EditDragRecords.h"

CQ2RTLDropTarget::~CQ2RTLDropTarget()
{
    if (m_current != nullptr)
        m_current->Release();
}

HRESULT CQ2RTLDropTarget::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget))
    {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CQ2RTLDropTarget::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG CQ2RTLDropTarget::Release()
{
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

DWORD CQ2RTLDropTarget::Forward(int code, IDataObject* data, DWORD keys, DWORD effect, POINTL pt)
{
    POINT client = {pt.x, pt.y};
    ScreenToClient(m_window, &client);
    str_DragEvent event = {data, keys, effect, client.x, client.y};
    return static_cast<DWORD>(SendMessageA(m_window, WM_RTLDRAGDROP, static_cast<WPARAM>(code),
                                           reinterpret_cast<LPARAM>(&event)));
}

HRESULT CQ2RTLDropTarget::DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect)
{
    if (m_current != nullptr)
        m_current->Release();
    m_current = data;
    if (m_current != nullptr)
        m_current->AddRef();
    m_lastAnswer = 0;
    if (m_window != nullptr && IsWindow(m_window))
        m_lastAnswer = Forward(kDragEnter, data, keys, 0, pt);
    if (effect != nullptr)
        *effect = m_lastAnswer;
    return S_OK;
}

HRESULT CQ2RTLDropTarget::DragOver(DWORD keys, POINTL pt, DWORD* effect)
{
    // For a window other than the registered one the last answer repeats.
    if (m_window != nullptr && IsWindow(m_window))
        m_lastAnswer = Forward(kDragOver, m_current, keys, 0, pt);
    if (effect != nullptr)
        *effect = m_lastAnswer;
    return S_OK;
}

HRESULT CQ2RTLDropTarget::DragLeave()
{
    if (m_window != nullptr && IsWindow(m_window))
        m_lastAnswer = static_cast<DWORD>(SendMessageA(m_window, WM_RTLDRAGDROP, kDragLeave, 0));
    if (m_current != nullptr)
    {
        m_current->Release();
        m_current = nullptr;
    }
    return S_OK;
}

HRESULT CQ2RTLDropTarget::Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect)
{
    // A drop carries the proposed effect; the handler reads the keys itself.
    // The source learns the effect the last pass over the window offered;
    // the window's own answer to the drop is kept as the last answer.
    const DWORD proposed = effect != nullptr ? *effect : 0;
    const DWORD offered = m_lastAnswer & proposed;
    if (m_window != nullptr && IsWindow(m_window))
        m_lastAnswer = Forward(kDragDrop, data, 0, proposed, pt);
    if (effect != nullptr)
        *effect = offered;
    if (m_current != nullptr)
    {
        m_current->Release();
        m_current = nullptr;
    }
    // The drop is reported handled whatever the window made of it.
    return S_OK;
}
