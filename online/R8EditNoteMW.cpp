/*
 * Runs a note's live display. Start collects the object's variable bindings, registers a shared
 * message-only window class, creates a window whose user data points back at this client,
 * connects, and subscribes binding i under identifier i + 1. Values posted to that window reach
 * OnValue, which reads and converts them through Read and Number, stores them in the bound object
 * and hands its rectangle to Repaint. Repaint gathers changed rectangles in m_pending and
 * invalidates the editor either at once or from a timer that calls Flush. Stop undoes all of this,
 * and it also runs from the destructor and at the start of Start.
 */
#include "online/R8EditNoteMW.h"

#include <cstdlib>
#include <cstring>

namespace
{

constexpr char kClassName[] = "R8EditNoteLive";
constexpr UINT_PTR kPaceTimer = 1;

HINSTANCE CodeModule()
{
    HMODULE module = nullptr;
    // Asks for the module that holds this function's code, so the class and window belong to that
    // image; the reference count is left unchanged, so nothing needs releasing.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&CodeModule), &module);
    return module;
}

// The class lives while windows of it do, so a library unloaded and loaded
// again never finds it pointing into its old image.
int g_classUsers = 0;

bool AcquireClass(WNDPROC proc)
{
    // Only the first user registers the class; later ones just count. A class already registered
    // is accepted and counted too.
    if (g_classUsers == 0)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = proc;
        wc.hInstance = CodeModule();
        wc.lpszClassName = kClassName;
        if (RegisterClassA(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            return false;
    }
    ++g_classUsers;
    return true;
}

void ReleaseClass()
{
    // The guard keeps an extra release from driving the count below zero; the class is
    // unregistered only when the last user is gone.
    if (g_classUsers > 0 && --g_classUsers == 0)
        UnregisterClassA(kClassName, CodeModule());
}

bool Empty(const RECT& r)
{
    // A zero-width or inverted rectangle counts as empty, so {0,0,0,0} means nothing is pending.
    return r.right <= r.left || r.bottom <= r.top;
}

// The controller's binary value as a number; bit 0 of the type byte carries
// a step's activity and a BOOL's value.
double Number(BYTE type, DWORD value)
{
    // Bit 0 is masked off before the case is chosen. For example, type 0x11 gives 1, type 0x40
    // with value 0x0000FFFF gives -1 (the low 16 bits read as signed), type 0x42 with 0xFFFFFFFF
    // gives -1, and an unknown type gives the raw unsigned value.
    switch (type & 0xFE)
    {
    case 0x10:
    case 0x30:
        return type & 1;
    case 0x20:
        return value != 0 ? 1 : 0;
    case 0x40:
        return static_cast<SHORT>(value & 0xFFFF);
    case 0x42:
    case 0x60:
        return static_cast<LONG>(value);
    case 0x44:
    case 0x46:
    case 0x70:
    case 0x80:
        return value;
    case 0x50:
    case 0x52:
    {
        float f = 0;
        // The 32 bits are reinterpreted as a float rather than converted numerically.
        std::memcpy(&f, &value, sizeof f);
        return f;
    }
    default:
        return value;
    }
}

} // namespace

CR8EditNoteMW::CR8EditNoteMW(HWND editor, CY4Object& root) : m_editor(editor), m_root(root) {}

CR8EditNoteMW::~CR8EditNoteMW()
{
    Stop();
}

bool CR8EditNoteMW::Start(const CR8NoteOnline& settings)
{
    // Any earlier window, subscriptions and class use are released before anything new is taken.
    Stop();
    m_bindings.clear();
    m_root.CollectBindings(m_bindings);
    // With no bindings, no class or window is taken.
    if (m_bindings.empty() || !AcquireClass(&CR8EditNoteMW::WindowProc))
        return false;
    m_window = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               CodeModule(), nullptr);
    if (m_window == nullptr)
    {
        ReleaseClass();
        return false;
    }
    // WindowProc finds this client through the window's user data, so it is set before
    // ConnectRuntime receives the window.
    SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetProjectPath(settings.projectPath);
    SetID(settings.id);
    SetInstance(settings.instance);
    SetParent(settings.parent);
    // After a failure, Stop runs with m_started still false, so it only destroys the window and
    // releases the class.
    if (!ConnectRuntime(m_window, "", FALSE))
    {
        DisconnectRuntime();
        Stop();
        return false;
    }
    // OnValue ignores every identifier until this is set.
    m_started = true;
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
    {
        // Identifiers start at 1, and OnValue maps one back to its binding by subtracting 1.
        const LONG id = static_cast<LONG>(i + 1);
        Subscribe(m_bindings[i].name, id, true);
        // A literal never changes: it is shown at once.
        if (const std::string* literal = FindLiteral(id))
        {
            CY4LiveValue v;
            v.text = *literal;
            // strtod gives 0 for a literal that does not start with a number, e.g. "12.5" gives
            // 12.5 but "TRUE" gives 0.
            v.number = std::strtod(literal->c_str(), nullptr);
            m_bindings[i].object->SetLiveValue(m_bindings[i].slot, v);
            Repaint(*m_bindings[i].object);
        }
    }
    return true;
}

void CR8EditNoteMW::Stop()
{
    if (m_started)
    {
        // Identifiers 1 to n are unsubscribed while still connected, and only then is the
        // connection closed.
        for (std::size_t i = 0; i < m_bindings.size(); ++i)
            Unsubscribe(static_cast<LONG>(i + 1));
        DisconnectRuntime();
        m_started = false;
        m_root.LeaveLive();
        // The root's whole place is invalidated, not just pending parts, so every part redraws
        // after LeaveLive.
        const RECT& place = m_root.GetWindowPlace();
        if (!Empty(place) && m_editor != nullptr && IsWindow(m_editor))
            InvalidateRect(m_editor, &place, FALSE);
    }
    if (m_window != nullptr)
    {
        // User data is cleared before DestroyWindow, so messages handled during destruction no
        // longer reach this client; the timer dies with the window, so m_timer is only reset.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
        m_window = nullptr;
        m_timer = false;
        ReleaseClass();
    }
    // A pending rectangle is dropped, not flushed.
    m_pending = RECT{0, 0, 0, 0};
}

bool CR8EditNoteMW::Read(LONG id, CY4LiveValue& value)
{
    BYTE type = 0;
    DWORD length = 0;
    DWORD raw = 0;
    if (GetValue(id, type, length, raw) != 0)
        return false;
    // Bit 0 is kept in type for Number but cleared in value.type.
    value.type = static_cast<BYTE>(type & 0xFE);
    value.number = Number(type, raw);
    value.text = GetValueText(id);
    return true;
}

void CR8EditNoteMW::OnValue(LONG id)
{
    // Identifiers outside 1..size, and values arriving after Stop, are ignored; a failed read
    // leaves the object's last value in place.
    if (!m_started || id < 1 || static_cast<std::size_t>(id) > m_bindings.size())
        return;
    const CY4Binding& b = m_bindings[static_cast<std::size_t>(id - 1)];
    CY4LiveValue value;
    if (!Read(id, value))
        return;
    b.object->SetLiveValue(b.slot, value);
    Repaint(*b.object);
}

void CR8EditNoteMW::Repaint(const CY4Object& part)
{
    RECT r;
    if (!m_root.FindPartRect(&part, m_root.GetWindowPlace(), r) || Empty(r))
        return;
    // m_pending grows to the union of every change since the last flush, e.g. {0,0,10,10} and
    // {20,0,30,10} give {0,0,30,10}.
    if (Empty(m_pending))
        m_pending = r;
    else
        UnionRect(&m_pending, &m_pending, &r);
    // A burst of values repaints once per frame: the first at once, the
    // rest when the frame is over.
    const DWORD now = GetTickCount();
    // The subtraction is unsigned, so it stays right when GetTickCount wraps. If SetTimer fails,
    // m_timer stays false and the next Repaint tries again.
    if (!m_timer && now - m_lastFlush >= kFrameMs)
        Flush();
    else if (!m_timer && m_window != nullptr)
        m_timer = SetTimer(m_window, kPaceTimer, kFrameMs, nullptr) != 0;
}

void CR8EditNoteMW::Flush()
{
    if (!Empty(m_pending) && m_editor != nullptr && IsWindow(m_editor))
        InvalidateRect(m_editor, &m_pending, FALSE);
    m_pending = RECT{0, 0, 0, 0};
    // The next immediate flush waits a full kFrameMs from here.
    m_lastFlush = GetTickCount();
    // The timer is killed on every flush and set again only by a later deferred Repaint.
    if (m_timer && m_window != nullptr)
        KillTimer(m_window, kPaceTimer);
    m_timer = false;
}

bool CR8EditNoteMW::Write(CY4Object& object, const std::string& value)
{
    const CY4Binding* bound = nullptr;
    for (const CY4Binding& b : m_bindings)
        if (b.object == &object)
        {
            bound = &b;
            break;
        }
    if (bound == nullptr)
        return false;
    // An unknown name is refused here, without asking the controller.
    std::string name = bound->name;
    // ResolveSymbol rewrites a copy, so the binding keeps its unresolved name.
    const bool known = m_started && !IsLiteral(name) && ResolveSymbol(name) != 0;
    const bool written = known && WriteValue(name, value) == 0;
    // Every attempt sets the flag, so a successful write also clears an earlier refusal.
    object.SetRefused(!written);
    Repaint(object);
    return written;
}

LRESULT CALLBACK CR8EditNoteMW::WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Exceptions from OnValue or Flush must not leave the callback: they are swallowed, and the
    // message counts as handled.
    try
    {
        auto* self = reinterpret_cast<CR8EditNoteMW*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (self != nullptr)
        {
            // Only message 1025 with wParam 1 carries a value, whose identifier is lParam;
            // everything else, or a window whose user data is cleared, goes to DefWindowProcA.
            if (msg == kValueMessage && wParam == 1)
            {
                self->OnValue(static_cast<LONG>(lParam));
                return 0;
            }
            if (msg == WM_TIMER && wParam == kPaceTimer)
            {
                self->Flush();
                return 0;
            }
        }
    }
    catch (...)
    {
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}
