// The code-completion engine through its library, over a project of the
// database stand-in: what it reports of a chart program's symbols.
#include "ServiceFixture.h"

namespace
{

using ActivateFn = BOOL(__cdecl*)(DWORD, DWORD, BOOL);
using TakeFn = BOOL(__cdecl*)(DWORD, DWORD);
using ChangeFn = BOOL(__cdecl*)(DWORD, DWORD, DWORD, LPCSTR);
using ReleaseFn = BOOL(__cdecl*)(DWORD, DWORD, DWORD);
using SymbolFn = BOOL(__cdecl*)(DWORD, DWORD, LPCSTR);
using MiscFn = LPCSTR(__cdecl*)(DWORD, DWORD, DWORD, LPCSTR);

template <class F> F Find(HMODULE m, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

// A filling chart: step 1, transition 2 on a variable, step 3 whose actions
// use a variable nobody declared, a timer on a step that does not exist and
// a second assignment of the same output.
const char* const kChart =
    "#info=SFCCHART\r\n"
    "@I1:0,0=1;\r\n@T2:1,0=2;\r\n@S3:2,0=3;\r\n@J4:3,0=1;\r\n"
    "#endinfo\r\n"
    "_step _init GS1;\r\n"
    "#sfc=GS1(0,0)\r\n__BEGIN_N\r\nValve := FALSE;\r\n__END_ACTION\r\n#sfc=end\r\n"
    "_next GT2;\r\n"
    "_trans GT2;\r\n#sfc=GT2(0,1)\r\nbStart AND GS1.T > t#2s\r\n#sfc=end\r\n"
    "_next GS3;\r\n"
    "_step GS3;\r\n#sfc=GS3(0,2)\r\n__BEGIN_N\r\n"
    "Valve := bLevelHigh OR GS9.X; (* bIgnored *)\r\n__END_ACTION\r\n#sfc=end\r\n"
    "_next GS1;\r\n";

class CodeCompletionEngine : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        engine = LoadLibraryA("Q2IS.DLL");
        ASSERT_NE(engine, nullptr);
        activate = Find<ActivateFn>(engine, "Q2IS_Activate");
        take = Find<TakeFn>(engine, "Q2IS_TakeProgram");
        change = Find<ChangeFn>(engine, "Q2IS_ChangeProgram");
        release = Find<ReleaseFn>(engine, "Q2IS_ReleaseProgram");
        undef = Find<SymbolFn>(engine, "Q2IS_IsUndef");
        unknown = Find<SymbolFn>(engine, "Q2IS_IsUnknownSyb");
        multi = Find<SymbolFn>(engine, "Q2IS_IsMultiAssigned");
        misc = Find<MiscFn>(engine, "Q2IS_Misc");
        for (const char* name : {"Q2IS_Activate", "Q2IS_TakeProgram", "Q2IS_ChangeProgram",
                                 "Q2IS_ReleaseProgram", "Q2IS_IsMultiAssigned", "Q2IS_IsUndef",
                                 "Q2IS_IsUnknownSyb", "Q2IS_Misc", "Q2IS_CloseProject"})
            ASSERT_NE(GetProcAddress(engine, name), nullptr) << name;
        CreateAndOpen();
        program = NewProgram("Filling");
        NewVar(globals, "bStart");
        NewVar(globals, "Valve");
        ASSERT_TRUE(activate(prj, conn, TRUE));
        ASSERT_TRUE(take(prj, program));
        ASSERT_TRUE(change(prj, program, 0, kChart));
    }
    void TearDown() override
    {
        activate(prj, 0, FALSE);
        FreeLibrary(engine);
        ServiceTest::TearDown();
    }

    HMODULE engine = nullptr;
    ActivateFn activate = nullptr;
    TakeFn take = nullptr;
    ChangeFn change = nullptr;
    ReleaseFn release = nullptr;
    SymbolFn undef = nullptr, unknown = nullptr, multi = nullptr;
    MiscFn misc = nullptr;
    DWORD program = 0;
};

} // namespace

TEST_F(CodeCompletionEngine, ReportsUndefinedVariablesAndMissingSteps)
{
    struct Case
    {
        const char* symbol;
        BOOL undefined, unknownStep;
    };
    const Case cases[] = {
        {"bStart", FALSE, FALSE}, {"BSTART", FALSE, FALSE}, {"bLevelHigh", TRUE, FALSE},
        {"GS1", FALSE, FALSE},    {"GS3.X", FALSE, FALSE},  {"GT2", FALSE, FALSE},
        {"GS9.X", TRUE, TRUE},    {"GS9", TRUE, TRUE},      {"GT7", TRUE, TRUE},
        {"Valve", FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(undef(prj, program, c.symbol), c.undefined) << c.symbol;
        EXPECT_EQ(unknown(prj, program, c.symbol), c.unknownStep) << c.symbol;
    }
    // Comments, time literals and words of the language are no symbols.
    const std::string all = misc(prj, program, 1, "");
    EXPECT_EQ(all.find("BIGNORED"), std::string::npos) << all;
    EXPECT_EQ(all.find("\r\nT\r\n"), std::string::npos) << all;
    EXPECT_EQ(all.find("AND"), std::string::npos) << all;
}

TEST_F(CodeCompletionEngine, FollowsTheProgramText)
{
    EXPECT_TRUE(multi(prj, program, "Valve"));
    EXPECT_FALSE(multi(prj, program, "bStart"));
    // Step 9 added and the second assignment gone.
    std::string text = kChart;
    text.replace(text.find("Valve := FALSE;"), 15, "bStart;");
    text += "_step GS9;\r\n";
    ASSERT_TRUE(change(prj, program, 0, text.c_str()));
    EXPECT_FALSE(unknown(prj, program, "GS9.X"));
    EXPECT_FALSE(multi(prj, program, "Valve"));
    // Released, the program is no longer known.
    ASSERT_TRUE(release(prj, program, 0));
    EXPECT_FALSE(undef(prj, program, "bLevelHigh"));
    EXPECT_FALSE(change(prj, program, 0, kChart));
}

TEST_F(CodeCompletionEngine, CompletesAPrefix)
{
    // Names as declared (the variable) or first written (the code's own).
    EXPECT_STREQ(misc(prj, program, 1, "b"), "bLevelHigh\r\nbStart\r\n");
    EXPECT_STREQ(misc(prj, program, 1, "VAL"), "Valve\r\n");
    EXPECT_STREQ(misc(prj, program, 1, "gs3"), "GS3\r\nGS3.T\r\nGS3.X\r\n");
    // Code 2 adds the words of the language.
    EXPECT_STREQ(misc(prj, program, 2, "b"), "bLevelHigh\r\nBOOL\r\nbStart\r\nBY\r\n");
    EXPECT_STREQ(misc(prj, program, 3, "b"), "");
    EXPECT_STREQ(misc(prj, 12345, 1, "b"), "");
    EXPECT_FALSE(undef(prj, program, nullptr));
    EXPECT_FALSE(take(0, program));
}

// The engine reads the project's variables through the connection that
// opened the project: nothing but the project handle is needed.
TEST_F(CodeCompletionEngine, KnowsTheVariablesWithoutBeingActivated)
{
    ASSERT_TRUE(activate(prj, 0, FALSE));
    ASSERT_TRUE(take(prj, program));
    ASSERT_TRUE(change(prj, program, 0, kChart));
    EXPECT_FALSE(undef(prj, program, "bStart"));
    EXPECT_FALSE(undef(prj, program, "VALVE"));
    EXPECT_TRUE(undef(prj, program, "bLevelHigh"));
    EXPECT_STREQ(misc(prj, program, 1, "bs"), "bStart\r\n");
    // A handle no connection has open knows only the chart.
    ASSERT_TRUE(take(prj + 1000, program));
    ASSERT_TRUE(change(prj + 1000, program, 0, kChart));
    EXPECT_TRUE(undef(prj + 1000, program, "bStart"));
    EXPECT_FALSE(undef(prj + 1000, program, "GS1.X"));
}

// Elements the chart block holds are known as the chart names them, also
// where the program section does not declare them: a macro step is GMn, its
// body's begin step (same number) GSn with its flags.
TEST_F(CodeCompletionEngine, KnowsTheChartsElementsAndTheirFlags)
{
    const char* chart =
        "#info=SFCCHART\r\n"
        "@I1:0,0=1;\r\n@T2:1,0=1;\r\n@M3:2,0=10;Clean\r\n@B4:0,2=10;\r\n"
        "@T5:1,2=10;\r\n@E6:2,2=12;\r\n@N7:4,4=0;GS99 in a note\r\n@J8:3,0=1;\r\n"
        "#endinfo\r\n"
        "_trans GT1;\r\n#sfc=GT1(0,1)\r\nGS10.X AND T1.Q AND INT_TO_REAL(3) > 1.0\r\n#sfc=end\r\n";
    ASSERT_TRUE(change(prj, program, 0, chart));
    struct Case
    {
        const char* symbol;
        BOOL undefined, unknownStep;
    };
    const Case cases[] = {
        {"GM10", FALSE, FALSE},   {"gm10", FALSE, FALSE}, {"GS10.X", FALSE, FALSE},
        {"GS10.T", FALSE, FALSE}, {"GS12", FALSE, FALSE}, {"GS1.X", FALSE, FALSE},
        {"GT10", FALSE, FALSE},   {"GM12", TRUE, TRUE},   {"GS99", TRUE, TRUE},
        {"GS11.X", TRUE, TRUE},   {"T1", TRUE, FALSE},    {"INT_TO_REAL", FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(undef(prj, program, c.symbol), c.undefined) << c.symbol;
        EXPECT_EQ(unknown(prj, program, c.symbol), c.unknownStep) << c.symbol;
    }
    // The flags are offered under the step's name; the macro step's name is
    // not, and a member is no identifier of its own.
    EXPECT_STREQ(misc(prj, program, 1, "GS1"),
                 "GS1\r\nGS1.T\r\nGS1.X\r\nGS10\r\nGS10.T\r\nGS10.X\r\nGS12\r\n"
                 "GS12.T\r\nGS12.X\r\n");
    EXPECT_STREQ(misc(prj, program, 1, "GM"), "");
    EXPECT_STREQ(misc(prj, program, 1, "Q"), "");
}
