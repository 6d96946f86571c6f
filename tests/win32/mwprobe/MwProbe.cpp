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
#include <tuple>

namespace
{

std::string g_log;
std::set<std::string> g_symbols;
std::map<LONG, std::pair<BYTE, DWORD>> g_values;
// Subscriptions and windows per connection: the chart and its tooltip each
// connect on their own.
std::map<DWORD, std::map<LONG, std::string>> g_subscribed;
std::map<DWORD, HWND> g_windows;
// Values by the name a subscription was made under: type, value, text.
std::map<std::string, std::tuple<BYTE, DWORD, std::string>> g_named;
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
    g_message = message;
    const DWORD conn = ++g_connections + 100;
    g_windows[conn] = window;
    return conn;
}

extern "C" void WINAPI Q2MW_Disconnect(DWORD conn)
{
    Log("Disconnect " + std::to_string(conn));
    g_windows.erase(conn);
    g_subscribed.erase(conn);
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

extern "C" DWORD WINAPI Q2MW_Subscribe(DWORD conn, DWORD, LONG id, LPCSTR name, LPCSTR context)
{
    Log("Subscribe " + std::to_string(id) + " " + Text(name) + " [" + Text(context) + "]");
    g_subscribed[conn][id] = Text(name);
    return 0;
}

extern "C" DWORD WINAPI Q2MW_Unsubscribe(DWORD conn, DWORD, LONG id)
{
    Log("Unsubscribe " + std::to_string(id));
    g_subscribed[conn].erase(id);
    return 0;
}

extern "C" DWORD WINAPI Q2MW_GetIDBinValue(DWORD conn, DWORD, LONG id, BYTE* type, DWORD* length, DWORD* value)
{
    const auto subscription = g_subscribed[conn].find(id);
    if (subscription != g_subscribed[conn].end() && g_named.count(subscription->second) != 0)
    {
        const auto& [t, v, text] = g_named[subscription->second];
        *type = t;
        *length = 4;
        *value = v;
        return 0;
    }
    const auto found = g_values.find(id);
    if (found == g_values.end() || g_subscribed[conn].count(id) == 0)
        return 1;
    *type = found->second.first;
    *length = 4;
    *value = found->second.second;
    return 0;
}

extern "C" LPCSTR WINAPI Q2MW_GetIDStringValue(DWORD conn, DWORD, LONG id, DWORD)
{
    static std::string text;
    const auto subscription = g_subscribed[conn].find(id);
    if (subscription != g_subscribed[conn].end() && g_named.count(subscription->second) != 0)
    {
        text = std::get<2>(g_named[subscription->second]);
        return text.c_str();
    }
    const auto found = g_values.find(id);
    text = found == g_values.end() ? std::string() : std::to_string(found->second.second);
    return text.c_str();
}

// Known names can be written, but not a step's flag or time.
extern "C" DWORD WINAPI Q2MW_WriteValue(DWORD, DWORD, LPCSTR name, LPCSTR value)
{
    Log("Write " + Text(name) + " " + Text(value));
    const std::string n = Text(name);
    if (g_symbols.count(n) == 0)
        return 1;
    const bool stepPart =
        n.size() > 2 && (n.substr(n.size() - 2) == ".X" || n.substr(n.size() - 2) == ".T");
    return stepPart ? 1 : 0;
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
    g_named.clear();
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

// Sets a value and tells each connected window that subscribed it, as a
// value change does.
extern "C" void WINAPI Probe_SetValue(LONG id, BYTE type, DWORD value)
{
    g_values[id] = {type, value};
    for (const auto& [conn, window] : g_windows)
        if (g_subscribed[conn].count(id) != 0)
            PostMessageA(window, g_message, 1, static_cast<LPARAM>(id));
}

// The name the last subscription of the identifier was made under, on any
// connection; empty when none holds it.
extern "C" LPCSTR WINAPI Probe_SubscribedName(LONG id)
{
    static std::string name;
    name.clear();
    for (auto& [conn, subs] : g_subscribed)
        if (subs.count(id) != 0)
            name = subs[id];
    return name.c_str();
}

// Sets the value of a name and tells each connection that subscribed the
// name (under any identifier).
extern "C" void WINAPI Probe_SetNamedValue(LPCSTR name, BYTE type, DWORD value, LPCSTR text)
{
    g_named[Text(name)] = {type, value, Text(text)};
    for (const auto& [conn, window] : g_windows)
        for (const auto& [id, subscribed] : g_subscribed[conn])
            if (subscribed == Text(name))
                PostMessageA(window, g_message, 1, static_cast<LPARAM>(id));
}

// Connections open now.
extern "C" DWORD WINAPI Probe_Connections()
{
    return static_cast<DWORD>(g_windows.size());
}
