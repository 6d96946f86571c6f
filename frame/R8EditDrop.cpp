/*
 * Adapts drag and drop for an editor window. Register ties the window to the drag manager and
 * initialises OLE for the thread once per object, and Revoke undoes both; the destructor calls
 * Revoke again. HandleEvent resets the result and the text, routes an event code to one of four
 * overridable handlers, which answer no effect by default, and sets the focus when a handler asks
 * for it. Outgoing data is cached in the manager's data source, under formats from m_formats,
 * before StartDrag.
 */
#include "frame/R8EditDrop.h"

CR8EditDrop::~CR8EditDrop()
{
    Revoke();
}

DWORD CR8EditDrop::DragLeave(str_DragEvent*, str_DropResult*)
{
    return 0;
}

DWORD CR8EditDrop::Drop(str_DragEvent*, str_DropResult*, std::string&)
{
    return 0;
}

DWORD CR8EditDrop::DragOver(str_DragEvent*, str_DropResult*)
{
    return 0;
}

DWORD CR8EditDrop::DragEnter(str_DragEvent*, str_DropResult*)
{
    return 0;
}

BOOL CR8EditDrop::Register(HWND window)
{
    if (window == nullptr || !IsWindow(window))
        return FALSE;
    // Only a successful initialisation is recorded, so Revoke uninitialises exactly as often as
    // this succeeded.
    if (!m_oleInitialised)
    {
        // S_FALSE: the thread had OLE already; the count is balanced either way.
        const HRESULT hr = OleInitialize(nullptr);
        m_oleInitialised = SUCCEEDED(hr);
    }
    m_window = window;
    m_manager.DataSource().Empty();
    return m_manager.Register(window) ? TRUE : FALSE;
}

void CR8EditDrop::Revoke()
{
    m_manager.Revoke();
    m_manager.DataSource().Empty();
    m_window = nullptr;
    if (m_oleInitialised)
    {
        OleUninitialize();
        m_oleInitialised = false;
    }
}

void CR8EditDrop::CacheBlock(int logical, const void* block16)
{
    // The logical id is mapped to its registered format, and the global copy is cached in the data
    // source for the next StartDrag.
    m_manager.DataSource().CacheGlobal(m_formats.GetFormat(logical), CopyRectToGlobal(block16));
}

void CR8EditDrop::CacheText(int logical, const char* text)
{
    m_manager.DataSource().CacheGlobal(m_formats.GetFormat(logical), CopyTextToGlobal(text));
}

DWORD CR8EditDrop::StartDrag(DWORD effects, const RECT* start)
{
    return m_manager.DoDragDrop(effects, start);
}

std::string CR8EditDrop::ReadText(UINT format, IDataObject* data) const
{
    return CQ2RTLOle::ReadText(format, data);
}

DWORD CR8EditDrop::HandleEvent(int code, str_DragEvent* event, std::string& text, str_DropResult* result)
{
    // A null result is replaced by a local record, so handlers always receive one and the focus
    // check below can read it.
    str_DropResult local = {};
    if (result == nullptr)
        result = &local;
    *result = str_DropResult{};
    text.clear();
    DWORD answer = 0;
    switch (code)
    {
    case kDragEnter:
        answer = DragEnter(event, result);
        break;
    case kDragOver:
        answer = DragOver(event, result);
        break;
    case kDragDrop:
        answer = Drop(event, result, text);
        // A drop clears the self-drag flag, so IsSelfDrag answers 0 for the next drag.
        m_selfDrag = 0;
        break;
    case kDragLeave:
        answer = DragLeave(event, result);
        break;
    default:
        // An unknown code also clears the self-drag flag and returns before the focus step.
        m_selfDrag = 0;
        return 0;
    }
    if (result->setFocus != 0 && m_window != nullptr)
        SetFocus(m_window);
    return answer;
}
