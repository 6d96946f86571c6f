/*
 * Drives a soft controller through functions looked up by name in a library that the first
 * GoOnline loads from the host executable's folder. GoOnline connects, optionally selects a
 * program, and opens the project. It keeps the connection and project handles in the object, and
 * every other call needs a non-zero project handle. Each call resolves its entry point when it
 * runs, so a missing export makes that call report failure (false, 0, an empty value or "offline")
 * rather than calling through a null pointer. GoOffline closes the project and then disconnects.
 * The library itself stays loaded until the destructor.
 */
#include "workbench/host/RuntimeLink.h"

#include <cstdio>

namespace sfchost
{

namespace
{

using Connect = DWORD(WINAPI*)(HWND, UINT, BOOL, DWORD, LPCSTR);
using OpenProject = DWORD(WINAPI*)(DWORD, LPCSTR, LPCSTR, LPCSTR, DWORD, DWORD);
using CloseProject = void(WINAPI*)(DWORD, DWORD);
using Disconnect = void(WINAPI*)(DWORD);
using Messages = LPCSTR(WINAPI*)(DWORD);
using Simple2 = DWORD(WINAPI*)(DWORD, DWORD);
using Step3 = DWORD(WINAPI*)(DWORD, DWORD, DWORD);
using Value4 = DWORD(WINAPI*)(DWORD, DWORD, LPCSTR, LPCSTR);
using Name3 = DWORD(WINAPI*)(DWORD, DWORD, LPCSTR);
using Break4 = DWORD(WINAPI*)(DWORD, DWORD, DWORD, BOOL);
using Text3 = LPCSTR(WINAPI*)(DWORD, DWORD, LPCSTR);
using Text2 = LPCSTR(WINAPI*)(DWORD, DWORD);

} // namespace

// GoOffline runs first because it looks up its close and disconnect entries in the same library
// that FreeLibrary then unloads.
RuntimeLink::~RuntimeLink()
{
    GoOffline();
    if (library != nullptr)
        FreeLibrary(library);
}

// Going offline first means a second GoOnline replaces the earlier connection instead of leaving
// it open. The library is loaded only once, and later calls reuse it.
bool RuntimeLink::GoOnline(HWND window, const std::string& path, std::string& error, const std::string& program)
{
    GoOffline();
    if (library == nullptr)
    {
        // When the path fills the whole buffer (n == MAX_PATH), the folder is left empty and the
        // bare library name is loaded through the normal search order. For "C:\wb\host.exe" the
        // folder becomes "C:\wb\". With no separator at all, find_last_of gives npos, npos + 1
        // wraps to 0, and the folder is empty.
        char self[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string folder(self, n < MAX_PATH ? n : 0);
        folder = folder.substr(0, folder.find_last_of("\\/") + 1);
        library = LoadLibraryA((folder + "Q2MW.dll").c_str());
    }
    // If LoadLibraryA failed, library stays null, Entry returns nullptr for both names, and this
    // one message covers both a missing library and missing exports.
    const auto connect = Entry<Connect>("Q2MW_Connect");
    const auto open = Entry<OpenProject>("Q2MW_OpenProject");
    if (connect == nullptr || open == nullptr)
    {
        error = "Q2MW.dll is missing";
        return false;
    }
    // A zero handle means the connect entry refused. The library stays loaded for the next
    // attempt.
    connection = connect(window, 1025, TRUE, 0, nullptr);
    if (connection == 0)
    {
        error = "no controller to connect to";
        return false;
    }
    using SetProgram = DWORD(WINAPI*)(DWORD, LPCSTR);
    // The program is selected before the project opens. Selection is skipped when no program is
    // named or the export is absent, and its result is not checked.
    if (const auto select = Entry<SetProgram>("Q2MW_SetProgram"); select != nullptr && !program.empty())
        select(connection, program.c_str());
    project = open(connection, path.c_str(), "?", "?", 0, 0);
    if (project == 0)
    {
        // Prefers the controller's own last messages, falling back to a generic text when there
        // are none or they are empty. Trailing CR/LF are stripped, so "compile failed\r\n" becomes
        // "compile failed".
        const auto messages = Entry<Messages>("Q2MW_GetLastMessages");
        LPCSTR text = messages != nullptr ? messages(connection) : nullptr;
        error = text != nullptr && *text != '\0' ? text : "the controller refused " + path;
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r'))
            error.pop_back();
        // project is 0 here, so GoOffline only disconnects the connection opened above.
        GoOffline();
        return false;
    }
    return true;
}

// Close comes before disconnect because close takes the connection handle. Both handles are reset
// even when an entry is missing, so a repeated call does nothing.
void RuntimeLink::GoOffline()
{
    if (project != 0)
        if (const auto close = Entry<CloseProject>("Q2MW_CloseProject"))
            close(connection, project);
    if (connection != 0)
        if (const auto disconnect = Entry<Disconnect>("Q2MW_Disconnect"))
            disconnect(connection);
    project = 0;
    connection = 0;
}

// Returns 1 when offline or when the export is missing. The callers treat only 0 as success, so
// those cases count as failures.
DWORD RuntimeLink::Simple(const char* entry)
{
    const auto f = Entry<Simple2>(entry);
    return f != nullptr && project != 0 ? f(connection, project) : 1;
}

bool RuntimeLink::Start()
{
    return Simple("Q2MW_Start") == 0;
}

bool RuntimeLink::Stop()
{
    return Simple("Q2MW_Stop") == 0;
}

bool RuntimeLink::Reset()
{
    return Simple("Q2MW_Reset") == 0;
}

// Returns whatever the entry returns, or 0 when offline or the export is missing.
unsigned long RuntimeLink::Step(unsigned long cycles)
{
    const auto f = Entry<Step3>("Q2MW_Step");
    return f != nullptr && project != 0 ? f(connection, project, cycles) : 0;
}

// 0xFFFFFFFF marks failure, and it is also used when offline or when the export is missing. ran
// receives it as well, so callers must check the result before trusting ran. For example, an entry
// result of 12 gives ran = 12 and true.
bool RuntimeLink::StepUntil(const std::string& name, const std::string& value, unsigned long max,
                            unsigned long& ran)
{
    using Until = DWORD(WINAPI*)(DWORD, DWORD, LPCSTR, LPCSTR, DWORD);
    const auto f = Entry<Until>("Q2MW_StepUntil");
    const DWORD n = f != nullptr && project != 0 ? f(connection, project, name.c_str(), value.c_str(), max) : 0xFFFFFFFF;
    ran = n;
    return n != 0xFFFFFFFF;
}

bool RuntimeLink::Write(const std::string& name, const std::string& value, bool force)
{
    // Both entries share one signature, so force only chooses which name is looked up.
    const auto f = Entry<Value4>(force ? "Q2MW_ForceValue" : "Q2MW_WriteValue");
    return f != nullptr && project != 0 && f(connection, project, name.c_str(), value.c_str()) == 0;
}

bool RuntimeLink::Release(const std::string& name)
{
    const auto f = Entry<Name3>("Q2MW_ReleaseForce");
    return f != nullptr && project != 0 && f(connection, project, name.c_str()) == 0;
}

bool RuntimeLink::Breakpoint(unsigned long transition, bool on)
{
    const auto f = Entry<Break4>("Q2MW_SetBreakpoint");
    return f != nullptr && project != 0 && f(connection, project, transition, on ? TRUE : FALSE) == 0;
}

// A null pointer from the entry means failure. value is then set empty, so an empty but known
// value is told apart only by the return.
bool RuntimeLink::Read(const std::string& name, std::string& value)
{
    const auto f = Entry<Text3>("Q2MW_ReadValue");
    LPCSTR text = f != nullptr && project != 0 ? f(connection, project, name.c_str()) : nullptr;
    value = text != nullptr ? text : "";
    return text != nullptr;
}

std::string RuntimeLink::Status()
{
    const auto f = Entry<Text2>("Q2MW_GetStatus");
    LPCSTR text = f != nullptr && project != 0 ? f(connection, project) : nullptr;
    return text != nullptr ? text : "offline";
}

// %31s keeps the state within the 32-byte buffer. %*d skips the clients count, and %n records how
// many characters were consumed. %n does not count toward sscanf's result. With fewer than 4
// fields, such as "offline", the raw text is returned. For "ready 0 3 30 1 overflow", used is 14
// and the line is "ready, stopped, cycle 3 at 30 ms - overflow".
std::string RuntimeLink::StatusLine()
{
    // "state running cycles time-ms clients [message]"
    const std::string status = Status();
    char state[32] = {};
    int running = 0;
    unsigned long long cycles = 0;
    long long ms = 0;
    int used = 0;
    if (std::sscanf(status.c_str(), "%31s %d %llu %lld %*d%n", state, &running, &cycles, &ms, &used) < 4)
        return status;
    std::string line = std::string(state) + (running != 0 ? ", running" : ", stopped") + ", cycle " +
                       std::to_string(cycles) + " at " + std::to_string(ms) + " ms";
    // used stays 0 when the clients field is absent, and equals the size when nothing follows it.
    // In both cases no tail is added.
    if (used > 0 && static_cast<std::size_t>(used) < status.size())
        line += " -" + status.substr(static_cast<std::size_t>(used));
    return line;
}

} // namespace sfchost
