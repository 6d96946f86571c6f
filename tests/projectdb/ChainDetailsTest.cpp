// The parts of the chain with rules of their own: the help text of a user
// block, language availability, the flagged-variable order, bit-field
// widths, names by kind, lock owners, tooltip descriptions, the open error
// of a damaged project, and the target configuration library.
#include "ChainFixture.h"

#include "workbench/q2rtc/ConfigDialog.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace
{

// The dialog once it is shown, with its controls made; null after a while.
HWND WaitForDialog()
{
    // 400 tries at 25 ms each wait about ten seconds. Visibility is checked too because the window
    // can exist before it is shown with its controls.
    for (int tries = 0; tries < 400; ++tries)
    {
        HWND dialog = FindWindowA(q2rtc::kConfigDialogClass, nullptr);
        if (dialog != nullptr && IsWindowVisible(dialog))
            return dialog;
        Sleep(25);
    }
    return nullptr;
}

// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(ChainTest, UserBlockHelpIsTheHtmlOfItsInterface)
{
    const DWORD program = MakeUserBlock("Counter");
    ASSERT_TRUE(db.SetComment(program, "Counts pulses"));
    std::string html;
    ASSERT_TRUE(db.GetUserBlockHelp(db.FindType("Counter"), html));
    // The inputs end each line with <br>. The outputs sit in a paragraph of their own. The array
    // parameter is spelled out in full.
    EXPECT_EQ(html, "<font face=\"Arial\" size=\"2\">\r\n"
                    "<p><b>Counter</b></p>\r\n\r\n"
                    "<p>Counts pulses</p>\r\n"
                    "<p><i>Inputs:</i></p><p>Enable : BOOL (* Counts while set *)<br>\r\n"
                    "Limits : ARRAY [0..1] OF INT<br>\r\n"
                    "<p><i>Outputs:</i></p><p>Done : BOOL</p></font>");

    // Without a comment or parameters, only the name remains.
    DWORD bare = 0;
    // Q2DB_PROG_USERBLOCK makes the new program a user block, whose id serves directly as the help
    // argument.
    ASSERT_TRUE(db.CreateProgram("Bare", 1, Q2DB_PROG_USERBLOCK, &bare));
    ASSERT_TRUE(db.GetUserBlockHelp(bare, html));
    EXPECT_EQ(html, "<font face=\"Arial\" size=\"2\">\r\n<p><b>Bare</b></p>\r\n\r\n</p></font>");
    // The user's texts show as text, never as markup.
    ASSERT_TRUE(db.SetComment(bare, "<script>a && \"b\"</script>"));
    ASSERT_TRUE(db.GetUserBlockHelp(bare, html));
    // <, >, & and " in the comment come out as entities.
    EXPECT_NE(html.find("<p>&lt;script&gt;a &amp;&amp; &quot;b&quot;&lt;/script&gt;</p>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("<script>"), std::string::npos) << html;
    // Id 0 fails and clears the output.
    EXPECT_FALSE(db.GetUserBlockHelp(0, html));
    EXPECT_EQ(html, "");
}

TEST_F(ChainTest, LanguagesNeedTheirBitAndTheirEditorInTheRootFolder)
{
    const std::string root = TempName("r8root_");
    CreateDirectoryA(root.c_str(), nullptr);
    char saved[MAX_PATH] = {};
    // Records whether Q2MAIN existed, so it can be restored afterwards or removed again.
    const bool hadRoot = GetEnvironmentVariableA("Q2MAIN", saved, MAX_PATH) != 0;
    SetEnvironmentVariableA("Q2MAIN", (root + "\\").c_str());

    // Q2MAIN names an empty folder at this point, so languages 1 and 32 lack their editor
    // libraries.
    EXPECT_FALSE(CQ2DBWrap::IsLanguageAvailable(1)) << "no R8EditSFC.dll in the root folder";
    EXPECT_FALSE(CQ2DBWrap::IsLanguageAvailable(32));
    EXPECT_TRUE(CQ2DBWrap::IsLanguageAvailable(2)) << "needs no editor library";
    // The files only need to exist: text content already makes the languages available.
    std::ofstream(root + "\\R8EditSFC.dll") << "editor";
    std::ofstream(root + "\\R8EditFF.dll") << "editor";
    EXPECT_TRUE(CQ2DBWrap::IsLanguageAvailable(1));
    EXPECT_TRUE(CQ2DBWrap::IsLanguageAvailable(32));
    // 128 needs nothing beyond these two files, while 1024 still lacks its own.
    EXPECT_TRUE(CQ2DBWrap::IsLanguageAvailable(128));
    EXPECT_FALSE(CQ2DBWrap::IsLanguageAvailable(1024)) << "R8EditFFLD is still missing";
    // 0, a combination of two bits (3), -1 and the bits 256 and 512 are not available languages.
    for (int other : {0, 3, 256, 512, -1})
        EXPECT_FALSE(CQ2DBWrap::IsLanguageAvailable(other)) << other;

    // Passing null deletes the variable when the test created it.
    SetEnvironmentVariableA("Q2MAIN", hadRoot ? saved : nullptr);
    RemoveFolder(root);
}

TEST_F(ChainTest, FlaggedVariablesComeUnorderedFirstThenByProperty8)
{
    DWORD io = 0;
    ASSERT_TRUE(db.CreateIOGroup("Field", &io));
    struct
    {
        DWORD group;
        const char* name;
        DWORD flags;
        const char* order; // property 8, or null
        DWORD id;
    } vars[] = {
        {globals, "Big", Q2DB_VAR_FLAGGED, "4000000000", 0},
        {globals, "Plain", 0, "1", 0},
        {globals, "First", Q2DB_VAR_FLAGGED, nullptr, 0},
        {io, "Minus", Q2DB_VAR_FLAGGED | Q2DB_VAR_INPUT, "-5", 0},
        {io, "Second", Q2DB_VAR_FLAGGED, nullptr, 0},
        {io, "Seven", Q2DB_VAR_FLAGGED, "7", 0},
    };
    // The reference writes each new id back into the table.
    for (auto& v : vars)
    {
        ASSERT_TRUE(db.CreateVar(v.group, v.name, boolType, v.flags, &v.id));
        if (v.order != nullptr)
        {
            ASSERT_TRUE(db.SetProperty(v.id, 8, v.order));
        }
    }
    // Fills the connection's result list that Count and Item read.
    ASSERT_TRUE(db.ListFlaggedVars());
    std::vector<std::string> names;
    for (int i = 0; i < db.Count(); ++i)
    {
        std::string name;
        db.GetVarDesc(db.Item(i), name);
        names.push_back(name);
    }
    // The groups are walked by name: Field before Globals.
    EXPECT_EQ(names, (std::vector<std::string>{"Second", "First", "Minus", "Seven", "Big"}));
}

TEST_F(ChainTest, BitFieldBasesAreNineNamesOfThreeWidths)
{
    int count = 0;
    const char* const* names = CQ2DBWrapR::GetBitFieldBaseNames(&count);
    ASSERT_EQ(count, 9);
    const int widths[] = {8, 8, 8, 16, 16, 16, 32, 32, 32};
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(CQ2DBWrapR::GetBitFieldBaseWidth(names[i]), widths[i]) << names[i];
    EXPECT_STREQ(names[0], "SINT");
    EXPECT_STREQ(names[8], "DWORD");
    // udint in lower case is found, so case is ignored. WORD with a trailing space is not, so
    // names are not trimmed.
    EXPECT_EQ(CQ2DBWrapR::GetBitFieldBaseWidth("udint"), 32);
    for (const char* other : {"BOOL", "LINT", "REAL", "", "WORD "})
        EXPECT_EQ(CQ2DBWrapR::GetBitFieldBaseWidth(other), 0) << other;
    EXPECT_EQ(CQ2DBWrapR::GetBitFieldBaseWidth(nullptr), 0);
    // BOOL is not a bit-field type, so its width is 0.
    EXPECT_EQ(db.GetBitFieldWidth(boolType), 0) << "not a bit-field type";
}

TEST_F(ChainTest, NamesByKindAndLockOwners)
{
    DWORD program = 0, folderId = 0, file = 0;
    ASSERT_TRUE(db.CreateProgram("Main", 1, 0, &program));
    ASSERT_TRUE(db.CreateFolder(0, "Lines", &folderId));
    ASSERT_TRUE(db.CreateProjectFile(0, "plan.txt", &file));
    std::string name;
    const struct
    {
        DWORD id;
        const char* name;
    } named[] = {{program, "Main"},   {globals, "Globals"}, {boolType, "BOOL"},
                 {folderId, "Lines"}, {file, "plan.txt"},   {db.GetConnectionHandle(), "editor"}};
    for (const auto& n : named)
    {
        EXPECT_TRUE(db.GetObjectName(n.id, name)) << n.name;
        EXPECT_EQ(name, n.name);
    }
    // The project's name contains its folder path, whose name starts with r8chain_.
    EXPECT_TRUE(db.GetObjectName(db.GetProjectHandle(), name));
    EXPECT_NE(name.find("r8chain_"), std::string::npos) << "the project's path";
    // A stale value shows that a failed lookup empties the output.
    name = "stale";
    EXPECT_FALSE(db.GetObjectName(0, name));
    EXPECT_EQ(name, "");

    // A locked file has no owner query: "anonymous".
    ASSERT_TRUE(db.Lock(file));
    // The second connection reads the lock that db holds.
    EXPECT_TRUE(other.GetLockOwner(file, name));
    EXPECT_EQ(name, "anonymous");
    // The lock keeps the other connection from deleting the file, with result Q2DB_E_LOCKED.
    EXPECT_FALSE(other.DeleteProjectFile(file));
    EXPECT_EQ(other.GetLastResult(), static_cast<DWORD>(Q2DB_E_LOCKED));
    // Locking a type and unlocking a folder are refused with the same result code 43.
    EXPECT_FALSE(db.Lock(boolType)) << "kind 5";
    EXPECT_EQ(db.GetLastResult(), 43u);
    EXPECT_FALSE(db.Unlock(folderId)) << "kind 8";
    EXPECT_EQ(db.GetLastResult(), 43u);
}

TEST_F(ChainTest, TooltipDescriptionsOfVariablesAndBlocks)
{
    DWORD local = 0;
    const DWORD program = MakeUserBlock("Counter", &local);
    ASSERT_TRUE(db.SetComment(db.FindType("Counter"), "Counts pulses"));
    DWORD level = 0, table = 0;
    ASSERT_TRUE(db.CreateVar(globals, "Level", intType, 0, &level));
    ASSERT_TRUE(db.SetComment(level, "Tank level in %"));
    ASSERT_TRUE(db.CreateVar(globals, "Table", intType, 0, &table));
    // A dimension property makes the type show as INT[] in the description.
    ASSERT_TRUE(db.SetProperty(table, Q2DB_PROP_DIM, "[1..8]"));

    // Chooses whose local variables the lookups below search after the globals.
    db.SetEditedProgramID(program);
    // Lower-case level finds Level. The format is name : type - owner, then the comment in (* *).
    EXPECT_EQ(db.GetVarDescription("level"), "Level : INT - Globals (*Tank level in %*)");
    EXPECT_EQ(db.GetVarDescription("Table"), "Table : INT[] - Globals");
    EXPECT_EQ(db.GetVarDescription("Enable"), "Enable : BOOL - Counter (*Counts while set*)")
        << "the program's own variable";
    EXPECT_EQ(db.GetVarDescription("Nothing"), "");
    EXPECT_EQ(db.GetVarDescription(nullptr), "");

    // A library block shows lib: after the dash. Its inputs and outputs are each indented four
    // spaces under IN and OUT.
    EXPECT_EQ(db.GetBlockDescription("ton"),
              "TON - lib:\nIN\n    IN : BOOL\n    PT : TIME\nOUT\n    Q : BOOL\n    ET : TIME");
    EXPECT_EQ(db.GetBlockDescription("Counter"),
              "Counter - Counts pulses\nIN\n    Enable : BOOL (*Counts while set*)\n"
              "    Limits : INT[]\nOUT\n    Done : BOOL");
    EXPECT_EQ(db.GetBlockDescription("Level"), "") << "a variable is no block";
}

TEST_F(ChainTest, ADamagedProjectIsRefusedWithItsCodeAndLine)
{
    const std::string damaged = TempName("r8damaged_");
    CreateDirectoryA(damaged.c_str(), nullptr);
    const std::string text = "[project]\nformat = 1\n[var 4]\nname = V\ncolour = red\n";
    std::ofstream(damaged + "\\" Q2DBSRV_PROJECT_FILE, std::ios::binary) << text;
    CR8EditDB reader;
    // The connection is refused. GetOpenError then gives the code and the line it failed on.
    EXPECT_FALSE(reader.ConnectProject(nullptr, damaged.c_str(), "editor", 0));
    std::string detail;
    EXPECT_EQ(reader.GetOpenError(detail), static_cast<DWORD>(Q2DB_E_MALFORMED));
    EXPECT_EQ(detail, "line 5: unknown key \"colour\" in [var]");
    EXPECT_EQ(CQ2DBWrap::GetMessageText(Q2DB_E_MALFORMED),
              "The project file is not a project this service can read.");
    // The failed open left the file's bytes unchanged.
    EXPECT_EQ(ReadAll(damaged + "\\" Q2DBSRV_PROJECT_FILE), text) << "left as it was";
    RemoveFolder(damaged);
}

// The library keeps a configuration per project: the default until edited,
// then the file beside the project, read again by the next open.
TEST_F(ChainTest, TargetConfigurationFollowsTheProjectAndItsDialog)
{
    CQ2RTCApi& rtc = db.GetTargetConfig();
    ASSERT_TRUE(rtc.IsLoaded()) << "Q2RTC.DLL not beside the test";
    // The library is already loaded, so GetModuleHandleA finds it without loading it again.
    HMODULE library = GetModuleHandleA("Q2RTC.DLL");
    for (const char* entry :
         {"Q2RTC_OpenProject", "Q2RTC_CloseProject", "Q2RTC_EditConfig", "Q2RTC_GetActiveConfig",
          "Q2RTC_IsBlockSupported", "Q2RTC_IsBlockIEC", "Q2RTC_IsTypeSupported"})
        EXPECT_NE(GetProcAddress(library, entry), nullptr) << entry;
    // Opening the project also opened its target configuration, so the handle is nonzero.
    ASSERT_NE(rtc.GetConfigHandle(), 0u) << "opened with the project";
    EXPECT_EQ(rtc.GetActiveConfig(), "Soft controller");
    EXPECT_TRUE(rtc.IsBlockSupported("CTUD"));
    EXPECT_TRUE(rtc.IsTypeSupported("LREAL"));
    EXPECT_TRUE(rtc.IsBlockIEC("ton"));
    EXPECT_FALSE(rtc.IsBlockIEC("Counter"));

    // A person picks the second configuration and confirms.
    std::thread person(
        []
        {
            // Runs on its own thread because EditConfig does not return until the modal dialog
            // closes.
            if (HWND dialog = WaitForDialog())
            {
                // CB_SETCURSEL sends no notification, so the selection change is sent by hand for
                // the dialog to react.
                HWND combo = GetDlgItem(dialog, q2rtc::kIdActive);
                SendMessageA(combo, CB_SETCURSEL, 1, 0);
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(q2rtc::kIdActive, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(combo));
                // A list pasted over two lines still makes one line of the file.
                SetDlgItemTextA(dialog, q2rtc::kIdTypes, "BOOL, TIME,\r\nINT");
                SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            }
        });
    const BOOL confirmed = rtc.EditConfig(nullptr);
    // Joined before the ASSERT, since leaving the test with a joinable std::thread would terminate
    // the program.
    person.join();
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(rtc.GetActiveConfig(), "Compact controller");
    EXPECT_FALSE(rtc.IsBlockSupported("CTUD"));
    EXPECT_FALSE(rtc.IsTypeSupported("LREAL"));
    // Type names are matched ignoring case. REAL is not in the new list.
    EXPECT_TRUE(rtc.IsTypeSupported("int"));
    EXPECT_FALSE(rtc.IsTypeSupported("REAL"));
    const std::string file = ReadAll(folder + "\\" Q2RTC_CONFIG_FILE);
    EXPECT_NE(file.find("active = Compact controller\n"), std::string::npos) << file;
    // The \r and \n of the pasted text each become a space: "BOOL, TIME,\r\nINT" is written as
    // "BOOL, TIME,  INT".
    EXPECT_NE(file.find("types = BOOL, TIME,  INT\n"), std::string::npos) << file;

    // Cancelled: nothing changes.
    std::thread canceller(
        []
        {
            if (HWND dialog = WaitForDialog())
                SendMessageA(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        });
    // A cancelled dialog returns FALSE and leaves the active configuration and the file as they
    // were.
    EXPECT_FALSE(rtc.EditConfig(nullptr));
    canceller.join();

    // A fresh connection reads the file again, so the edited choice survives reopening.
    CR8EditDB again;
    ASSERT_TRUE(again.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    EXPECT_EQ(again.GetTargetConfig().GetActiveConfig(), "Compact controller");
    // Disconnecting closes the configuration, so the handle returns to 0.
    again.DisconnectProject();
    EXPECT_EQ(again.GetTargetConfig().GetConfigHandle(), 0u);

    // A damaged file is not replaced: the project opens without it.
    std::ofstream(folder + "\\" Q2RTC_CONFIG_FILE, std::ios::binary | std::ios::trunc)
        << "active = Nowhere\n";
    // The project still opens. With no configuration loaded the handle is 0, and CTUD counts as
    // supported again.
    CR8EditDB third;
    ASSERT_TRUE(third.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    EXPECT_EQ(third.GetTargetConfig().GetConfigHandle(), 0u);
    EXPECT_TRUE(third.GetTargetConfig().IsBlockSupported("CTUD"));
    // The damaged file keeps its contents.
    EXPECT_EQ(ReadAll(folder + "\\" Q2RTC_CONFIG_FILE), "active = Nowhere\n");
}
