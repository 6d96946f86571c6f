/*
 * Ties one window to the system's OLE drag and drop. The constructor makes the drop target, drag
 * source and data source; Register hands the target to the system for a window, and Revoke takes
 * it back. DoDragDrop runs an outgoing drag over the data source. Before the system loop starts,
 * WaitForDragStart pumps the messages itself until the pointer leaves the start rectangle or the
 * drag delay passes. A button release, Escape or a non-modifier key ends that wait with no drag.
 */
#include "win32/Q2RTLDragDropMgr.h"

CQ2RTLDragDropMgr::CQ2RTLDragDropMgr()
    : m_target(new CQ2RTLDropTarget), m_source(new CQ2RTLDragSource), m_data(new CQ2RTLDataSource)
{
}

CQ2RTLDragDropMgr::~CQ2RTLDragDropMgr()
{
    // Revoking first makes the system let go of the target before the manager releases its own
    // reference.
    Revoke();
    m_data->Empty();
    m_data->Release();
    m_source->Release();
    m_target->Release();
}

bool CQ2RTLDragDropMgr::Register(HWND window)
{
    // A second Register moves the target: the earlier window is revoked first, and a failure below
    // leaves no window registered.
    Revoke();
    if (window == nullptr || !IsWindow(window))
        return false;
    // The target needs its window to forward events; it is cleared again on failure, so it never
    // names an unregistered window.
    m_target->SetWindow(window);
    if (FAILED(RegisterDragDrop(window, m_target)))
    {
        m_target->SetWindow(nullptr);
        return false;
    }
    m_registered = window;
    return true;
}

void CQ2RTLDragDropMgr::Revoke()
{
    if (m_registered != nullptr)
    {
        RevokeDragDrop(m_registered);
        m_registered = nullptr;
    }
    // Cleared even when nothing was registered, so the target forwards to no window afterwards.
    m_target->SetWindow(nullptr);
}

bool CQ2RTLDragDropMgr::WaitForDragStart(const RECT* start)
{
    // With no start rectangle, or no window to map it from, the drag starts at once.
    if (start == nullptr || m_registered == nullptr)
        return true;
    RECT screen = *start;
    // Both corners go from client to screen coordinates because msg.pt is in screen coordinates.
    MapWindowPoints(m_registered, nullptr, reinterpret_cast<POINT*>(&screen), 2);
    const DWORD delay = static_cast<DWORD>(GetProfileIntA("windows", "DragDelay", DD_DEFDRAGDELAY));
    const DWORD begin = GetTickCount();
    for (;;)
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            switch (msg.message)
            {
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_CANCELMODE:
                // The window still has to see the release (it ends its
                // capture and countdown there), so the message goes on.
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                return false;
            case WM_KEYDOWN:
                // Escape cancels the drag that was about to start. Any other
                // key is the user's typing: it is kept, and it ends the wait
                // unless it only chooses between moving and copying.
                if (msg.wParam == VK_ESCAPE)
                    return false;
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                if (msg.wParam != VK_CONTROL && msg.wParam != VK_SHIFT && msg.wParam != VK_MENU)
                    return false;
                break;
            // Moves inside the rectangle are swallowed undispatched; the first move outside it
            // starts the drag and is not dispatched either.
            case WM_MOUSEMOVE:
            {
                POINT pt = msg.pt;
                if (!PtInRect(&screen, pt))
                    return true;
                break;
            }
            default:
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        // Unsigned subtraction survives the tick count wrapping: begin 0xFFFFFFF0 and now 0x10
        // give 0x20 elapsed.
        if (GetTickCount() - begin >= delay)
            return true;
        // Waits up to 10 ms or until input arrives, so the loop does not spin.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

DWORD CQ2RTLDragDropMgr::DoDragDrop(DWORD effects, const RECT* start)
{
    DWORD effect = DROPEFFECT_NONE;
    if (!m_data->IsEmpty() && WaitForDragStart(start))
    {
        // Cancels and errors report no effect; only a completed drop keeps the effect the target
        // chose.
        if (::DoDragDrop(m_data, m_source, effects, &effect) != DRAGDROP_S_DROP)
            effect = DROPEFFECT_NONE;
    }
    m_data->Empty();
    return effect;
}
