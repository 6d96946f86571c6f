// A fresh project folder per test, with the service's entries and windows
// that collect the change events posted to them.
#pragma once

#include "projectdb/Q2DBSrvLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// One message taken off the queue: its number and its two parameters.
struct PostedEvent
{
    UINT message;
    WPARAM code;
    LPARAM param;
};

// A message-only window; its events are read off the thread's queue.
class EventWindow
{
public:
    // The HWND_MESSAGE parent makes a window that is never shown but still receives posted
    // messages. Its queue belongs to the thread that constructs it.
    EventWindow()
        : hWnd(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr))
    {
    }
    ~EventWindow() { DestroyWindow(hWnd); }
    // Copying is deleted so exactly one object destroys the window.
    EventWindow(const EventWindow&) = delete;
    EventWindow& operator=(const EventWindow&) = delete;

    // Removes, without waiting, every queued message for this window in the range WM_USER to
    // WM_USER+0x100, in queue order. It returns an empty vector when none are queued and leaves
    // messages outside the range in place.
    std::vector<PostedEvent> Take()
    {
        std::vector<PostedEvent> events;
        MSG msg;
        while (PeekMessageA(&msg, hWnd, WM_USER, WM_USER + 0x100, PM_REMOVE))
            events.push_back({msg.message, msg.wParam, msg.lParam});
        return events;
    }

    HWND hWnd;
};

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file's contents. Open or write failures are not reported.
inline void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class ServiceTest : public ::testing::Test
{
protected:
    // A failed ASSERT here stops the test before any folder name is chosen.
    void SetUp() override
    {
        ASSERT_TRUE(api.IsLoaded()) << "Q2DBSrv.dll not beside the test";
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id and a counter shared by all fixtures give each test of each process its
        // own folder.
        static int serial = 0;
        folder = std::string(temp) + "r8proj_" + std::to_string(GetCurrentProcessId()) + "_" +
                 std::to_string(++serial);
        // String-literal concatenation, so the project file macro must expand to a literal.
        file = folder + "\\" Q2DBSRV_PROJECT_FILE;
    }

    void TearDown() override
    {
        // Disconnects before deleting, so no connection of the test still has the project open.
        for (DWORD c : connections)
            api.Q2DB_Disconnect(c);
        if (file.empty())
            return; // a folder another process owns
        DeleteFileA(file.c_str());
        DeleteFileA((file + ".lock").c_str());
        // The temporary name may be left as a directory or as a file, so both removals are tried.
        // Each one simply fails when nothing is there.
        RemoveDirectoryA((file + ".tmp").c_str());
        DeleteFileA((file + ".tmp").c_str());
        RemoveDirectoryA(folder.c_str());
    }

    DWORD Connect(const char* user, HWND window = nullptr, DWORD flags = 0)
    {
        // WM_USER is registered as the notification message only when a window is given. A zero
        // handle means failure and is not kept for disconnection.
        const DWORD c = api.Q2DB_Connect(window, window != nullptr ? WM_USER : 0, flags, 0, user);
        if (c != 0)
            connections.push_back(c);
        return c;
    }

    // Creates the project and opens it for a connection of that user.
    void CreateAndOpen(const char* user = "alice")
    {
        // An ASSERT here only returns from this helper, and the calling SetUp then carries on.
        conn = Connect(user);
        ASSERT_NE(conn, 0u);
        ASSERT_EQ(api.Q2DB_CreateProject(conn, folder.c_str()), Q2DB_OK);
        prj = api.Q2DB_OpenProject(conn, folder.c_str());
        ASSERT_NE(prj, 0u);
        globals = api.Q2DB_FindGroup(conn, prj, "Globals");
        boolType = api.Q2DB_FindType(conn, prj, "BOOL");
        ASSERT_NE(globals, 0u);
        ASSERT_NE(boolType, 0u);
    }

    DWORD NewProgram(const char* name, DWORD flags = 0)
    {
        DWORD id = 0;
        // EXPECT is used because the helper returns a value. On failure the id stays 0.
        EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, name, 1, flags, &id), Q2DB_OK) << name;
        return id;
    }

    DWORD NewVar(DWORD group, const char* name, DWORD flags = 0)
    {
        DWORD id = 0;
        EXPECT_EQ(api.Q2DB_CreateVar(conn, prj, group, name, boolType, flags, &id), Q2DB_OK)
            << name;
        return id;
    }

    // Maps null to "(null)" so comparisons and failure output never stream a null pointer.
    std::string Text(LPCSTR text) { return text != nullptr ? text : "(null)"; }

    CQ2DBSrvLoader& api = CQ2DBSrvLoader::Instance();
    std::string folder, file;
    std::vector<DWORD> connections;
    DWORD conn = 0, prj = 0, globals = 0, boolType = 0;
};
