// The help library: Q2HLP_Call opens the help viewer, a small window with
// the book's topics on the left and the chosen topic's text on the right.
// Books are text files in the folder "help" beside this library, one per
// topic group ("SFC.txt"). One viewer per thread is reused.
#include "HelpBook.h"

#include <windows.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

// Window class name of the viewer; FindViewer reads class names into a 32-character buffer, so
// this name must stay shorter than that to be matched.
constexpr const char* kViewerClass = "Q2HLPViewer";
// Child-window identifiers; WM_COMMAND uses kTopicList to pick out selection changes of the topic
// list.
constexpr int kTopicList = 100;
constexpr int kTopicText = 101;
// Pixel width of the topic list; the text pane starts 4 pixels to its right.
constexpr int kListWidth = 230;

// State of one viewer window, kept in its GWLP_USERDATA slot from WM_CREATE until WM_NCDESTROY
// deletes it.
struct Viewer
{
    q2hlp::HelpBook book;
    std::string group;
    HWND list = nullptr;
    HWND text = nullptr;
    HFONT font = nullptr;
};

// Finds the module that holds this code from the address of this very function, so it works
// whatever name the library was loaded under; the unchanged reference count means no matching
// FreeLibrary is owed.
HMODULE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ThisModule), &module);
    return module;
}

// Builds the book path beside the library: a library at C:\app\Q2HLP.dll and group "SFC" give
// C:\app\help\SFC.txt; with no slash in the module path the result is the relative "help\SFC.txt".
std::string BookPath(const std::string& group)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(ThisModule(), path, MAX_PATH);
    std::string folder(path);
    const std::size_t slash = folder.find_last_of("\\/");
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    return folder + "help\\" + group + ".txt";
}

// A group name becomes a file name: only letters, digits and "_" pass.
bool SafeGroup(const std::string& group)
{
    // The 64-character cap and the character check keep the group from adding path separators or
    // "..", since the name goes straight into a file path.
    if (group.empty() || group.size() > 64)
        return false;
    for (char c : group)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

// Selects the topic in the list, fills the text pane and sets the caption; a topic the book lacks
// shows Contents() in the pane and highlights the "Contents" entry if there is one.
void Show(Viewer& v, const std::string& topic)
{
    const q2hlp::Topic* found = v.book.Find(topic);
    // The contents stand for a topic the book lacks; the list marks them.
    const q2hlp::Topic* marked = found != nullptr ? found : v.book.Find("Contents");
    // Clears any old selection first, so a book with neither the topic nor "Contents" shows
    // nothing selected; selection set by LB_SETCURSEL sends no LBN_SELCHANGE, so this does not
    // re-enter Show.
    SendMessageA(v.list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // Matches by address, not name, and list index i equals topic index because Load adds topics
    // in order to a list without LBS_SORT.
    for (std::size_t i = 0; marked != nullptr && i < v.book.topics.size(); ++i)
        if (&v.book.topics[i] == marked)
            SendMessageA(v.list, LB_SETCURSEL, i, 0);
    const std::string body = found != nullptr ? found->name + "\r\n\r\n" + found->text : v.book.Contents();
    SetWindowTextA(v.text, body.c_str());
    const std::string title = "Help - " + (v.book.title.empty() ? v.group : v.book.title) +
                              (found != nullptr ? " - " + found->name : std::string());
    // The list's parent is the viewer window itself, so this sets the caption, e.g. "Help - SFC -
    // Steps".
    SetWindowTextA(GetParent(v.list), title.c_str());
}

// Returns an empty book for an unsafe name or an unreadable file; Load turns an empty book into a
// single explanatory topic.
q2hlp::HelpBook ReadBook(const std::string& group)
{
    if (!SafeGroup(group))
        return {};
    std::ifstream in(BookPath(group), std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return q2hlp::ParseBook(text.str());
}

void Load(Viewer& v, const std::string& group)
{
    v.group = group;
    // Reads the requested group; the redirect below may replace both the book and the group shown
    // in the caption.
    v.book = ReadBook(group);
    // A book that stands for another shows that one (one step only, so two
    // books naming each other cannot loop).
    if (!v.book.redirect.empty())
    {
        v.group = v.book.redirect;
        v.book = ReadBook(v.group);
    }
    // Keeps the list from being empty and gives Show a "Contents" topic to find; the message names
    // the group asked for, not the redirect target.
    if (v.book.topics.empty())
        v.book.topics.push_back({"Contents", {}, "There is no help book \"" + group + "\".", {}});
    SendMessageA(v.list, LB_RESETCONTENT, 0, 0);
    for (const q2hlp::Topic& t : v.book.topics)
        SendMessageA(v.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.name.c_str()));
}

// Splits the client area: with a client width of 780 the list takes x 0 to 230 and the text pane
// starts at 234 with width 546; a client narrower than 234 gets a zero-width pane.
void Layout(HWND window, Viewer& v)
{
    RECT r;
    GetClientRect(window, &r);
    MoveWindow(v.list, 0, 0, kListWidth, r.bottom, TRUE);
    MoveWindow(v.text, kListWidth + 4, 0, r.right > kListWidth + 4 ? r.right - kListWidth - 4 : 0, r.bottom, TRUE);
}

LRESULT CALLBACK ViewerProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_CREATE stores the Viewer; messages arriving before it go to DefWindowProcA,
    // and handlers check v first.
    auto* v = reinterpret_cast<Viewer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (msg)
    {
    case WM_CREATE:
    {
        v = new Viewer;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(v));
        // A stock font, so it is never deleted when the viewer goes.
        v->font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        v->list = CreateWindowExA(WS_EX_CLIENTEDGE, "LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                  0, 0, 0, 0, window, reinterpret_cast<HMENU>(kTopicList), nullptr, nullptr);
        v->text = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                                  0, 0, 0, 0, window, reinterpret_cast<HMENU>(kTopicText), nullptr, nullptr);
        SendMessageA(v->list, WM_SETFONT, reinterpret_cast<WPARAM>(v->font), FALSE);
        SendMessageA(v->text, WM_SETFONT, reinterpret_cast<WPARAM>(v->font), FALSE);
        return 0;
    }
    case WM_SIZE:
        if (v != nullptr)
            Layout(window, *v);
        return 0;
    case WM_COMMAND:
        if (v != nullptr && LOWORD(wParam) == kTopicList && HIWORD(wParam) == LBN_SELCHANGE)
        {
            // LB_GETCURSEL gives LB_ERR (-1) with no selection, which the range check drops.
            const LRESULT i = SendMessageA(v->list, LB_GETCURSEL, 0, 0);
            if (i >= 0 && static_cast<std::size_t>(i) < v->book.topics.size())
                Show(*v, v->book.topics[static_cast<std::size_t>(i)].name);
        }
        return 0;
    // WM_NCDESTROY is the window's last message, so the Viewer is freed here and the slot cleared
    // so no later read sees a dangling pointer.
    case WM_NCDESTROY:
        delete v;
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

// Stops the enumeration (returns FALSE) at the first window of the viewer class and writes its
// handle to out.
BOOL CALLBACK FindViewer(HWND w, LPARAM out)
{
    char name[32] = "";
    GetClassNameA(w, name, sizeof name);
    if (lstrcmpA(name, kViewerClass) == 0)
    {
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
    }
    return TRUE;
}

// Looks only at the calling thread's windows, so each thread gets its own reused viewer.
HWND ThreadViewer()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindViewer, reinterpret_cast<LPARAM>(&found));
    return found;
}

int OpenHelp(HWND owner, const std::string& group, const std::string& topic)
{
    HMODULE module = ThisModule();
    WNDCLASSA wc = {};
    // The class is registered once per module; later calls find it with GetClassInfoA and skip
    // registration.
    if (!GetClassInfoA(module, kViewerClass, &wc))
    {
        wc.lpfnWndProc = ViewerProc;
        wc.hInstance = module;
        wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        // System colour brushes are passed as colour index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kViewerClass;
        if (RegisterClassA(&wc) == 0)
            return 0;
    }
    HWND window = ThreadViewer();
    if (window == nullptr)
    {
        // The viewer outlives the call, and the caller frees the library
        // right after it: the library stays loaded from now on.
        HMODULE pinned = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&ThisModule), &pinned);
        // Only left and top are used; with no valid owner the viewer opens at 60,60, else 40
        // pixels down and right of the owner's corner.
        RECT place = {60, 60, 0, 0};
        if (owner != nullptr && IsWindow(owner))
        {
            GetWindowRect(owner, &place);
            place.left += 40;
            place.top += 40;
        }
        window =
            CreateWindowExA(WS_EX_TOOLWINDOW, kViewerClass, "Help", WS_OVERLAPPEDWINDOW, place.left,
                            place.top, 800, 520, nullptr, nullptr, module, nullptr);
        if (window == nullptr)
            return 0;
    }
    // A window that exists but carries no Viewer cannot be filled, so the call fails.
    auto* v = reinterpret_cast<Viewer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (v == nullptr)
        return 0;
    // Order matters: Load fills the list that Show selects in, and Layout sizes both panes before
    // the text is shown.
    Load(*v, group);
    Layout(window, *v);
    Show(*v, topic);
    ShowWindow(window, SW_SHOWNORMAL);
    // Raises a reused viewer that may lie behind other windows.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return 1;
}

} // namespace

// Opens the viewer on topic of the book group; a missing topic shows the
// book's contents. 1 when the viewer shows, 0 otherwise.
extern "C" __declspec(dllexport) int __cdecl Q2HLP_Call(HWND owner, LPCSTR group, LPCSTR topic)
{
    try
    {
        // Null arguments become empty strings; an empty group fails SafeGroup and yields the
        // "There is no help book" topic.
        return OpenHelp(owner, group != nullptr ? group : "", topic != nullptr ? topic : "");
    }
    catch (...)
    {
        // No exception may cross the C boundary; any failure reads as 0.
        return 0;
    }
}
