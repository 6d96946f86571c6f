// The library's exported entry points and the chart window's procedure. Each
// is a place where nothing may escape to the host: every exception answers 0.
#include "sfcview/ModuleEntry.h"

#include "frame/R8EditSFCApp.h"
#include "win32/Q2GDIWrapApi.h"
#include "sfcview/R8EditSFCWnd.h"

#include <windowsx.h>

#include <memory>

namespace
{

// Writes the object pointer into the window's extra bytes at offset 0, where the procedure finds
// it again for each message; null empties the slot so later messages find no object.
void SetObject(HWND hWnd, void* object)
{
    SetWindowLongPtrA(hWnd, 0, static_cast<LONG_PTR>(reinterpret_cast<LONG_PTR>(object)));
}

// Messages of the chart window's range that are answered with 0 and nothing else.
bool IsIgnoredChartMessage(UINT msg)
{
    // The subtraction is unsigned, so a message below WM_USER wraps to a huge n, falls to default
    // and matches neither range, and is never ignored here. WM_USER + 44, for instance, gives n =
    // 44 and is ignored.
    const UINT n = msg - WM_USER;
    switch (n)
    {
    case 26: case 27: case 30: case 32: case 51: case 52: case 78:
    case 113: case 114: case 115: case 124:
        return true;
    default:
        return (n >= 42 && n <= 49) || (n >= 56 && n <= 64);
    }
}

POINT PointOf(LPARAM lParam)
{
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// The flag records that this window took the capture for a press, so only the matching release is
// acted on.
void TakeCapture(HWND hWnd, bool& flag)
{
    SetCapture(hWnd);
    flag = true;
}

bool ReleaseIfCaptured(bool& flag)
{
    if (!flag)
        return false;
    // The flag is cleared before ReleaseCapture, so the WM_CAPTURECHANGED that this release sends
    // finds no press open and reports no lost capture.
    flag = false;
    ReleaseCapture();
    return true;
}

LRESULT OwnMessage(CR8EditSFCWnd* wnd, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MouseCaptureFlags& capture = ModuleCapture();
    switch (msg)
    {
    case WM_CREATE:
    {
        // The object goes into the slot before OnCreate, so messages sent during creation reach
        // it. Once released, the slot owns it and WM_DESTROY deletes it.
        auto created = std::make_unique<CR8EditSFCWnd>();
        SetObject(hWnd, created.get());
        created.release()->OnCreate(hWnd, reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    }
    case WM_DESTROY:
        // The slot is emptied before the delete, so a message that arrives afterwards sees a null
        // object and goes to DefWindowProcA.
        SetObject(hWnd, nullptr);
        delete wnd;
        return 0;
    default:
        break;
    }
    if (wnd == nullptr)
        return DefWindowProcA(hWnd, msg, wParam, lParam);

    switch (msg)
    {
    case WM_SIZE:
        wnd->OnSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return 0; // the window paints its whole client area
    case WM_SYSCOLORCHANGE:
        wnd->OnSysColorChange();
        return 0;
    // Any click that activates the window also gives it the keyboard focus; the default procedure
    // still decides the activation itself.
    case WM_MOUSEACTIVATE:
        SetFocus(hWnd);
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    case WM_CONTEXTMENU:
        wnd->NotifyHost(2);
        return 0;
    case WM_KEYDOWN:
        if (!wnd->IsEnable())
            return 0;
        // 0 tells the caller that the key was used: a nonzero result from OnKeyDown becomes 0 and
        // a zero result becomes 1. A disabled window swallows keys with 0.
        return wnd->OnKeyDown(wParam, lParam) != 0 ? 0 : 1;
    case WM_CHAR:
        if (wnd->IsEnable())
            wnd->OnChar(wParam, lParam);
        return 0;
    case WM_HSCROLL:
        wnd->OnScroll(SB_HORZ, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_VSCROLL:
        wnd->OnScroll(SB_VERT, LOWORD(wParam), static_cast<short>(HIWORD(wParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (wnd->IsPanning())
            wnd->PanTo(PointOf(lParam));
        else
            wnd->OnMouseMove(wParam, PointOf(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        if (wnd->IsEnable() && !capture.left)
        {
            TakeCapture(hWnd, capture.left);
            wnd->OnLButtonDown(wParam, PointOf(lParam));
        }
        return 0;
    case WM_LBUTTONUP:
        if (ReleaseIfCaptured(capture.left))
            wnd->OnLButtonUp(wParam, PointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        if (wnd->IsEnable() && !capture.right)
        {
            TakeCapture(hWnd, capture.right);
            wnd->OnRButtonDown(wParam, PointOf(lParam));
        }
        return 0;
    case WM_RBUTTONUP:
        if (ReleaseIfCaptured(capture.right))
        {
            wnd->OnRButtonUp(wParam, PointOf(lParam));
            wnd->HideTooltip();
            wnd->NotifyHost(2);
        }
        return 0;
    case WM_MBUTTONDOWN:
        // The middle button shares the left button's capture flag, so a left press and a middle
        // press never run at the same time.
        if (wnd->IsEnable() && !capture.left)
        {
            TakeCapture(hWnd, capture.left);
            wnd->BeginPan(PointOf(lParam));
            wnd->OnMButtonDown(PointOf(lParam));
        }
        return 0;
    case WM_MBUTTONUP:
        // Panning ends on every middle release, even one whose press was refused.
        wnd->EndPan();
        if (ReleaseIfCaptured(capture.left))
            wnd->OnMButtonUp();
        return 0;
    case WM_LBUTTONDBLCLK:
        if (wnd->IsEnable())
            wnd->OnLButtonDblClk(wParam, PointOf(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        wnd->OnMouseWheel(wParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the pointer (a dialog, a drag loop): the press
        // that captured it will not see its release here.
        if (reinterpret_cast<HWND>(lParam) != hWnd && (capture.left || capture.right))
        {
            capture.left = false;
            capture.right = false;
            wnd->EndPan();
            wnd->OnCaptureLost();
        }
        return 0;
    case WM_SETFONT:
        return 0;
    default:
        break;
    }
    // Chart messages go to the object first. Those it leaves unhandled answer 0 when they are on
    // the ignored list; the rest reach DefWindowProcA.
    if (msg >= WM_USER + 1 && msg <= WM_USER + 248)
    {
        LRESULT result = 0;
        if (wnd->HandleChartMessage(msg, wParam, lParam, result))
            return result;
        if (IsIgnoredChartMessage(msg))
            return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

} // namespace

// Each message passes the base handler, then the pre-handler, then OwnMessage, and the first one
// to claim it supplies the result. With no object yet, the message goes straight to OwnMessage.
LRESULT CALLBACK EditorWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    try
    {
        auto* wnd = WindowObject<CR8EditSFCWnd>(hWnd);
        if (wnd != nullptr)
        {
            LRESULT result = 0;
            if (wnd->HandleBaseMessage(hWnd, msg, wParam, lParam, result))
                return result;
            if (wnd->PreHandleMessage(msg, wParam, lParam, result))
                return result;
        }
        return OwnMessage(wnd, hWnd, msg, wParam, lParam);
    }
    catch (...)
    {
        return 0;
    }
}

void StartEditorModule(HINSTANCE instance)
{
    // The module's drawing-library object is fetched before the application registers the window
    // class that uses this procedure.
    ModuleGDI();
    ModuleApp().InitInstance(instance, EditorWindowProc);
}

extern "C" {

__declspec(dllexport) LPCSTR Q2GetClassName()
{
    return kEditorClassName;
}

__declspec(dllexport) DWORD_PTR Q2ExecuteCommand(HWND hWnd, int argc, const char** argv)
{
    try
    {
        // Only windows of this module's editor class carry an editor object
        // in their slot; any other handle answers 0 instead of being misread.
        if (hWnd == nullptr || !IsWindow(hWnd) || !ModuleApp().IsEditorWindow(hWnd))
            return 0;
        auto* wnd = WindowObject<CR8EditWnd>(hWnd);
        if (wnd == nullptr)
            return 0;
        // The arguments reach the editor object unchanged, and its result is returned as it is.
        return wnd->ExecuteCommand(argc, argv);
    }
    catch (...)
    {
        return 0;
    }
}

} // extern "C"
