// The middleware against a running controller process, as the editor and
// the host use it: connect, open, subscribe, a value change posts message
// 1025 with the identifier and the new value reads back; disconnecting
// leaves no thread and no connection behind.
#include <winsock2.h>
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{

using Connect = DWORD(WINAPI*)(HWND, UINT, BOOL, DWORD, LPCSTR);
using OpenProject = DWORD(WINAPI*)(DWORD, LPCSTR, LPCSTR, LPCSTR, DWORD, DWORD);
using CloseProject = void(WINAPI*)(DWORD, DWORD);
using Disconnect = void(WINAPI*)(DWORD);
using FindSymbol = DWORD(WINAPI*)(DWORD, DWORD, LPCSTR);
using Subscribe = DWORD(WINAPI*)(DWORD, DWORD, LONG, LPCSTR, LPCSTR);
using Unsubscribe = DWORD(WINAPI*)(DWORD, DWORD, LONG);
using GetBin = DWORD(WINAPI*)(DWORD, DWORD, LONG, BYTE*, DWORD*, DWORD*);
using GetText = LPCSTR(WINAPI*)(DWORD, DWORD, LONG, DWORD);
using Step = DWORD(WINAPI*)(DWORD, DWORD, DWORD);
using Write = DWORD(WINAPI*)(DWORD, DWORD, LPCSTR, LPCSTR);
using Read = LPCSTR(WINAPI*)(DWORD, DWORD, LPCSTR);
using Status = LPCSTR(WINAPI*)(DWORD, DWORD);
using Messages = LPCSTR(WINAPI*)(DWORD);
using Breakpoint = DWORD(WINAPI*)(DWORD, DWORD, DWORD, BOOL);
using Simple = DWORD(WINAPI*)(DWORD, DWORD);
using SetProgram = DWORD(WINAPI*)(DWORD, LPCSTR);

// The port the suite's own controller listens on. SetUpTestSuite exports it as Q2MW_PORT so the
// middleware connects there, and the self-start test briefly points Q2MW_PORT at 47932 so that it
// finds no listener.
constexpr int kPort = 47931;

// Gives the folder of the example charts, taken from the R8_EXAMPLES macro; callers append a file
// name such as "/filling-mixing.sfc".
std::string Examples()
{
    return R8_EXAMPLES;
}

// Counts the threads owned by this test process. The disconnect test compares this count before
// and after a connection to see the middleware's own threads come and go.
int ThreadCount()
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 te{};
    te.dwSize = sizeof te;
    int n = 0;
    // A thread snapshot lists the threads of every process in the system, so only entries whose
    // owner is this process are counted.
    for (BOOL more = Thread32First(snap, &te); more; more = Thread32Next(snap, &te))
        if (te.th32OwnerProcessID == GetCurrentProcessId())
            ++n;
    CloseHandle(snap);
    return n;
}

// The session token the controller on a port wrote where the middleware
// looks for it.
std::string Token(int port)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    // The name joins the temp folder, the port and a suffix: port 47931 gives
    // "<temp>sfcrun-47931.token". GetTempPathA ends its path with a backslash, so nothing is
    // inserted between the parts.
    std::ifstream in(std::string(dir) + "sfcrun-" + std::to_string(port) + ".token", std::ios::binary);
    std::string token;
    // Only the first line is the token. A missing file leaves the string empty, and the controller
    // would then refuse the HELLO.
    std::getline(in, token);
    return token;
}

// Waits for message 1025 with first parameter 1 and the identifier.
bool WaitNotification(HWND window, LONG id, DWORD ms = 5000)
{
    // Unsigned tick arithmetic keeps the elapsed time right even if the tick counter wraps during
    // the wait.
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < ms)
    {
        // Every 1025 message for this window is removed, including those for other identifiers.
        // Waiting for 101 therefore also throws away a pending notification for 2, which is why
        // the tests wait in the order the changes happen.
        while (PeekMessageA(&msg, window, 1025, 1025, PM_REMOVE))
            if (msg.wParam == 1 && msg.lParam == id)
                return true;
        // Polls every 10 ms, so the default 5000 ms allows about 500 rounds.
        Sleep(10);
    }
    return false;
}

// The 100 ms sleep lets notifications already on their way arrive first. Everything queued is then
// discarded, so the next WaitNotification sees only later changes.
void DrainNotifications(HWND window)
{
    MSG msg;
    Sleep(100);
    while (PeekMessageA(&msg, window, 1025, 1025, PM_REMOVE))
    {
    }
}

// Holds one controller process for the whole suite, shared by all tests. Each test gets a fresh
// load of Q2MW.dll and a fresh message window, which receives the 1025 messages the middleware is
// told to post.
class Middleware : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set before any test loads the library, so every connection made through ConnectNow goes
        // to the controller started below.
        SetEnvironmentVariableA("Q2MW_PORT", std::to_string(kPort).c_str());
        std::string command = "sfcrun.exe --port " + std::to_string(kPort);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        // CreateProcessA may write into its command line, so it gets the string's own writable
        // buffer rather than a literal.
        ASSERT_TRUE(CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                                   &si, &server_));
        // Only the process handle is needed later, to wait for the exit, so the thread handle is
        // closed at once.
        CloseHandle(server_.hThread);
    }

    static void TearDownTestSuite()
    {
        // Ask the server to end through the protocol, then wait for it.
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(kPort);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Shutdown is sent only if the controller still accepts connections. HELLO with the token
        // must come first, because the controller refuses commands before it, as the token test
        // shows.
        if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        {
            const std::string request = "HELLO " + Token(kPort) + "\nSHUTDOWN\n";
            send(s, request.data(), static_cast<int>(request.size()), 0);
            // Gives the controller time to read the request before the socket closes under it.
            Sleep(200);
        }
        closesocket(s);
        WSACleanup();
        // If the controller has not ended within 5 s, it is killed with exit code 1 so that no
        // process is left behind.
        if (WaitForSingleObject(server_.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(server_.hProcess, 1);
        CloseHandle(server_.hProcess);
    }

    void SetUp() override
    {
        lib_ = LoadLibraryA("Q2MW.dll");
        ASSERT_NE(lib_, nullptr);
        // The HWND_MESSAGE parent makes a message-only window: it is never shown but can receive
        // the posted 1025 messages that PeekMessageA reads on this thread.
        window_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
    }

    void TearDown() override
    {
        DestroyWindow(window_);
        FreeLibrary(lib_);
    }

    template <typename F>
    F Entry(const char* name)
    {
        // Looks the export up on every call and yields null when the name is not exported. The
        // cast goes through void* to get from FARPROC to the typed pointer.
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(lib_, name)));
    }

    // Connects, waiting for the server started by the suite.
    DWORD ConnectNow()
    {
        // Retries 100 times, 50 ms apart, which is about 5 s, because the controller started by
        // the suite may not be listening yet. It returns 0 only if every attempt fails.
        for (int k = 0; k < 100; ++k)
        {
            // The window and message 1025 are where the middleware posts value changes; "tester"
            // is passed as the last argument.
            if (DWORD c = Entry<Connect>("Q2MW_Connect")(window_, 1025, TRUE, 0, "tester"))
                return c;
            Sleep(50);
        }
        return 0;
    }

    static PROCESS_INFORMATION server_;
    HMODULE lib_ = nullptr;
    HWND window_ = nullptr;
};

// The static member needs this definition outside the class; it is zero-initialised until
// SetUpTestSuite fills it.
PROCESS_INFORMATION Middleware::server_;

TEST_F(Middleware, ValueChangePostsTheIdentifierAndTheNewValueReadsBack)
{
    const DWORD conn = ConnectNow();
    ASSERT_NE(conn, 0u);
    const std::string chart = Examples() + "/filling-mixing.sfc";
    const DWORD prj = Entry<OpenProject>("Q2MW_OpenProject")(conn, chart.c_str(), "?", "?", 0, 0);
    ASSERT_NE(prj, 0u) << Entry<Messages>("Q2MW_GetLastMessages")(conn);
    // Start is forced off first because the controller is shared by the suite. A Step of 0 cycles
    // returns 0, so the return value counts the cycles run.
    Entry<Write>("Q2MW_WriteValue")(conn, prj, "bStart", "FALSE");
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 0), 0u);
    // The names the editor tries, in its order.
    const auto find = Entry<FindSymbol>("Q2MW_FindSymbolByName");
    // The name forms are tried in the editor's order: program/step is found, an instance form
    // without a known instance is not, another program's name is not, and a bare name is.
    EXPECT_NE(find(conn, prj, "filling-mixing/GS3"), 0u);
    EXPECT_EQ(find(conn, prj, "Instance.GS3"), 0u);
    EXPECT_EQ(find(conn, prj, "Other/GS3"), 0u);
    EXPECT_NE(find(conn, prj, "GS3"), 0u);
    EXPECT_NE(find(conn, prj, "rLevel"), 0u);
    // Told where the program runs, the parent/instance form is known too.
    EXPECT_EQ(find(conn, prj, "Line/Inst.GS3"), 0u);
    // Opening the same chart again with an instance and a parent returns the same project handle.
    // From then on "Line/Inst.GS3" and "Inst.rLevel" resolve as well.
    ASSERT_EQ(Entry<OpenProject>("Q2MW_OpenProject")(conn, chart.c_str(), "Inst", "Line", 0, 0), prj);
    EXPECT_NE(find(conn, prj, "Line/Inst.GS3"), 0u);
    EXPECT_NE(find(conn, prj, "Inst.rLevel"), 0u);
    EXPECT_EQ(find(conn, prj, "GS99"), 0u);
    EXPECT_EQ(find(conn, prj, nullptr), 0u);
    // A connection handle that was never opened finds nothing, even for a name that exists.
    EXPECT_EQ(find(conn + 100, prj, "GS3"), 0u);

    const auto subscribe = Entry<Subscribe>("Q2MW_Subscribe");
    // The identifiers 2, 101 and 7 are chosen by the caller and come back as lParam of message
    // 1025; 0 means success. An unknown name or a literal is refused with a nonzero result.
    ASSERT_EQ(subscribe(conn, prj, 2, "GS2", ""), 0u);
    ASSERT_EQ(subscribe(conn, prj, 101, "GT1", "filling-mixing"), 0u);
    ASSERT_EQ(subscribe(conn, prj, 7, "rLevel", ""), 0u);
    EXPECT_NE(subscribe(conn, prj, 8, "NoSuchName", "filling-mixing"), 0u);
    EXPECT_NE(subscribe(conn, prj, 9, "TRUE", ""), 0u); // a literal is no symbol
    // A subscription posts its starting value at once, so identifier 2 is notified without any
    // change. The drain then removes the other starting values so that later waits see only real
    // changes.
    ASSERT_TRUE(WaitNotification(window_, 2)); // the value it starts with
    DrainNotifications(window_);

    const auto bin = Entry<GetBin>("Q2MW_GetIDBinValue");
    BYTE type = 0xFF;
    DWORD length = 0;
    DWORD value = 0;
    ASSERT_EQ(bin(conn, prj, 2, &type, &length, &value), 0u);
    // In this test the low bit of the type byte follows the step: 0 before it is active, 1 once it
    // is.
    EXPECT_EQ(type & 1, 0);
    EXPECT_NE(length, 0u);

    // Start pressed: GT1 becomes true, then step 2 becomes active.
    ASSERT_EQ(Entry<Write>("Q2MW_WriteValue")(conn, prj, "bStart", "TRUE"), 0u);
    ASSERT_TRUE(WaitNotification(window_, 101));
    ASSERT_EQ(bin(conn, prj, 101, &type, &length, &value), 0u);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 2), 2u);
    ASSERT_TRUE(WaitNotification(window_, 2));
    ASSERT_EQ(bin(conn, prj, 2, &type, &length, &value), 0u);
    EXPECT_EQ(type & 1, 1);
    EXPECT_STREQ(Entry<GetText>("Q2MW_GetIDStringValue")(conn, prj, 2, 0), "TRUE");
    Entry<Step>("Q2MW_Step")(conn, prj, 10);
    ASSERT_TRUE(WaitNotification(window_, 7));
    EXPECT_STREQ(Entry<GetText>("Q2MW_GetIDStringValue")(conn, prj, 7, 0), "5.5");
    // At 10 ms a cycle (600 cycles are 6 s in the self-start test), T#110ms is eleven cycles with
    // GS2 active: the last of the two earlier cycles plus these ten.
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "GS2.T"), "T#110ms");
    // An unknown name reads as a null pointer, not as an empty string.
    EXPECT_EQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "nothing"), nullptr);

    // No notification after unsubscribing; an unknown identifier reads nothing.
    ASSERT_EQ(Entry<Unsubscribe>("Q2MW_Unsubscribe")(conn, prj, 7), 0u);
    // Unsubscribing the same identifier twice fails the second time.
    EXPECT_NE(Entry<Unsubscribe>("Q2MW_Unsubscribe")(conn, prj, 7), 0u);
    DrainNotifications(window_);
    Entry<Step>("Q2MW_Step")(conn, prj, 5);
    // The wait is only 300 ms, since what is checked is that no notification comes.
    EXPECT_FALSE(WaitNotification(window_, 7, 300));
    EXPECT_NE(bin(conn, prj, 7, &type, &length, &value), 0u);
    EXPECT_NE(bin(conn, prj + 1, 2, &type, &length, &value), 0u);

    Entry<CloseProject>("Q2MW_CloseProject")(conn, prj);
    // Once the project is closed, its identifiers read nothing any more.
    EXPECT_NE(bin(conn, prj, 2, &type, &length, &value), 0u);
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
    Entry<Disconnect>("Q2MW_Disconnect")(conn); // twice is harmless
}

TEST_F(Middleware, BreakpointPausesTheController)
{
    const DWORD conn = ConnectNow();
    ASSERT_NE(conn, 0u);
    const std::string chart = Examples() + "/filling-mixing.sfc";
    const DWORD prj = Entry<OpenProject>("Q2MW_OpenProject")(conn, chart.c_str(), "?", "?", 0, 0);
    ASSERT_NE(prj, 0u);
    // The reset puts the shared controller back at its start, whatever the earlier test left. The
    // breakpoint is set on element 1, while element 77 is refused.
    ASSERT_EQ(Entry<Simple>("Q2MW_Reset")(conn, prj), 0u);
    ASSERT_EQ(Entry<Breakpoint>("Q2MW_SetBreakpoint")(conn, prj, 1, TRUE), 0u);
    EXPECT_NE(Entry<Breakpoint>("Q2MW_SetBreakpoint")(conn, prj, 77, TRUE), 0u);
    ASSERT_EQ(Entry<Write>("Q2MW_WriteValue")(conn, prj, "bStart", "TRUE"), 0u);
    // With the breakpoint, 50 requested cycles stop after one, and the status then starts with
    // "paused 0 1 ".
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 50), 1u); // the first cycle, then the pause
    EXPECT_EQ(std::string(Entry<Status>("Q2MW_GetStatus")(conn, prj)).rfind("paused 0 1 ", 0), 0u);
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "GS1"), "TRUE");
    // A Step while paused still runs one cycle, which moves the chart on to GS2.
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 1), 1u);
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "GS2"), "TRUE");
    // Cleared before leaving, since the controller process outlives this test.
    Entry<Breakpoint>("Q2MW_SetBreakpoint")(conn, prj, 1, FALSE);
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
}

TEST_F(Middleware, LoadErrorsComeBackAsMessageLines)
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    const std::string path = std::string(dir) + "q2mw-bad.sfc";
    // A chart whose initial step names GT4 as its successor while GT4 is never declared.
    std::ofstream(path, std::ios::binary) << "_step _init GS1;\r\n_next GT4;\r\n";
    const DWORD conn = ConnectNow();
    ASSERT_NE(conn, 0u);
    EXPECT_EQ(Entry<OpenProject>("Q2MW_OpenProject")(conn, path.c_str(), "?", "?", 0, 0), 0u);
    // The message line is the file name without folder or extension, the step, and the reason,
    // ended by CRLF.
    EXPECT_STREQ(Entry<Messages>("Q2MW_GetLastMessages")(conn), "q2mw-bad: GS1: successor GT4 is not declared\r\n");
    // A missing file and a null path both fail with 0.
    EXPECT_EQ(Entry<OpenProject>("Q2MW_OpenProject")(conn, "Z:\\no\\such.sfc", "?", "?", 0, 0), 0u);
    EXPECT_EQ(Entry<OpenProject>("Q2MW_OpenProject")(conn, nullptr, "?", "?", 0, 0), 0u);
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
}

TEST_F(Middleware, DisconnectLeavesNoThreadOrConnectionBehind)
{
    // A first round lets the system start what it keeps for sockets.
    DWORD conn = ConnectNow();
    ASSERT_NE(conn, 0u);
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
    // The baseline is taken after one full round, so that whatever the first socket use starts
    // does not count as the middleware's own threads.
    const int threads = ThreadCount();
    for (int round = 0; round < 3; ++round)
    {
        conn = ConnectNow();
        ASSERT_NE(conn, 0u);
        EXPECT_EQ(ThreadCount(), threads + 2); // the receiving and the sending thread
        Entry<Disconnect>("Q2MW_Disconnect")(conn);
        // Each round must return exactly to the baseline, so a thread left behind per connection
        // would show up by the second round.
        EXPECT_EQ(ThreadCount(), threads);
    }
    // The controller sees one client left: the one asking.
    const std::string chart = Examples() + "/filling-mixing.sfc";
    conn = ConnectNow();
    const DWORD prj = Entry<OpenProject>("Q2MW_OpenProject")(conn, chart.c_str(), "?", "?", 0, 0);
    ASSERT_NE(prj, 0u);
    std::string status;
    // Polls for up to 2.5 s because the controller may still count the clients that have just
    // left.
    for (int k = 0; k < 50; ++k)
    {
        status = Entry<Status>("Q2MW_GetStatus")(conn, prj);
        // The size check keeps substr from throwing when the status is shorter than two
        // characters.
        if (status.size() > 2 && status.substr(status.size() - 2) == " 1")
            break;
        Sleep(50);
    }
    EXPECT_EQ(status.substr(status.size() - 2), " 1") << status;
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
}

TEST_F(Middleware, StartsItsOwnControllerWhenNoneListens)
{
    // Points the middleware at a port where nothing listens and gives no user name. Q2MW_PORT is
    // restored straight after, so that later ConnectNow calls go to the suite's controller.
    SetEnvironmentVariableA("Q2MW_PORT", "47932");
    const DWORD conn = Entry<Connect>("Q2MW_Connect")(window_, 1025, TRUE, 0, nullptr);
    SetEnvironmentVariableA("Q2MW_PORT", std::to_string(kPort).c_str());
    ASSERT_NE(conn, 0u);
    const std::string chart = Examples() + "/cleaning-macro.sfc";
    const DWORD prj = Entry<OpenProject>("Q2MW_OpenProject")(conn, chart.c_str(), "?", "?", 0, 0);
    ASSERT_NE(prj, 0u);
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 600), 600u); // 6 s of production
    // GS10 being active after 600 cycles shows that the controller the middleware started runs the
    // chart.
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "GS10"), "TRUE");
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
    // The controller it started ends with its last client.
    SetEnvironmentVariableA("Q2MW_PORT", "47932");
    DWORD again = 0;
    // Probes the port up to 40 times, 100 ms apart. again becomes 1 only when a connection is
    // refused, meaning the started controller has gone.
    for (int k = 0; k < 40 && again == 0; ++k)
    {
        Sleep(100);
        WSADATA wsa;
        WSAStartup(MAKEWORD(2, 2), &wsa);
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(47932);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            again = 1;
        closesocket(s);
        WSACleanup();
    }
    SetEnvironmentVariableA("Q2MW_PORT", std::to_string(kPort).c_str());
    EXPECT_EQ(again, 1u);
}

TEST_F(Middleware, ProjectFolderDeclaresTheDatabaseVariables)
{
    // A project made through the database service, its chart beside it.
    HMODULE db = LoadLibraryA("Q2DBSrv.dll");
    ASSERT_NE(db, nullptr);
    // Each entry point of the database service is resolved by name; any null entry fails the test
    // at the ASSERT below.
    const auto dbConnect = reinterpret_cast<DWORD(WINAPI*)(HWND, UINT, DWORD, DWORD, LPCSTR)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_Connect")));
    const auto dbCreate = reinterpret_cast<DWORD(WINAPI*)(DWORD, LPCSTR)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_CreateProject")));
    const auto dbOpen = reinterpret_cast<DWORD(WINAPI*)(DWORD, LPCSTR)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_OpenProject")));
    const auto dbFindGroup = reinterpret_cast<DWORD(WINAPI*)(DWORD, DWORD, LPCSTR)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_FindGroup")));
    const auto dbFindType = reinterpret_cast<DWORD(WINAPI*)(DWORD, DWORD, LPCSTR)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_FindType")));
    const auto dbCreateVar = reinterpret_cast<DWORD(WINAPI*)(DWORD, DWORD, DWORD, LPCSTR, DWORD, DWORD, DWORD*)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_CreateVar")));
    const auto dbCreateProgram = reinterpret_cast<DWORD(WINAPI*)(DWORD, DWORD, LPCSTR, DWORD, DWORD, DWORD*)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_CreateProgram")));
    const auto dbSetInit = reinterpret_cast<DWORD(WINAPI*)(DWORD, DWORD, DWORD, LPCSTR)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_SetVarInitValue")));
    const auto dbClose = reinterpret_cast<void(WINAPI*)(DWORD, DWORD)>(
        reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_CloseProject")));
    const auto dbDisconnect =
        reinterpret_cast<void(WINAPI*)(DWORD)>(reinterpret_cast<void*>(GetProcAddress(db, "Q2DB_Disconnect")));
    ASSERT_TRUE(dbConnect && dbCreate && dbOpen && dbFindGroup && dbFindType && dbCreateVar && dbCreateProgram &&
                dbSetInit && dbClose && dbDisconnect);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id and tick count make the folder name differ between runs, so
    // Q2DB_CreateProject gets a new folder each time.
    const std::string folder = std::string(temp) + "q2mw-project-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(GetTickCount());
    const DWORD dbc = dbConnect(nullptr, 0, 0, 0, "tester");
    ASSERT_NE(dbc, 0u);
    ASSERT_EQ(dbCreate(dbc, folder.c_str()), 0u);
    const DWORD dbp = dbOpen(dbc, folder.c_str());
    ASSERT_NE(dbp, 0u);
    const DWORD globals = dbFindGroup(dbc, dbp, "Globals");
    DWORD id = 0;
    ASSERT_EQ(dbCreateVar(dbc, dbp, globals, "Go", dbFindType(dbc, dbp, "BOOL"), 0, &id), 0u);
    // id is overwritten by each create, so the initial value "5" is set on Count, the variable
    // created just before it.
    ASSERT_EQ(dbCreateVar(dbc, dbp, globals, "Count", dbFindType(dbc, dbp, "DINT"), 0, &id), 0u);
    ASSERT_EQ(dbSetInit(dbc, dbp, id, "5"), 0u);
    ASSERT_EQ(dbCreateProgram(dbc, dbp, "Mixer", 1, 0, &id), 0u);
    ASSERT_EQ(dbCreateProgram(dbc, dbp, "Filler", 1, 0, &id), 0u);
    // Ghost gets no .sfc file, unlike Mixer and Filler.
    ASSERT_EQ(dbCreateProgram(dbc, dbp, "Ghost", 1, 0, &id), 0u); // no source
    // Filler adds 100 to Count every cycle and never leaves GS1, since GT1 is FALSE.
    std::ofstream(folder + "\\Filler.sfc", std::ios::binary)
        << "_step _init GS1;\r\n#sfc=GS1(0,0)\r\nCount := Count + 100;\r\n#sfc=end\r\n_next GT1;\r\n"
           "_trans GT1;\r\n#sfc=GT1(0,1)\r\nFALSE\r\n#sfc=end\r\n_next GS1;\r\n";
    // Mixer adds 1 to Count in GS1 and moves to GS2 once Go is true.
    std::ofstream(folder + "\\Mixer.sfc", std::ios::binary)
        << "_step _init GS1;\r\n#sfc=GS1(0,0)\r\nCount := Count + 1;\r\n#sfc=end\r\n_next GT1;\r\n_trans GT1;\r\n"
           "#sfc=GT1(0,1)\r\nGo\r\n#sfc=end\r\n_next GS2;\r\n_step GS2;\r\n";

    const DWORD conn = ConnectNow();
    ASSERT_NE(conn, 0u);
    // A folder is opened here instead of a chart file. Without a program set, Mixer is what runs,
    // as Mixer/GS2 shows.
    const DWORD prj = Entry<OpenProject>("Q2MW_OpenProject")(conn, folder.c_str(), "?", "?", 0, 0);
    ASSERT_NE(prj, 0u) << Entry<Messages>("Q2MW_GetLastMessages")(conn);
    EXPECT_NE(Entry<FindSymbol>("Q2MW_FindSymbolByName")(conn, prj, "Mixer/GS2"), 0u);
    EXPECT_NE(Entry<FindSymbol>("Q2MW_FindSymbolByName")(conn, prj, "Count"), 0u);
    ASSERT_EQ(Entry<Simple>("Q2MW_Reset")(conn, prj), 0u);
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 3), 3u);
    // The database's initial value is where a reset starts.
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "Count"), "8");
    ASSERT_EQ(Entry<Write>("Q2MW_WriteValue")(conn, prj, "Go", "TRUE"), 0u);
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 1), 1u);
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "GS2"), "TRUE");

    // A second editor names its program: both run side by side, each
    // connection sees its own.
    const DWORD other = ConnectNow();
    ASSERT_NE(other, 0u);
    // "filler" selects Filler, so the program name is matched without regard to case.
    ASSERT_EQ(Entry<SetProgram>("Q2MW_SetProgram")(other, "filler"), 0u);
    const DWORD prj2 = Entry<OpenProject>("Q2MW_OpenProject")(other, folder.c_str(), "?", "?", 0, 0);
    ASSERT_NE(prj2, 0u) << Entry<Messages>("Q2MW_GetLastMessages")(other);
    EXPECT_NE(Entry<FindSymbol>("Q2MW_FindSymbolByName")(other, prj2, "Filler/GS1"), 0u);
    // GS2 belongs only to Mixer, so it is unknown in the second connection's project.
    EXPECT_EQ(Entry<FindSymbol>("Q2MW_FindSymbolByName")(other, prj2, "GS2"), 0u);
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(other, prj2, 1), 1u);
    // Filler's one cycle gives 5 + 100 = 105, while the first connection's Count stays 8, so each
    // connection has its own state.
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(other, prj2, "Count"), "105");
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "Count"), "8");
    EXPECT_STREQ(Entry<Read>("Q2MW_ReadValue")(conn, prj, "GS2"), "TRUE");
    // A named program that is not there, or whose source is missing, fails
    // with a message saying so.
    ASSERT_EQ(Entry<SetProgram>("Q2MW_SetProgram")(other, "Ghost"), 0u);
    EXPECT_EQ(Entry<OpenProject>("Q2MW_OpenProject")(other, folder.c_str(), "?", "?", 0, 0), 0u);
    EXPECT_NE(std::string(Entry<Messages>("Q2MW_GetLastMessages")(other)).find("source of the program Ghost is missing"),
              std::string::npos);
    ASSERT_EQ(Entry<SetProgram>("Q2MW_SetProgram")(other, "Nobody"), 0u);
    EXPECT_EQ(Entry<OpenProject>("Q2MW_OpenProject")(other, folder.c_str(), "?", "?", 0, 0), 0u);
    EXPECT_STREQ(Entry<Messages>("Q2MW_GetLastMessages")(other), "Q2MW: the project has no SFC program Nobody\r\n");
    Entry<Disconnect>("Q2MW_Disconnect")(other);
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
    dbClose(dbc, dbp);
    dbDisconnect(dbc);
    FreeLibrary(db);
}

// A raw client of the controller, as another local process would be.
SOCKET RawClient()
{
    // Needs WSAStartup to have been called, which the test does first. A failed connect closes the
    // socket and returns INVALID_SOCKET.
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(kPort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    {
        closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

std::string Exchange(SOCKET s, const std::string& request)
{
    send(s, request.data(), static_cast<int>(request.size()), 0);
    DWORD ms = 2000;
    // The 2 s receive timeout makes a missing answer give an empty string instead of blocking the
    // test.
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    char buf[4096];
    // A single recv of at most 4096 bytes is taken as the whole answer.
    const int n = recv(s, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

TEST_F(Middleware, OnlyAClientWithTheTokenIsServedAndOneThatDoesNotReadIsLetGo)
{
    const DWORD conn = ConnectNow(); // the controller is up, with a program
    ASSERT_NE(conn, 0u);
    const std::string chart = Examples() + "/filling-mixing.sfc";
    const DWORD prj = Entry<OpenProject>("Q2MW_OpenProject")(conn, chart.c_str(), "?", "?", 0, 0);
    ASSERT_NE(prj, 0u);
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET stranger = RawClient();
    ASSERT_NE(stranger, INVALID_SOCKET);
    // Before HELLO every command is refused with this line, and a wrong token gets its own error.
    EXPECT_EQ(Exchange(stranger, "SHUTDOWN\n"), "ERR HELLO with the session token first\n");
    EXPECT_EQ(Exchange(stranger, "HELLO 0000\n"), "ERR wrong session token\n");
    closesocket(stranger);

    // A client that asks for much and never reads: its queue passes the
    // bound and it is disconnected; the others are served all along.
    SOCKET sleeper = RawClient();
    ASSERT_NE(sleeper, INVALID_SOCKET);
    ASSERT_EQ(Exchange(sleeper, "HELLO " + Token(kPort) + "\n"), "OK sfcrun 2\n");
    ASSERT_EQ(Exchange(sleeper, "DECLARE Big STRING\n"), "OK\n");
    // Stores a 500000-character value, so each READ of Big answers with at least that many bytes.
    ASSERT_EQ(Exchange(sleeper, "WRITE Big " + std::string(500000, 'x') + "\n"), "OK\n");
    std::string reads;
    for (int k = 0; k < 150; ++k)
        reads += "READ Big\n";
    // 150 reads are queued and never read here: at least 150 × 500000 = 75,000,000 bytes of
    // answers for the controller to hold.
    send(sleeper, reads.data(), static_cast<int>(reads.size()), 0);

    // While the sleeper's queue grows, the middleware's connection is still served: five cycles
    // run and the status comes back.
    EXPECT_EQ(Entry<Step>("Q2MW_Step")(conn, prj, 5), 5u);
    EXPECT_NE(Entry<Status>("Q2MW_GetStatus")(conn, prj), nullptr);

    // What the sleeper gets is cut short: fewer than all the answers, then
    // the end of the stream.
    std::size_t got = 0;
    char buf[65536];
    DWORD wait = 5000;
    setsockopt(sleeper, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&wait), sizeof wait);
    // Reads until the stream ends or 5 s pass without data; recv returns 0 or less in both cases.
    for (;;)
    {
        const int n = recv(sleeper, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    // The full answers would be at least 75,000,000 bytes, so a smaller total means the controller
    // dropped the sleeper before sending them all.
    EXPECT_LT(got, 150u * 500000u);
    closesocket(sleeper);
    Entry<Disconnect>("Q2MW_Disconnect")(conn);
    // Matches the WSAStartup made at the start of this test.
    WSACleanup();
}

} // namespace

