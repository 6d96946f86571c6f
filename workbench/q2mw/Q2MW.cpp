// Q2MW.dll: the runtime middleware in front of the soft controller process
// (sfcrun.exe beside this library, on 127.0.0.1, port 47801 or the one in
// the environment variable Q2MW_PORT). Handles are small numbers; a project
// handle is valid with the connection that opened it.
//
// Besides the calls the editor makes, a host drives the controller with
// Q2MW_Start, Q2MW_Stop, Q2MW_Reset, Q2MW_Step, Q2MW_StepUntil, Q2MW_WriteValue,
// Q2MW_ForceValue, Q2MW_ReleaseForce, Q2MW_SetBreakpoint, Q2MW_ReadValue,
// Q2MW_GetStatus and Q2MW_GetLastMessages; Q2MW_SetProgram names the program
// that a project folder opened afterwards loads (the editor's client calls it
// with the name of the program it edits).
//
// The calls the editor makes while online never wait on the controller:
// symbols are looked up in a copy of the loaded program kept here, and
// subscriptions are queued; values arrive with message 1025.
//
// The controller's session token is read from the file that the environment
// variable Q2MW_TOKEN_FILE names, or else from the controller's default.
#include "workbench/q2mw/MwConnection.h"
#include "workbench/q2mw/MwProject.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace
{

HMODULE g_module = nullptr;

struct Client
{
    q2mw::MwConnection link;
    std::mutex symbolsLock;
    r8::CR8RunController symbols; // the loaded program, for look-ups
    std::string program;          // the program a project folder loads
    std::set<LONG> subscribed;    // identifiers subscribed on this connection
    DWORD project = 0;
    std::string text;     // the last text answered, valid until the next
    std::string messages; // load errors of the last open, one per line
};

std::mutex g_lock;
std::map<DWORD, std::shared_ptr<Client>> g_clients;
DWORD g_next = 1;

std::shared_ptr<Client> Find(DWORD conn)
{
    std::lock_guard<std::mutex> g(g_lock);
    const auto it = g_clients.find(conn);
    return it == g_clients.end() ? nullptr : it->second;
}

std::shared_ptr<Client> FindOpen(DWORD conn, DWORD prj)
{
    std::shared_ptr<Client> c = Find(conn);
    return c != nullptr && prj != 0 && c->project == prj ? c : nullptr;
}

int Port()
{
    char buf[16] = {};
    const DWORD n = GetEnvironmentVariableA("Q2MW_PORT", buf, sizeof buf);
    const int port = n > 0 && n < sizeof buf ? std::atoi(buf) : 0;
    return port > 0 && port < 65536 ? port : 47801;
}

std::string TokenFile()
{
    char buf[MAX_PATH + 1] = {};
    const DWORD n = GetEnvironmentVariableA("Q2MW_TOKEN_FILE", buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : std::string();
}

bool Known(Client& c, const std::string& name)
{
    std::lock_guard<std::mutex> g(c.symbolsLock);
    return c.symbols.FindSymbol(name).kind != r8::RunSymbol::none;
}

std::string ServerPath()
{
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(g_module, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return std::string();
    std::string p(path, n);
    const std::size_t slash = p.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + "sfcrun.exe";
}

bool Ok(const std::string& answer)
{
    return answer == "OK" || answer.rfind("OK ", 0) == 0;
}

// A request with a plain OK answer: 0 on success, 1 otherwise.
DWORD Simple(DWORD conn, DWORD prj, const std::string& line)
{
    std::shared_ptr<Client> c = FindOpen(conn, prj);
    std::string answer;
    return c != nullptr && c->link.Request(line, answer) && Ok(answer) ? 0 : 1;
}

// Names and values travel as words of a line: no line ends inside.
bool OneLine(const char* text)
{
    return text != nullptr && std::string(text).find_first_of("\r\n") == std::string::npos;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        g_module = instance;
        WSADATA wsa;
        return WSAStartup(MAKEWORD(2, 2), &wsa) == 0;
    }
    if (reason == DLL_PROCESS_DETACH)
        WSACleanup();
    return TRUE;
}

extern "C" DWORD WINAPI Q2MW_Connect(HWND window, UINT message, BOOL, DWORD, LPCSTR)
{
    try
    {
        auto c = std::make_shared<Client>();
        if (!c->link.Open(window, message, Port(), ServerPath(), TokenFile()))
            return 0;
        // A connection's threads run this library's code: a host that frees
        // the library without disconnecting must not pull it from under them
        // (nor wait for them inside the loader), so it stays loaded.
        HMODULE pinned = nullptr;
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                           reinterpret_cast<LPCSTR>(&g_module), &pinned);
        std::lock_guard<std::mutex> g(g_lock);
        const DWORD handle = g_next++;
        g_clients[handle] = c;
        return handle;
    }
    catch (...)
    {
        return 0;
    }
}

extern "C" void WINAPI Q2MW_Disconnect(DWORD conn)
{
    try
    {
        std::shared_ptr<Client> c;
        {
            std::lock_guard<std::mutex> g(g_lock);
            const auto it = g_clients.find(conn);
            if (it == g_clients.end())
                return;
            c = it->second;
            g_clients.erase(it);
        }
        c->link.Close();
    }
    catch (...)
    {
    }
}

// The program that a project folder opened from now on loads; an empty or
// null name goes back to the first SFC program of the project.
extern "C" DWORD WINAPI Q2MW_SetProgram(DWORD conn, LPCSTR program)
{
    try
    {
        std::shared_ptr<Client> c = Find(conn);
        if (c == nullptr)
            return 1;
        c->program = program != nullptr ? program : "";
        return 0;
    }
    catch (...)
    {
        return 1;
    }
}

// instance and parent, when given as names rather than "?", say where the
// program runs in the application, so that "parent/instance.GS3" is known.
extern "C" DWORD WINAPI Q2MW_OpenProject(DWORD conn, LPCSTR path, LPCSTR instance, LPCSTR parent, DWORD, DWORD)
{
    try
    {
        std::shared_ptr<Client> c = Find(conn);
        if (c == nullptr || path == nullptr || *path == '\0')
            return 0;
        c->messages.clear();
        {
            std::lock_guard<std::mutex> g(c->symbolsLock);
            if (!q2mw::LoadProject(c->link, path, c->program, g_module, c->symbols, c->messages))
                return 0;
            c->subscribed.clear();
        }
        const auto given = [](LPCSTR text)
        {
            if (text == nullptr || *text == '\0' || std::string(text) == "?")
                return std::string();
            const std::string t = text;
            return t.find_first_of(" \t\r\n") == std::string::npos ? t : std::string();
        };
        std::string answer;
        if (!given(instance).empty())
        {
            c->link.Request("INSTANCE " + given(instance) + " " + given(parent), answer);
            std::lock_guard<std::mutex> g(c->symbolsLock);
            c->symbols.SetInstance(given(parent), given(instance));
        }
        c->project = 1;
        return c->project;
    }
    catch (...)
    {
        return 0;
    }
}

extern "C" void WINAPI Q2MW_CloseProject(DWORD conn, DWORD prj)
{
    std::shared_ptr<Client> c = FindOpen(conn, prj);
    if (c != nullptr)
        c->project = 0;
}

extern "C" DWORD WINAPI Q2MW_FindSymbolByName(DWORD conn, DWORD prj, LPCSTR name)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        if (c == nullptr || !OneLine(name) || *name == '\0')
            return 0;
        return Known(*c, name) ? 1 : 0;
    }
    catch (...)
    {
        return 0;
    }
}

extern "C" DWORD WINAPI Q2MW_Subscribe(DWORD conn, DWORD prj, LONG id, LPCSTR name, LPCSTR context)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        if (c == nullptr || !OneLine(name) || *name == '\0')
            return 1;
        // A name not found as it is may be the program's own: context/name.
        std::string full = name;
        if (!Known(*c, full))
        {
            if (!OneLine(context) || *context == '\0')
                return 1;
            full = std::string(context) + "/" + name;
            if (!Known(*c, full))
                return 1;
        }
        if (!c->link.Post("SUB " + std::to_string(id) + " " + full))
            return 1;
        std::lock_guard<std::mutex> g(c->symbolsLock);
        c->subscribed.insert(id);
        return 0;
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" DWORD WINAPI Q2MW_Unsubscribe(DWORD conn, DWORD prj, LONG id)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        if (c == nullptr)
            return 1;
        {
            std::lock_guard<std::mutex> g(c->symbolsLock);
            if (c->subscribed.erase(id) == 0)
                return 1;
        }
        c->link.Forget(id);
        return c->link.Post("UNSUB " + std::to_string(id)) ? 0 : 1;
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" DWORD WINAPI Q2MW_GetIDBinValue(DWORD conn, DWORD prj, LONG id, BYTE* type, DWORD* length, DWORD* value)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        q2mw::MwValue v;
        if (c == nullptr || !c->link.Cached(id, v))
            return 1;
        if (type != nullptr)
            *type = v.type;
        if (length != nullptr)
            *length = v.length;
        if (value != nullptr)
            *value = v.value;
        return 0;
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" LPCSTR WINAPI Q2MW_GetIDStringValue(DWORD conn, DWORD prj, LONG id, DWORD)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        q2mw::MwValue v;
        if (c == nullptr || !c->link.Cached(id, v))
            return "";
        c->text = v.text;
        return c->text.c_str();
    }
    catch (...)
    {
        return "";
    }
}

// ---- the host's entries ----

extern "C" DWORD WINAPI Q2MW_Start(DWORD conn, DWORD prj)
{
    try
    {
        return Simple(conn, prj, "START");
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" DWORD WINAPI Q2MW_Stop(DWORD conn, DWORD prj)
{
    try
    {
        return Simple(conn, prj, "STOP");
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" DWORD WINAPI Q2MW_Reset(DWORD conn, DWORD prj)
{
    try
    {
        return Simple(conn, prj, "RESET");
    }
    catch (...)
    {
        return 1;
    }
}

// Runs up to cycles cycles; answers how many ran (fewer at a breakpoint or
// a fault, which Q2MW_GetStatus tells).
extern "C" DWORD WINAPI Q2MW_Step(DWORD conn, DWORD prj, DWORD cycles)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        std::string answer;
        if (c == nullptr || !c->link.Request("STEP " + std::to_string(cycles), answer) || !Ok(answer))
            return 0;
        return static_cast<DWORD>(std::strtoul(answer.c_str() + 3, nullptr, 10));
    }
    catch (...)
    {
        return 0;
    }
}

extern "C" DWORD WINAPI Q2MW_WriteValue(DWORD conn, DWORD prj, LPCSTR name, LPCSTR value)
{
    try
    {
        if (!OneLine(name) || !OneLine(value))
            return 1;
        return Simple(conn, prj, std::string("WRITE ") + name + " " + value);
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" DWORD WINAPI Q2MW_ForceValue(DWORD conn, DWORD prj, LPCSTR name, LPCSTR value)
{
    try
    {
        if (!OneLine(name) || !OneLine(value))
            return 1;
        return Simple(conn, prj, std::string("FORCE ") + name + " " + value);
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" DWORD WINAPI Q2MW_ReleaseForce(DWORD conn, DWORD prj, LPCSTR name)
{
    try
    {
        if (!OneLine(name))
            return 1;
        return Simple(conn, prj, std::string("UNFORCE ") + name);
    }
    catch (...)
    {
        return 1;
    }
}

extern "C" DWORD WINAPI Q2MW_SetBreakpoint(DWORD conn, DWORD prj, DWORD transition, BOOL on)
{
    try
    {
        return Simple(conn, prj, "BREAK " + std::to_string(transition) + (on ? " 1" : " 0"));
    }
    catch (...)
    {
        return 1;
    }
}

// Runs cycles until name reads value, at most max; answers how many ran,
// or 0xFFFFFFFF when it did not come to read so.
extern "C" DWORD WINAPI Q2MW_StepUntil(DWORD conn, DWORD prj, LPCSTR name, LPCSTR value, DWORD max)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        std::string answer;
        if (c == nullptr || !OneLine(name) || !OneLine(value) || *name == '\0' ||
            !c->link.Request(std::string("UNTIL ") + name + " " + std::to_string(max) + " " + value, answer) ||
            !Ok(answer))
            return 0xFFFFFFFF;
        char* end = nullptr;
        const unsigned long ran = std::strtoul(answer.c_str() + 3, &end, 10);
        return std::string(end).rfind(" reached", 0) == 0 ? ran : 0xFFFFFFFF;
    }
    catch (...)
    {
        return 0xFFFFFFFF;
    }
}

// The value of any symbol as text; null when it is unknown.
extern "C" LPCSTR WINAPI Q2MW_ReadValue(DWORD conn, DWORD prj, LPCSTR name)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        std::string answer;
        if (c == nullptr || !OneLine(name) || !c->link.Request(std::string("READ ") + name, answer) || !Ok(answer))
            return nullptr;
        c->text = answer.size() > 3 ? answer.substr(3) : std::string();
        return c->text.c_str();
    }
    catch (...)
    {
        return nullptr;
    }
}

// "state running cycles time-ms clients [message]"; null when not open.
extern "C" LPCSTR WINAPI Q2MW_GetStatus(DWORD conn, DWORD prj)
{
    try
    {
        std::shared_ptr<Client> c = FindOpen(conn, prj);
        std::string answer;
        if (c == nullptr || !c->link.Request("STATUS", answer) || !Ok(answer))
            return nullptr;
        c->text = answer.substr(3);
        return c->text.c_str();
    }
    catch (...)
    {
        return nullptr;
    }
}

// The messages of the last Q2MW_OpenProject that failed, CR LF separated.
extern "C" LPCSTR WINAPI Q2MW_GetLastMessages(DWORD conn)
{
    std::shared_ptr<Client> c = Find(conn);
    return c != nullptr ? c->messages.c_str() : "";
}
