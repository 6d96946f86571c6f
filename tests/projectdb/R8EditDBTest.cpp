// The wrapper chain and the editor's binding over the real service: connect
// and open, close, borrowed handles, lists, kinds, locks, blocks, the edited
// program; and every failure answer when the service library is missing.
#include "projectdb/R8EditDB.h"
#include "projectdb/Q2DBSrvLoader.h"
#include "tests/workbench/IsolatedRun.h"

#include <string>

namespace
{

// maker, a plain read-write wrapper connected as "maker", creates the project and the program
// Main. db, the editor binding under test, starts unconnected, so each test chooses how it
// connects.
class EditDBTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CQ2DBSrvLoader::Instance().IsLoaded()) << "Q2DBSrv.dll not beside the test";
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        static int serial = 0;
        // The process id plus a static serial keeps folders apart both between parallel runs and
        // between tests of one run.
        folder = std::string(temp) + "r8editdb_" + std::to_string(GetCurrentProcessId()) + "_" +
                 std::to_string(++serial);
        ASSERT_EQ(maker.CreateProject(folder.c_str()), static_cast<DWORD>(Q2DB_OK));
        ASSERT_TRUE(maker.OpenByPath(folder.c_str(), "maker"));
        ASSERT_TRUE(maker.CreateProgram("Main", 1, 0, &main));
    }

    void TearDown() override
    {
        maker.Close();
        db.Close();
        // Q2DBSRV_PROJECT_FILE is joined to "\\" as adjacent string literals. Only that file is
        // deleted, so RemoveDirectoryA succeeds only if the project left nothing else in the
        // folder.
        DeleteFileA((folder + "\\" Q2DBSRV_PROJECT_FILE).c_str());
        RemoveDirectoryA(folder.c_str());
    }

    std::string folder;
    CQ2DBWrapRW maker;
    CR8EditDB db;
    DWORD main = 0;
};

} // namespace

TEST_F(EditDBTest, ConnectsAsTheEditorAndNamesTheEditedProgram)
{
    // The user name given becomes the connection object's name, which GetObjectName reads back
    // from the connection handle.
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "CR8EditSFCWnd", 0));
    EXPECT_TRUE(db.IsProjectOpen());
    EXPECT_EQ(db.GetKindOfObject(db.GetProjectHandle()), Q2DB_KIND_PROJECT);
    std::string client;
    EXPECT_TRUE(db.GetObjectName(db.GetConnectionHandle(), client));
    EXPECT_EQ(client, "CR8EditSFCWnd");

    EXPECT_EQ(db.GetEditedProgramName(), "") << "no program set yet";
    db.SetEditedProgramID(main);
    EXPECT_EQ(db.GetEditedProgramID(), main);
    EXPECT_EQ(db.GetKindOfObject(main), Q2DB_KIND_PROGRAM);
    EXPECT_EQ(db.GetEditedProgramName(), "Main");
    // The edited program's name is fetched on every call. A rename made through maker's separate
    // connection shows up at once.
    ASSERT_TRUE(maker.RenameProgram(main, "Filling"));
    EXPECT_EQ(db.GetEditedProgramName(), "Filling");
    // main + 1000 names no object, and the name then falls back to the empty string instead of
    // failing.
    db.SetEditedProgramID(main + 1000);
    EXPECT_EQ(db.GetEditedProgramName(), "");
}

TEST_F(EditDBTest, WithoutAUserTheLoggedOnUserConnects)
{
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), nullptr, 0));
    std::string client;
    EXPECT_TRUE(db.GetObjectName(db.GetConnectionHandle(), client));
    EXPECT_FALSE(client.empty());
    EXPECT_EQ(client, CQ2DBWrap::LoggedOnUser());
}

TEST_F(EditDBTest, AFailedOpenLeavesNoConnectionAndReopenReplacesTheOld)
{
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    const DWORD oldConnection = db.GetConnectionHandle();
    // The failed connect does not keep the earlier connection. Both handles come back 0, and the
    // old connection handle no longer has a kind.
    EXPECT_FALSE(db.ConnectProject(nullptr, (folder + "_missing").c_str(), "editor", 0));
    // c and p start at 1, so the zero checks prove that GetHandles actually wrote them.
    DWORD c = 1, p = 1;
    db.GetHandles(&c, &p);
    EXPECT_EQ(c, 0u);
    EXPECT_EQ(p, 0u);
    EXPECT_FALSE(db.IsProjectOpen());
    EXPECT_EQ(db.GetKindOfObject(oldConnection), 0) << "the earlier connection was closed";
    // A null folder fails too, and lookups made while unconnected answer 0.
    EXPECT_FALSE(db.ConnectProject(nullptr, nullptr, "editor", 0));
    EXPECT_EQ(db.FindProgram("Main"), 0u);
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    EXPECT_EQ(db.FindProgram("Main"), main);
}

TEST_F(EditDBTest, ClosingABorrowerLeavesTheLenderOpen)
{
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    {
        // borrower shares db's connection and project handles without owning them.
        CQ2DBWrapR borrower;
        borrower.Borrow(db);
        EXPECT_TRUE(borrower.IsBorrowed());
        EXPECT_EQ(borrower.GetProjectHandle(), db.GetProjectHandle());
        EXPECT_EQ(borrower.FindProgram("Main"), main);
        borrower.Close();
        EXPECT_FALSE(borrower.IsProjectOpen());
        // Borrowing again by raw handles just before the scope ends checks that the destructor,
        // like Close, leaves the lender's handles open.
        borrower.Borrow(db.GetConnectionHandle(), db.GetProjectHandle());
    } // destroyed while borrowing
    EXPECT_EQ(db.FindProgram("Main"), main);

    // This is the reverse case: the lender closes while a borrower still holds copies of its
    // handles.
    CQ2DBWrapR late;
    late.Borrow(db);
    db.Close();
    EXPECT_FALSE(db.IsProjectOpen());
    EXPECT_EQ(late.FindProgram("Main"), 0u) << "the lender's close ended the handles";
    // GiveBack after the handles have ended still clears the borrower's copies.
    late.GiveBack();
    EXPECT_EQ(late.GetConnectionHandle(), 0u);
}

TEST_F(EditDBTest, ListsAndItemsAnswerZeroOutsideTheList)
{
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    DWORD second = 0;
    ASSERT_TRUE(maker.CreateProgram("Second", 1, 0, &second));
    // Item answers 0 for any index when no list has been made.
    EXPECT_EQ(db.Item(0), 0u) << "no list yet";
    ASSERT_TRUE(db.ListPrograms());
    // Programs are listed in creation order, so Main comes before Second.
    ASSERT_EQ(db.Count(), 2);
    EXPECT_EQ(db.Item(0), main);
    EXPECT_EQ(db.Item(1), second);
    EXPECT_EQ(db.Item(-1), 0u);
    EXPECT_EQ(db.Item(2), 0u);
    // CopyToMap is keyed by handle, and position is the item's index in the list.
    const auto map = db.CopyToMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(second).position, 1u);

    const DWORD globals = db.FindGroup("Globals");
    // Listing an empty group answers false, yet it still replaces the earlier program list with an
    // empty one.
    EXPECT_FALSE(db.ListVars(globals)) << "an empty list";
    EXPECT_EQ(db.Count(), 0);
    EXPECT_EQ(db.Item(0), 0u);
    ASSERT_TRUE(db.ListGroups());
    // A new project has three groups, Globals among them.
    EXPECT_EQ(db.Count(), 3);
    db.FreeList();
    EXPECT_EQ(db.Count(), 0);
}

TEST_F(EditDBTest, LocksByKindAndTheirOwners)
{
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    const DWORD globals = db.FindGroup("Globals");
    const DWORD boolType = db.FindType("BOOL");
    DWORD var = 0;
    ASSERT_TRUE(db.CreateVar(globals, "V", boolType, 0, &var));

    // A program, a group and a variable are each lockable, and each is checked with the same
    // steps.
    for (DWORD id : {main, globals, var})
    {
        ASSERT_TRUE(db.Lock(id)) << id;
        std::string owner;
        // The lock owner is the user name the locking connection gave to ConnectProject.
        EXPECT_TRUE(maker.GetLockOwner(id, owner)) << id;
        EXPECT_EQ(owner, "editor");
        EXPECT_FALSE(maker.Lock(id)) << "held by another user";
        EXPECT_EQ(maker.GetLastResult(), static_cast<DWORD>(Q2DB_E_LOCKED));
        EXPECT_FALSE(CQ2DBWrap::GetMessageText(maker.GetLastResult()).empty());
        EXPECT_TRUE(db.Unlock(id));
        // Once the lock is released, GetLockOwner fails and clears the owner string rather than
        // keeping the old name.
        EXPECT_FALSE(maker.GetLockOwner(id, owner));
        EXPECT_EQ(owner, "");
    }
    // Both a type and handle 0 are refused with Q2DB_E_BADKIND.
    EXPECT_FALSE(db.Lock(boolType)) << "types can't be locked";
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_E_BADKIND));
    EXPECT_FALSE(db.Lock(0));
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_E_BADKIND));
    // A call that succeeds sets the last result back to Q2DB_OK, so an earlier failure code does
    // not stay behind.
    EXPECT_TRUE(db.SetComment(main, "note"));
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_OK));
}

TEST_F(EditDBTest, FindsBlocksInTheRegistryAndInTheProject)
{
    ASSERT_TRUE(db.ConnectProject(nullptr, folder.c_str(), "editor", 0));
    // FALSE searches the block registry. The registry block "&" has two inputs and one output.
    const DWORD andBlock = db.FindBlock(FALSE, "&");
    ASSERT_NE(andBlock, 0u);
    int in = -1, out = -1;
    EXPECT_TRUE(db.GetBlockPinCounts(FALSE, andBlock, &in, &out));
    EXPECT_EQ(in, 2);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(db.FindBlock(FALSE, "Main"), 0u) << "programs are not registry blocks";

    DWORD blink = 0;
    // A user block program gets a local group through GetProgramDesc. Its variables flagged input,
    // output or both become its pins.
    ASSERT_TRUE(maker.CreateProgram("Blink", 1, Q2DB_PROG_USERBLOCK, &blink));
    std::string name;
    DWORD local = 0;
    ASSERT_TRUE(maker.GetProgramDesc(blink, name, nullptr, nullptr, &local));
    const DWORD boolType = maker.FindType("BOOL");
    ASSERT_TRUE(maker.CreateVar(local, "Run", boolType, Q2DB_VAR_INPUT));
    ASSERT_TRUE(maker.CreateVar(local, "Lamp", boolType, Q2DB_VAR_OUTPUT));
    ASSERT_TRUE(maker.CreateVar(local, "Both", boolType, Q2DB_VAR_INPUT | Q2DB_VAR_OUTPUT));

    // TRUE searches the project. A user block's name gives its type, a program's name gives the
    // program handle itself, and elementary types and registry names give 0.
    const DWORD blinkType = db.FindBlock(TRUE, "Blink");
    EXPECT_EQ(db.GetKindOfObject(blinkType), Q2DB_KIND_TYPE) << "the user block's type";
    EXPECT_EQ(db.FindBlock(TRUE, "BOOL"), 0u) << "an elementary type is no block";
    EXPECT_EQ(db.FindBlock(TRUE, "Main"), main) << "a program of that name";
    EXPECT_EQ(db.FindBlock(TRUE, "&"), 0u);

    // A program counts its flagged variables, on a second wrapper: the
    // binding's own list survives.
    ASSERT_TRUE(db.ListPrograms());
    const int listed = db.Count();
    in = out = -1;
    // Both is counted on each side: Run and Both make two inputs, and Lamp and Both make two
    // outputs.
    EXPECT_TRUE(db.GetBlockPinCounts(TRUE, blink, &in, &out));
    EXPECT_EQ(in, 2);
    EXPECT_EQ(out, 2);
    // Count and Item are unchanged, so counting pins does not replace db's own list.
    EXPECT_EQ(db.Count(), listed);
    EXPECT_EQ(db.Item(0), main);
    in = out = -1;
    EXPECT_TRUE(db.GetBlockPinCounts(TRUE, blinkType, &in, &out));
    EXPECT_EQ(in, 2);
    EXPECT_EQ(out, 2);
    in = out = -1;
    // Even with FALSE, a project program's handle still answers its counts.
    EXPECT_TRUE(db.GetBlockPinCounts(FALSE, blink, &in, &out)) << "not in the registry";
    EXPECT_EQ(in, 2);
    in = out = -1;
    // On failure both counts are set to 0 and not left at -1.
    EXPECT_FALSE(db.GetBlockPinCounts(TRUE, boolType, &in, &out));
    EXPECT_EQ(in, 0);
    EXPECT_EQ(out, 0);
    // Null output pointers are accepted.
    EXPECT_FALSE(db.GetBlockPinCounts(FALSE, 0, nullptr, nullptr));
}

TEST_F(EditDBTest, TheWindowHearsOtherConnectionsChanges)
{
    // HWND_MESSAGE makes a message-only window of the built-in STATIC class. It can receive posted
    // messages without being shown.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    // The window given to ConnectProject is where db's change notices are posted.
    ASSERT_TRUE(db.ConnectProject(window, folder.c_str(), "CR8EditSFCWnd", 0));
    ASSERT_TRUE(maker.SaveProgramChanges(main));
    MSG msg = {};
    // PeekMessageA does not wait, so the notice must already be queued when SaveProgramChanges on
    // the other connection returns. lParam carries the saved program's handle.
    ASSERT_TRUE(PeekMessageA(&msg, window, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>(0x40000000));
    EXPECT_EQ(msg.lParam, static_cast<LPARAM>(main));
    DestroyWindow(window);
}

// Run by Isolated.* from a folder without the service library.
TEST(DISABLED_WithoutService, EveryCallAnswersItsFailure)
{
    // Loading must fail, which confirms the run is in a folder where the library cannot be found.
    ASSERT_EQ(LoadLibraryA(Q2DBSRV_LIBRARY), nullptr) << "run through Isolated.*";
    EXPECT_FALSE(CQ2DBSrvLoader::Instance().IsLoaded());
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    CR8EditDB db;
    EXPECT_EQ(db.CreateProject(temp), static_cast<DWORD>(Q2DB_E_UNAVAILABLE));
    EXPECT_FALSE(db.ConnectProject(nullptr, temp, "editor", 0));
    EXPECT_FALSE(db.IsProjectOpen());
    // The connect itself failed: that is the reason given, not an older one.
    std::string detail;
    EXPECT_EQ(db.GetOpenError(detail), static_cast<DWORD>(Q2DB_E_UNAVAILABLE));
    EXPECT_FALSE(detail.empty());
    EXPECT_EQ(db.GetProjectHandle(), 0u);
    // A nonzero handle is used, so the 0 kind comes from the missing service and not from asking
    // about handle 0.
    EXPECT_EQ(db.GetKindOfObject(3u << 24 | 1), 0);
    EXPECT_EQ(db.FindBlock(FALSE, "&"), 0u);
    EXPECT_EQ(db.FindBlock(TRUE, "Main"), 0u);
    // The -1 starting values show that a failing pin count writes 0 to both outputs.
    int in = -1, out = -1;
    EXPECT_FALSE(db.GetBlockPinCounts(FALSE, 1, &in, &out));
    EXPECT_EQ(in, 0);
    EXPECT_EQ(out, 0);
    db.SetEditedProgramID(3u << 24 | 1);
    EXPECT_EQ(db.GetEditedProgramName(), "");
    EXPECT_FALSE(db.ListPrograms());
    EXPECT_EQ(db.Count(), 0);
    EXPECT_FALSE(db.CreateProgram("Main", 1, 0));
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_E_UNAVAILABLE));
    // The "stale" value shows that a failing GetComment clears its output.
    std::string text = "stale";
    EXPECT_FALSE(db.GetComment(1, text));
    EXPECT_EQ(text, "");
    // Without the library no message text exists, even for a code the wrapper knows.
    EXPECT_EQ(CQ2DBWrap::GetMessageText(Q2DB_E_LOCKED), "");
    // Close and DisconnectProject on a binding that never opened must simply return.
    db.Close();
    db.DisconnectProject();

    // Without the target configuration library nothing restricts the
    // target and nothing is edited.
    CQ2RTCApi rtc;
    EXPECT_FALSE(rtc.IsLoaded());
    EXPECT_FALSE(rtc.OpenProject(temp));
    EXPECT_EQ(rtc.GetConfigHandle(), 0u);
    EXPECT_FALSE(rtc.EditConfig(nullptr));
    EXPECT_EQ(rtc.GetActiveConfig(), "");
    // Without its library, the target configuration wrapper reports blocks and types as supported,
    // but never reports a block as IEC.
    EXPECT_TRUE(rtc.IsBlockSupported("TON"));
    EXPECT_TRUE(rtc.IsTypeSupported("REAL"));
    EXPECT_FALSE(rtc.IsBlockIEC("TON"));
}

TEST(Isolated, WrappersAnswerFailuresWithoutTheService)
{
    // The pattern names the disabled suite above, so renaming either side breaks the link.
    EXPECT_ISOLATED_PASS("DISABLED_WithoutService.*");
}
