// The editor and the real code-completion engine together, as a host uses
// them: R8EditSFC.dll opens a project of the real database library and takes
// its program; the questions a code window asks then go to Q2IS.DLL, which
// the editor loaded into this process, with nothing but the project handle
// and the program's identifier. Nothing here tells the engine anything the
// editor did not.
#include "EditorHarness.h"

#include "projectdb/Q2DBSrvApi.h"

#include <fstream>

namespace
{

using SymbolFn = BOOL(__cdecl*)(DWORD, DWORD, LPCSTR);
using MiscFn = LPCSTR(__cdecl*)(DWORD, DWORD, DWORD, LPCSTR);

// A project with the mixer's variables, a timer instance and the program.
const char* const kProject = "[project]\n"
                             "format = 1\n"
                             "next = 30\n"
                             "[type 1]\nname = BOOL\nflags = 1\n"
                             "[type 2]\nname = REAL\nflags = 1\n"
                             "[type 3]\nname = TON\nflags = 8\n"
                             "[group 15]\nname = Globals\nkind = 1\n"
                             "[program 16]\nname = Mixer\nlanguage = 1\ngroup = 17\n"
                             "[group 17]\nname = Mixer\nkind = 2\nowner = 16\n"
                             "[var 18]\nname = rLevel\ngroup = 15\ntype = 2\n"
                             "[var 19]\nname = bStartButton\ngroup = 15\ntype = 1\n"
                             "[var 20]\nname = tFill\ngroup = 17\ntype = 3\n";

// Step 1, transition 1, the macro step 10 with its body (begin step 10, end
// step 11) beside it; the condition uses a variable nobody declared.
const char* const kChart =
    "#info=SFCCHART\n"
    "@I1:0,0=1;\n@T2:1,0=1;\n@M3:2,0=10;\n@B4:0,2=10;\n@T5:1,2=10;\n@E6:2,2=11;\n"
    "#endinfo\n"
    "_step _init GS1;\n_next GT1;\n"
    "_trans GT1;\n#sfc=GT1(0,1)\nbStartButton AND bMissing\n#sfc=end\n_next GS10;\n"
    "_step GS10;\n_next GT10;\n_trans GT10;\n_next GS11;\n_step GS11;\n";

class EditorWithEngine : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + "r8complete_" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder.c_str(), nullptr);
        std::ofstream(folder + "\\project.q2db", std::ios::binary) << kProject;
        ASSERT_EQ(Exec({"SetProjectPath", folder.c_str()}), 1u) << "the project did not open";
        engine = static_cast<DWORD>(Exec({"GetProjectID"}));
        ASSERT_NE(engine, 0u);
        program = FindProgram("Mixer");
        ASSERT_NE(program, 0u);
        programId = std::to_string(program);
        // The library the editor loaded; this handle only finds its entries.
        HMODULE library = GetModuleHandleA("Q2IS.DLL");
        ASSERT_NE(library, nullptr) << "the editor did not load the engine";
        undef = Find<SymbolFn>(library, "Q2IS_IsUndef");
        unknown = Find<SymbolFn>(library, "Q2IS_IsUnknownSyb");
        misc = Find<MiscFn>(library, "Q2IS_Misc");
        ASSERT_TRUE(undef != nullptr && unknown != nullptr && misc != nullptr);
    }
    void TearDown() override
    {
        EditorTest::TearDown();
        DeleteFileA((folder + "\\project.q2db").c_str());
        DeleteFileA((folder + "\\project.q2db.lock").c_str());
        RemoveDirectoryA(folder.c_str());
    }

    template <class F> static F Find(HMODULE m, const char* name)
    {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
    }
    // The program's identifier, as the host finds it: a read of its own.
    DWORD FindProgram(const char* name)
    {
        HMODULE db = GetModuleHandleA(Q2DBSRV_LIBRARY);
        const auto connect = Find<PFN_Q2DB_Connect>(db, "Q2DB_Connect");
        const auto open = Find<PFN_Q2DB_OpenProject>(db, "Q2DB_OpenProject");
        const auto find = Find<PFN_Q2DB_FindProgram>(db, "Q2DB_FindProgram");
        const auto close = Find<PFN_Q2DB_CloseProject>(db, "Q2DB_CloseProject");
        const auto disconnect = Find<PFN_Q2DB_Disconnect>(db, "Q2DB_Disconnect");
        if (!connect || !open || !find || !close || !disconnect)
            return 0;
        const DWORD conn = connect(nullptr, 0, 0, 0, "lookup");
        const DWORD prj = open(conn, folder.c_str());
        const DWORD id = prj != 0 ? find(conn, prj, name) : 0;
        if (prj != 0)
            close(conn, prj);
        disconnect(conn);
        return id;
    }
    BOOL Undefined(const char* name) { return undef(engine, program, name); }
    std::string Complete(const char* prefix, DWORD code = 1)
    {
        return misc(engine, program, code, prefix);
    }

    std::string folder;
    DWORD engine = 0;
    DWORD program = 0;
    std::string programId;
    SymbolFn undef = nullptr, unknown = nullptr;
    MiscFn misc = nullptr;
};

} // namespace

// The host's order: project, chart, then the program's identifier.
TEST_F(EditorWithEngine, AChartLoadedBeforeTheProgramIsTakenIsKnownAtOnce)
{
    Exec({"SetText", kChart});
    Exec({"SetID", programId.c_str()});
    struct Case
    {
        const char* name;
        BOOL undefined;
    };
    const Case cases[] = {
        {"rLevel", FALSE},  {"RLEVEL", FALSE},   {"bStartButton", FALSE}, {"tFill", FALSE},
        {"tFill.Q", FALSE}, {"tFill.ET", FALSE}, {"tFill.XY", TRUE},      {"bMissing", TRUE},
        {"GS1.X", FALSE},   {"GS10.T", FALSE},   {"GS11.X", FALSE},       {"GT10", FALSE},
        {"GM10", FALSE},    {"GS12.X", TRUE},    {"GM11", TRUE},          {"MAX", FALSE},
        {"TRUE", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Undefined(c.name), c.undefined) << c.name;
    EXPECT_FALSE(unknown(engine, program, "GM10"));
    EXPECT_TRUE(unknown(engine, program, "GM11"));
    // Names as declared; members of the timer; step flags; keywords on code 2.
    EXPECT_EQ(Complete("r"), "rLevel\r\n");
    EXPECT_EQ(Complete("TF"), "tFill\r\ntFill.ET\r\ntFill.IN\r\ntFill.PT\r\ntFill.Q\r\n");
    EXPECT_EQ(Complete("gs10"), "GS10\r\nGS10.T\r\nGS10.X\r\n");
    EXPECT_EQ(Complete("RE"), "");
    EXPECT_EQ(Complete("RE", 2), "REAL\r\nREPEAT\r\nRETURN\r\n");
}

// The other order: program first, then the chart from a file; then edits.
TEST_F(EditorWithEngine, LoadsAndEditsReachTheEngine)
{
    Exec({"SetID", programId.c_str()});
    EXPECT_TRUE(Undefined("GS1.X")) << "an empty chart has no step";
    const std::string file = folder + "\\Mixer.sfc";
    std::ofstream(file, std::ios::binary) << kChart;
    Exec({"Load", file.c_str()});
    EXPECT_FALSE(Undefined("GS1.X"));
    EXPECT_FALSE(Undefined("GM10"));
    // A step inserted by the user (the next number, 12) is known after that
    // edit; undone, it goes again.
    Exec({"GotoXY", "5", "0"});
    Exec({"InsertStep"});
    ASSERT_NE(Text({"GetText"}).find("=12;"), std::string::npos) << Text({"GetText"});
    EXPECT_FALSE(Undefined("GS12.X"));
    Exec({"Undo"});
    EXPECT_TRUE(Undefined("GS12.X"));
    DeleteFileA(file.c_str());
}
