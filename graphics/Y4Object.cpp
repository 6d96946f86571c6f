/*
 * Implements the graphic object base: window-class reference counting, window creation and
 * teardown, the set-up state that defers repaints, property and live-value handling, and the
 * shared helpers for scale values and text. Every setter ends in Changed, which invalidates the
 * window only when it exists and the object is not in set-up. WindowProc finds the object through
 * the window's user data, set from the this pointer Create passes to CreateWindowExA.
 */
#include "graphics/Y4Object.h"

#include "graphics/Y4Paint.h"
#include "support/TextCase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace
{

HINSTANCE CodeModule()
{
    HMODULE module = nullptr;
    // The module is the one holding this code, found from the address of this function, without
    // raising its reference count.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&CodeModule), &module);
    return module;
}

// Window classes are registered while windows of them exist and unregistered
// with the last one, so a library unloaded and loaded again never finds a
// class whose procedure points into its old image.
std::map<std::string, int>& ClassUsers()
{
    // Maps each window class name to the number of live windows using it.
    static std::map<std::string, int> users;
    return users;
}

bool AcquireClass(const std::string& name, WNDPROC proc)
{
    int& users = ClassUsers()[name];
    if (users == 0)
    {
        WNDCLASSA wc = {};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = proc;
        wc.hInstance = CodeModule();
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = name.c_str();
        // A class that already exists is taken as registered; any other failure refuses the
        // window.
        if (RegisterClassA(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
    }
    ++users;
    return true;
}

void ReleaseClass(const std::string& name)
{
    auto it = ClassUsers().find(name);
    if (it == ClassUsers().end())
        return;
    // Only the last user unregisters the class and removes its entry; a name never acquired is
    // ignored.
    if (--it->second <= 0)
    {
        UnregisterClassA(name.c_str(), CodeModule());
        ClassUsers().erase(it);
    }
}

} // namespace

CY4Object::CY4Object(std::string type) : m_type(std::move(type)) {}

CY4Object::~CY4Object()
{
    DestroyObjectWindow();
}

std::string CY4Object::GetWindowClassName() const
{
    return "R8Y4." + m_type;
}

void CY4Object::EndSetup()
{
    // Set-up nests: only the outermost EndSetup repaints, and an EndSetup with no set-up open does
    // nothing.
    if (m_setup > 0 && --m_setup == 0)
        Changed();
}

void CY4Object::SetNotifyMessages(UINT change, UINT command)
{
    m_notifyChange = change;
    m_notifyCommand = command;
}

BOOL CY4Object::Create(HWND parent, DWORD style, const RECT& rect, int id)
{
    if (parent == nullptr || !IsWindow(parent) || m_window)
        return FALSE;
    const std::string name = GetWindowClassName();
    if (!AcquireClass(name, &CY4Object::WindowProc))
        return FALSE;
    // The class name is kept because the destructor's call to GetWindowClassName would reach the
    // base version, not a derived override such as the generic control's, and release the wrong
    // class.
    m_registeredClass = name;
    m_rect = rect;
    HWND hWnd = CreateWindowExA(0, name.c_str(), m_type.c_str(), style | WS_CHILD, rect.left,
                                rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), CodeModule(), this);
    if (hWnd == nullptr)
    {
        // A failed window gives back the class it acquired, so the count stays equal to the number
        // of windows.
        ReleaseClass(name);
        m_registeredClass.clear();
        return FALSE;
    }
    m_window.reset(hWnd);
    // IsLive always returns false here, so the window is always created disabled.
    EnableWindow(hWnd, m_enabled && IsLive());
    return TRUE;
}

void CY4Object::DestroyObjectWindow()
{
    // The handle goes before the class is released, because Windows refuses to unregister a class
    // while a window of it exists.
    m_window.reset();
    if (!m_registeredClass.empty())
    {
        ReleaseClass(m_registeredClass);
        m_registeredClass.clear();
    }
}

void CY4Object::SetStatusText(const std::string& text)
{
    m_status = text;
    Changed();
}

void CY4Object::SetValue(WORD value)
{
    m_value = value;
    Changed();
}

void CY4Object::SetProperties(const std::string& text, int mode)
{
    ApplyPropertyText(text, mode);
    // The properties are applied before OnPropertiesChanged so a subclass reacts to the new
    // values, and the repaint comes last.
    OnPropertiesChanged();
    Changed();
}

void CY4Object::ApplyPropertyText(const std::string& text, int mode)
{
    m_properties.Apply(text, mode);
}

namespace
{

// A name the controller could know: one line, not absurdly long.
bool UsableName(const std::string& name)
{
    // Rejects empty names, names over 256 characters, and names with a space, tab, CR or LF.
    return !name.empty() && name.size() <= 256 &&
           name.find_first_of("\r\n\t ") == std::string::npos;
}

} // namespace

void CY4Object::CollectBindings(std::vector<CY4Binding>& out)
{
    const std::string name = m_properties.Text("VAR");
    if (UsableName(name))
        out.push_back(CY4Binding{this, 0, name});
}

void CY4Object::SetLiveValue(int, const CY4LiveValue& value)
{
    // The slot is ignored: the base object shows a single variable.
    m_live = value;
    Changed();
}

void CY4Object::LeaveLive()
{
    m_live.reset();
    m_refused = false;
    Changed();
}

bool CY4Object::TakesPointer(POINT, const RECT&) const
{
    return false;
}

CY4Use CY4Object::OnPointer(Y4Pointer, POINT, const RECT&)
{
    return CY4Use{};
}

bool CY4Object::FindPartRect(const CY4Object* part, const RECT& rect, RECT& out) const
{
    if (part != this)
        return false;
    out = rect;
    return true;
}

std::string CY4Object::TextOrLive(const std::string& key) const
{
    // Any live value replaces the property, whatever key is asked for.
    return m_live ? m_live->text : m_properties.Text(key);
}

std::string CY4Object::ScaleValueText(double fraction) const
{
    const double lo = Minimum();
    const double hi = Maximum();
    // The fraction is clamped first, so the text stays within MIN and MAX; MIN 0, MAX 50, fraction
    // 0.3, DECIMALS 1 gives "15.0".
    const double v = lo + (hi - lo) * std::clamp(fraction, 0.0, 1.0);
    const int decimals =
        static_cast<int>(std::clamp(m_properties.Number("DECIMALS", 0.0), 0.0, 6.0));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

BOOL CY4Object::ExecuteCommand(const std::string& command)
{
    // Compared upper-cased, so "enable" and "Enable" work; an unknown command leaves the state
    // untouched and returns FALSE.
    const std::string verb = r8::ToUpperAscii(command);
    if (verb != "ENABLE" && verb != "DISABLE")
        return FALSE;
    m_enabled = verb == "ENABLE";
    // A passive object takes no input even when enabled.
    if (m_window)
        EnableWindow(m_window.get(), m_enabled && IsLive());
    Changed();
    return TRUE;
}

void CY4Object::MoveObjectWindow(const RECT& rect, BOOL repaint)
{
    m_rect = rect;
    // The rectangle is stored even without a window, so GetWindowPlace reports it before any
    // window is created.
    m_windowPlace = rect;
    if (m_window)
        MoveWindow(m_window.get(), rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top, repaint);
}

void CY4Object::Draw(HDC dc, const RECT& rect, CQ2GDIWrapApi& gdi)
{
    if (dc == nullptr || rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    // SaveDC and RestoreDC undo the clip region and background mode, so the caller's device
    // context is left as it was.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    SetBkMode(dc, TRANSPARENT);
    CY4Paint paint(dc, &gdi);
    DrawObject(paint, rect);
    // The refusal frame is two pixels of red drawn after DrawObject, so it lies over the picture.
    if (m_refused)
    {
        // A refused write: a red frame until the next write or offline.
        const COLORREF red = RGB(255, 0, 0);
        paint.Frame(rect, red);
        paint.Frame(RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, red);
    }
    RestoreDC(dc, saved);
}

void CY4Object::Changed()
{
    if (m_setup == 0 && m_window)
        InvalidateRect(m_window.get(), nullptr, FALSE);
}

double CY4Object::Minimum() const
{
    return m_properties.Number("MIN", 0.0);
}

double CY4Object::Maximum() const
{
    return m_properties.Number("MAX", 100.0);
}

double CY4Object::CurrentValue() const
{
    if (m_live)
        return m_live->number;
    // A zero outside value counts as none, so it falls back to VALUE, and VALUE falls back to MIN.
    if (m_value != 0)
        return m_value;
    return m_properties.Number("VALUE", Minimum());
}

double CY4Object::Fraction() const
{
    const double lo = Minimum();
    const double hi = Maximum();
    // A MAX not above MIN, including a NaN, gives 0 instead of a division by zero or a negative
    // span.
    if (!(hi > lo))
        return 0.0;
    // For example MIN 0, MAX 200 gives 0.25 for a value of 50 and 1 for 300.
    return std::clamp((CurrentValue() - lo) / (hi - lo), 0.0, 1.0);
}

std::string CY4Object::ValueText(bool withUnit) const
{
    // DECIMALS is clamped to 0 through 6; a value of 3.14159 with DECIMALS 2 and UNIT "V" gives
    // "3.14 V".
    const int decimals = static_cast<int>(std::clamp(m_properties.Number("DECIMALS", 0.0), 0.0, 6.0));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, CurrentValue());
    std::string text = buffer;
    const std::string unit = m_properties.Text("UNIT");
    if (withUnit && !unit.empty())
        text += " " + unit;
    return text;
}

int CY4Object::TextHeight(const RECT& rect, double share, int least, int most)
{
    const int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    // For example 100x40 with share 0.35 gives 14, inside 8 through 16; 200x200 with share 0.14
    // gives 28, cut to 16.
    return std::max(least, std::min(most, static_cast<int>(side * share)));
}

LRESULT CALLBACK CY4Object::WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    try
    {
        if (msg == WM_NCCREATE)
        {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            // The last argument of CreateWindowExA arrives here; messages sent before WM_NCCREATE
            // find no object and go to DefWindowProcA.
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<CY4Object*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (msg == WM_NCDESTROY)
        {
            SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
            // When the window dies on its own, for example with its parent, the object lets go of
            // the handle so it no longer refers to a destroyed window.
            if (self != nullptr && self->m_window.get() == hWnd)
                self->m_window.release();
            return DefWindowProcA(hWnd, msg, wParam, lParam);
        }
        if (self != nullptr)
            return self->OnMessage(hWnd, msg, wParam, lParam);
    }
    catch (...)
    {
        // No exception may leave a window procedure called by the system, so any exception is
        // swallowed and the message answered with 0.
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

LRESULT CY4Object::OnMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_NCHITTEST:
        // Passive: the pointer goes through to the window below.
        if (!IsLive())
            return HTTRANSPARENT;
        break;
    case WM_ERASEBKGND:
        // Returning 1 tells Windows the background is erased.
        return 1;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even without drawing resources, so the update region is
        // validated and WM_PAINT does not repeat.
        HDC dc = BeginPaint(hWnd, &ps);
        RECT client;
        GetClientRect(hWnd, &client);
        if (m_gdi != nullptr)
            Draw(dc, client, *m_gdi);
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
