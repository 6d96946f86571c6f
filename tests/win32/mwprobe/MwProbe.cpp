// A middleware that records every call the editor makes, knows the symbols a
// test names, and serves values the test sets, posting message 1025 to the
// connected window as the real middleware does. Built as Q2MW.dll into a
// folder of its own.
#include <windows.h>

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{

std::string g_log;
std::set<std::string> g_symbols;
std::map<LONG, std::pair<BYTE, DWORD>> g_values;
std::map<LONG, std::string> g_subscribed;
HWND g_window = nullptr;
UINT g_message = 0;
bool g_failConnect = false;
DWORD g_connections = 0;

void Log(const std::string& line)
{
    g_log += line;
    g_log += '\n';
}

std::string Text(LPCSTR s)
{
    return s != nullptr ? s : "(null)";
}

} // namespace

extern "C" DWORD WINAPI Q2MW_Connect(HWND window, UINT message, BOOL flag, DWORD reserved, LPCSTR user)
{
    Log("Connect " + std::to_string(message) + " " + std::to_string(flag) + " " + std::to_string(reserved) + " " +
        (Text(user).empty() ? "-" : "user"));
    if (g_failConnect)
        return 0;
    g_window = window;
    g_message = message;
    return ++g_connections + 100;
}

extern "C" void WINAPI Q2MW_Disconnect(DWORD conn)
{
    Log("Disconnect " + std::to_string(conn));
    g_window = nullptr;
}

extern "C" DWORD WINAPI Q2MW_OpenProject(DWORD, LPCSTR path, LPCSTR a, LPCSTR b, DWORD c, DWORD d)
{
    Log("OpenProject " + Text(a) + " " + Text(b) + " " + std::to_string(c) + " " + std::to_string(d) +
        (Text(path).empty() ? " nopath" : " path"));
    return 7;
}

extern "C" void WINAPI Q2MW_CloseProject(DWORD, DWORD prj)
{
    Log("CloseProject " + std::to_string(prj));
}

extern "C" DWORD WINAPI Q2MW_FindSymbolByName(DWORD, DWORD, LPCSTR name)
{
    Log("Find " + Text(name));
    return g_symbols.count(Text(name)) != 0 ? 1 : 0;
}

extern "C" DWORD WINAPI Q2MW_Subscribe(DWORD, DWORD, LONG id, LPCSTR name, LPCSTR context)
{
    Log("Subscribe " + std::to_string(id) + " " + Text(name) + " [" + Text(context) + "]");
    g_subscribed[id] = Text(name);
    return 0;
}

extern "C" DWORD WINAPI Q2MW_Unsubscribe(DWORD, DWORD, LONG id)
{
    Log("Unsubscribe " + std::to_string(id));
    g_subscribed.erase(id);
    return 0;
}

extern "C" DWORD WINAPI Q2MW_GetIDBinValue(DWORD, DWORD, LONG id, BYTE* type, DWORD* length, DWORD* value)
{
    const auto found = g_values.find(id);
    if (found == g_values.end() || g_subscribed.count(id) == 0)
        return 1;
    *type = found->second.first;
    *length = 4;
    *value = found->second.second;
    return 0;
}

extern "C" LPCSTR WINAPI Q2MW_GetIDStringValue(DWORD, DWORD, LONG id, DWORD)
{
    static std::string text;
    const auto found = g_values.find(id);
    text = found == g_values.end() ? std::string() : std::to_string(found->second.second);
    return text.c_str();
}

// --- the test's side ---

extern "C" LPCSTR WINAPI Probe_Log()
{
    return g_log.c_str();
}

extern "C" void WINAPI Probe_Reset()
{
    g_log.clear();
    g_symbols.clear();
    g_values.clear();
    g_failConnect = false;
}

extern "C" void WINAPI Probe_AddSymbol(LPCSTR name)
{
    g_symbols.insert(Text(name));
}

extern "C" void WINAPI Probe_FailConnect(BOOL fail)
{
    g_failConnect = fail != FALSE;
}

// Sets a value and tells the connected window, as a value change does.
extern "C" void WINAPI Probe_SetValue(LONG id, BYTE type, DWORD value)
{
    g_values[id] = {type, value};
    if (g_window != nullptr)
        PostMessageA(g_window, g_message, 1, static_cast<LPARAM>(id));
}

extern "C" BOOL WINAPI Probe_IsSubscribed(LONG id)
{
    return g_subscribed.count(id) != 0;
}
