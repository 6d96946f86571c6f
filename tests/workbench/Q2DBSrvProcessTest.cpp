// Two processes change one project at the same time: no change is lost,
// each sees the other's changes on its next read, and the connections of
// each are told that the project was read again. The second process is
// this test program again, running a case that a normal run leaves out.
#include "ServiceFixture.h"

#include <cstdlib>

namespace
{

constexpr int kChanges = 60;
constexpr const char* kFolderVariable = "Q2DB_TEST_SHARED_FOLDER";

std::string EventName(const char* what, DWORD parent)
{
    return std::string("Q2DBSrvTest_") + what + "_" + std::to_string(parent);
}

// Reads until the variable appears or the time is up.
bool SeesVar(CQ2DBSrvLoader& api, DWORD conn, DWORD prj, const std::string& name)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(10))
        if (api.Q2DB_FindVar(conn, prj, name.c_str()) != 0)
            return true;
    return false;
}

bool ToldOfReload(EventWindow& window)
{
    for (const PostedEvent& e : window.Take())
        if (e.code == Q2DB_EVT_RELOADED)
            return true;
    return false;
}

// Creates kChanges variables named prefix0, prefix1...; each must be
// accepted, whoever else is writing.
void MakeVars(CQ2DBSrvLoader& api, DWORD conn, DWORD prj, DWORD group, DWORD type,
              const std::string& prefix)
{
    for (int i = 0; i < kChanges; ++i)
    {
        const std::string name = prefix + std::to_string(i);
        ASSERT_EQ(api.Q2DB_CreateVar(conn, prj, group, name.c_str(), type, 0, nullptr), Q2DB_OK)
            << name;
    }
}

} // namespace

TEST_F(ServiceTest, TwoProcessesChangingOneProjectLoseNothingAndSeeEachOther)
{
    EventWindow window;
    conn = Connect("alice", window.hWnd);
    ASSERT_EQ(api.Q2DB_CreateProject(conn, folder.c_str()), Q2DB_OK);
    prj = api.Q2DB_OpenProject(conn, folder.c_str());
    ASSERT_NE(prj, 0u);
    globals = api.Q2DB_FindGroup(conn, prj, "Globals");
    boolType = api.Q2DB_FindType(conn, prj, "BOOL");

    const DWORD self = GetCurrentProcessId();
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, EventName("ready", self).c_str());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, EventName("go", self).c_str());
    ASSERT_TRUE(ready != nullptr && go != nullptr);
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = std::string("\"") + exe +
                          "\" --gtest_filter=ServiceTest.DISABLED_SecondProcessOfTheSharedProject"
                          " --gtest_also_run_disabled_tests";
    SetEnvironmentVariableA(kFolderVariable, (folder + "|" + std::to_string(self)).c_str());
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child = {};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &child));
    SetEnvironmentVariableA(kFolderVariable, nullptr);
    const bool started = WaitForSingleObject(ready, 60000) == WAIT_OBJECT_0;
    SetEvent(go);
    if (started)
        MakeVars(api, conn, prj, globals, boolType, "Parent");
    EXPECT_EQ(WaitForSingleObject(child.hProcess, 120000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(child.hProcess, &exitCode);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    CloseHandle(ready);
    CloseHandle(go);
    ASSERT_TRUE(started) << "the second process never opened the project";
    EXPECT_EQ(exitCode, 0u) << "the second process failed (its output is above)";

    // Only reads from here: each takes in what the other process saved.
    for (int i = 0; i < kChanges; ++i)
    {
        EXPECT_NE(api.Q2DB_FindVar(conn, prj, ("Parent" + std::to_string(i)).c_str()), 0u) << i;
        EXPECT_NE(api.Q2DB_FindVar(conn, prj, ("Child" + std::to_string(i)).c_str()), 0u) << i;
    }
    EXPECT_EQ(api.Q2DB_GetNbVar(conn, prj, globals), 2 * kChanges);
    // Taking in the other's changes told this process's connection.
    EXPECT_TRUE(ToldOfReload(window));

    // Another program renames a variable and saves the file whole: the next
    // read answers from its text, and the connection is told.
    std::string text = ReadText(file);
    const size_t at = text.find("\nname = Child0\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 14, "\nname = Renamed\n");
    WriteText(file + ".outside", text);
    ASSERT_TRUE(MoveFileExA((file + ".outside").c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_NE(api.Q2DB_FindVar(conn, prj, "Renamed"), 0u);
    EXPECT_EQ(api.Q2DB_FindVar(conn, prj, "Child0"), 0u);
    EXPECT_TRUE(ToldOfReload(window));
    EXPECT_FALSE(ToldOfReload(window)) << "told once, not on every read";
}

// The second process: run by the case above, never on its own.
TEST_F(ServiceTest, DISABLED_SecondProcessOfTheSharedProject)
{
    const char* shared = std::getenv(kFolderVariable);
    ASSERT_NE(shared, nullptr);
    const std::string value = shared;
    const size_t bar = value.find('|');
    ASSERT_NE(bar, std::string::npos);
    folder = value.substr(0, bar);
    const DWORD parent = std::strtoul(value.c_str() + bar + 1, nullptr, 10);
    file.clear(); // the first process cleans up
    EventWindow window;
    conn = Connect("bob", window.hWnd);
    prj = api.Q2DB_OpenProject(conn, folder.c_str());
    ASSERT_NE(prj, 0u);
    globals = api.Q2DB_FindGroup(conn, prj, "Globals");
    boolType = api.Q2DB_FindType(conn, prj, "BOOL");
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName("ready", parent).c_str());
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, EventName("go", parent).c_str());
    ASSERT_TRUE(ready != nullptr && go != nullptr);
    SetEvent(ready);
    ASSERT_EQ(WaitForSingleObject(go, 60000), WAIT_OBJECT_0);
    CloseHandle(ready);
    CloseHandle(go);
    MakeVars(api, conn, prj, globals, boolType, "Child");
    // The first process's changes show up without this one changing anything.
    EXPECT_TRUE(SeesVar(api, conn, prj, "Parent" + std::to_string(kChanges - 1)));
    for (int i = 0; i < kChanges; ++i)
        EXPECT_NE(api.Q2DB_FindVar(conn, prj, ("Child" + std::to_string(i)).c_str()), 0u) << i;
    EXPECT_TRUE(ToldOfReload(window));
}
