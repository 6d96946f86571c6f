// The project database service: connections and projects, objects and their
// lists, kinds, locks, messages and change events.
#include "ServiceFixture.h"

TEST_F(ServiceTest, ExportsEveryEntryTheWrappersLookUp)
{
// Q2DB_ENTRIES and Q2DBREG_ENTRIES call this macro once per entry, so each exported name gets its
// own check; `#name` labels a failure with the entry that came back null.
#define Q2DB_CHECK_ENTRY(name, type) EXPECT_NE(api.name, nullptr) << #name;
    Q2DB_ENTRIES(Q2DB_CHECK_ENTRY)
    Q2DBREG_ENTRIES(Q2DB_CHECK_ENTRY)
#undef Q2DB_CHECK_ENTRY
}

TEST_F(ServiceTest, CreatesOpensAndReportsAProject)
{
    CreateAndOpen();
    // A second create on a folder that already holds a project is refused with PROJECTEXISTS, not
    // replaced.
    EXPECT_EQ(api.Q2DB_CreateProject(conn, folder.c_str()), Q2DB_E_PROJECTEXISTS);
    // Connection and project handles are told apart by the same kind query that classifies
    // objects, so they share one identifier space.
    EXPECT_EQ(api.Q2DB_GetKindOfObject(conn), Q2DB_KIND_CLIENT);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(prj), Q2DB_KIND_PROJECT);
    EXPECT_STREQ(api.Q2DB_GetClientName(conn), "alice");
    char full[MAX_PATH];
    // The reported project path is compared with the absolute form of the folder, so the service
    // stores the full path, not what the caller typed.
    GetFullPathNameA(folder.c_str(), MAX_PATH, full, nullptr);
    EXPECT_EQ(Text(api.Q2DB_GetProjectPath(conn, prj)), full);
    // The same folder written another way opens the same project.
    const DWORD again = api.Q2DB_OpenProject(conn, (folder + "\\").c_str());
    // Each open hands back a new handle, even for a project that is already open.
    ASSERT_NE(again, 0u);
    EXPECT_NE(again, prj);
    // Object identifiers belong to the project, not to the handle: the global group found through
    // the second handle has the same id as through the first.
    EXPECT_EQ(api.Q2DB_FindGroup(conn, again, "globals"), globals);
}

TEST_F(ServiceTest, OpenFailsWithoutAProjectOrAConnection)
{
    conn = Connect("alice");
    // Opening fails with handle 0 both when the folder is missing and when it holds no project
    // file.
    EXPECT_EQ(api.Q2DB_OpenProject(conn, folder.c_str()), 0u) << "no folder";
    CreateDirectoryA(folder.c_str(), nullptr);
    EXPECT_EQ(api.Q2DB_OpenProject(conn, folder.c_str()), 0u) << "no project file";
    EXPECT_EQ(api.Q2DB_OpenProject(conn, nullptr), 0u);
    EXPECT_EQ(api.Q2DB_OpenProject(conn, ""), 0u);
    // Any empty folder can be made into a project; this also gives the next checks a valid project
    // to open.
    ASSERT_EQ(api.Q2DB_CreateProject(conn, folder.c_str()), Q2DB_OK) << "an empty folder will do";
    // Connection 0 and an id past the live ones both fail. Open reports failure as handle 0, while
    // create returns the BADHANDLE code.
    EXPECT_EQ(api.Q2DB_OpenProject(0, folder.c_str()), 0u);
    EXPECT_EQ(api.Q2DB_OpenProject(conn + 1000, folder.c_str()), 0u);
    EXPECT_EQ(api.Q2DB_CreateProject(0, folder.c_str()), Q2DB_E_BADHANDLE);
}

TEST_F(ServiceTest, ProgramsAndVariablesAreFoundByNameWithoutRegardToCase)
{
    CreateAndOpen();
    const DWORD main = NewProgram("Main");
    ASSERT_NE(main, 0u);
    // Program lookup ignores case: "MAIN" finds the program created as "Main".
    EXPECT_EQ(api.Q2DB_FindProgram(conn, prj, "MAIN"), main);
    // `flags` starts at 99, so its check below proves the call wrote it.
    DWORD language = 0, flags = 99, local = 0;
    EXPECT_STREQ(api.Q2DB_GetProgramDesc(conn, prj, main, &language, &flags, &local), "Main");
    EXPECT_EQ(language, 1u);
    EXPECT_EQ(flags, 0u);
    DWORD kind = 0, owner = 0;
    // Each program owns a local group that bears the program's name, has the LOCAL kind and names
    // the program as its owner.
    EXPECT_STREQ(api.Q2DB_GetGroupDesc(conn, prj, local, &kind, &owner), "Main");
    EXPECT_EQ(kind, static_cast<DWORD>(Q2DB_GROUP_LOCAL));
    EXPECT_EQ(owner, main);

    const DWORD start = NewVar(globals, "Start");
    const DWORD step = NewVar(local, "Step", Q2DB_VAR_INPUT);
    EXPECT_EQ(api.Q2DB_FindVar(conn, prj, "start"), start);
    // FindVar looks only in the global group; a local variable needs FindVarInGroup with its group
    // id.
    EXPECT_EQ(api.Q2DB_FindVar(conn, prj, "Step"), 0u) << "local variables are not global";
    EXPECT_EQ(api.Q2DB_FindVarInGroup(conn, prj, local, "STEP"), step);
    DWORD type = 0, group = 0;
    EXPECT_STREQ(api.Q2DB_GetVarDesc(conn, prj, step, &type, &flags, &group), "Step");
    EXPECT_EQ(type, boolType);
    EXPECT_EQ(flags, static_cast<DWORD>(Q2DB_VAR_INPUT));
    EXPECT_EQ(group, local);
    // Every out-pointer may be null; the name is still returned.
    EXPECT_STREQ(api.Q2DB_GetVarDesc(conn, prj, step, nullptr, nullptr, nullptr), "Step");

    // Names clash without regard to case, so "START" collides with "Start".
    EXPECT_EQ(api.Q2DB_CreateVar(conn, prj, globals, "START", boolType, 0, nullptr), Q2DB_E_EXISTS);
    // The type argument must be a type id; a program id gives NOTFOUND.
    EXPECT_EQ(api.Q2DB_CreateVar(conn, prj, globals, "Other", main, 0, nullptr), Q2DB_E_NOTFOUND)
        << "a program is not a type";
    EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, "main", 1, 0, nullptr), Q2DB_E_EXISTS);
    EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, "Globals", 1, 0, nullptr), Q2DB_E_EXISTS)
        << "its local group would clash with the global one";
    EXPECT_EQ(api.Q2DB_FindProgram(conn, prj, nullptr), 0u);
    // A null name finds nothing, and asking for a program's description with a variable id returns
    // null.
    EXPECT_EQ(api.Q2DB_GetProgramDesc(conn, prj, start, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(ServiceTest, RefusesNamesThatAreNotIdentifiers)
{
    CreateAndOpen();
    const std::string tooLong(65, 'a');
    for (const char* name :
         {static_cast<const char*>(nullptr), "", "1st", "a b", "a-b", "\xE9t\xE9", tooLong.c_str()})
    {
        // Rejected names: null, empty, leading digit, space, hyphen, non-ASCII bytes and the
        // over-long name. Programs and variables both give BADNAME.
        EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, name, 1, 0, nullptr), Q2DB_E_BADNAME)
            << Text(name);
        EXPECT_EQ(api.Q2DB_CreateVar(conn, prj, globals, name, boolType, 0, nullptr),
                  Q2DB_E_BADNAME)
            << Text(name);
    }
    // No refused attempt left a program behind.
    EXPECT_EQ(api.Q2DB_GetNbProgram(conn, prj), 0);
    EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, std::string(64, 'a').c_str(), 1, 0, nullptr),
              Q2DB_OK);
}

TEST_F(ServiceTest, ListPairsCountAndFillWithinTheCapacity)
{
    CreateAndOpen();
    const DWORD a = NewProgram("A"), b = NewProgram("B"), c = NewProgram("C");
    // Each list is a pair: GetNb… returns the total, and the matching Get… fills at most the given
    // capacity and returns how many ids it wrote.
    ASSERT_EQ(api.Q2DB_GetNbProgram(conn, prj), 3);
    DWORD ids[5] = {};
    // Ids come back in creation order.
    EXPECT_EQ(api.Q2DB_GetPrograms(conn, prj, ids, 5), 3);
    EXPECT_EQ(ids[0], a);
    EXPECT_EQ(ids[1], b);
    EXPECT_EQ(ids[2], c);
    // The second slot holds a sentinel, so a fill of capacity 1 is seen to stop at one id.
    DWORD one[2] = {0, 0xDEAD};
    EXPECT_EQ(api.Q2DB_GetPrograms(conn, prj, one, 1), 1);
    EXPECT_EQ(one[1], 0xDEADu) << "nothing written past the capacity";
    // A null buffer or a negative capacity writes nothing and returns 0.
    EXPECT_EQ(api.Q2DB_GetPrograms(conn, prj, nullptr, 5), 0);
    EXPECT_EQ(api.Q2DB_GetPrograms(conn, prj, ids, -1), 0);

    EXPECT_EQ(api.Q2DB_GetNbGroup(conn, prj), 4) << "Globals and three local groups";
    DWORD zeta = 0;
    ASSERT_EQ(api.Q2DB_CreateIOGroup(conn, prj, "Zeta", &zeta), Q2DB_OK);
    DWORD groups[8] = {};
    // Passing 1 sorts by name: the three local groups, then Globals, then Zeta. Globals lands
    // between C and Zeta, not first.
    ASSERT_EQ(api.Q2DB_GetSortedGroups(conn, prj, 1, groups, 8), 5);
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i)
        names.push_back(Text(api.Q2DB_GetGroupDesc(conn, prj, groups[i], nullptr, nullptr)));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "Globals", "Zeta"}));

    EXPECT_EQ(api.Q2DB_GetNbVar(conn, prj, globals), 0);
    NewVar(globals, "X");
    NewVar(globals, "Y");
    EXPECT_EQ(api.Q2DB_GetNbVar(conn, prj, globals), 2);
    EXPECT_EQ(api.Q2DB_GetVars(conn, prj, globals, ids, 5), 2);
    // There are at least ten types, and a five-slot buffer receives exactly five, so the fill is
    // cut off at the capacity.
    EXPECT_GE(api.Q2DB_GetNbType(conn, prj), 10);
    EXPECT_EQ(api.Q2DB_GetTypes(conn, prj, ids, 5), 5);
    // Connection 0 does not own `prj`, so the count is 0, not an error code.
    EXPECT_EQ(api.Q2DB_GetNbProgram(0, prj), 0) << "another connection's handle";
}

TEST_F(ServiceTest, KindsComeFromTheIdentifierOfAnObjectThatExists)
{
    CreateAndOpen();
    const DWORD main = NewProgram("Main");
    const DWORD var = NewVar(globals, "V");
    EXPECT_EQ(api.Q2DB_GetKindOfObject(main), Q2DB_KIND_PROGRAM);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(globals), Q2DB_KIND_GROUP);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(boolType), Q2DB_KIND_TYPE);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(var), Q2DB_KIND_VAR);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(0), 0);
    // An id beyond those in use has kind 0, as does a deleted program, which a second delete then
    // reports as NOTFOUND.
    EXPECT_EQ(api.Q2DB_GetKindOfObject(main + 1000), 0);
    ASSERT_EQ(api.Q2DB_DeleteProgram(conn, prj, main), Q2DB_OK);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(main), 0);
    EXPECT_EQ(api.Q2DB_DeleteProgram(conn, prj, main), Q2DB_E_NOTFOUND);
}

TEST_F(ServiceTest, UserBlocksAreTypesWithPinCounts)
{
    CreateAndOpen();
    // A user-block program also creates a type of the same name; the lookup just below uses lower
    // case to find it.
    const DWORD block = NewProgram("Blink", Q2DB_PROG_USERBLOCK);
    DWORD local = 0;
    api.Q2DB_GetProgramDesc(conn, prj, block, nullptr, nullptr, &local);
    NewVar(local, "Enable", Q2DB_VAR_INPUT);
    NewVar(local, "Period", Q2DB_VAR_INPUT);
    NewVar(local, "Lamp", Q2DB_VAR_OUTPUT);
    NewVar(local, "Count");
    const DWORD type = api.Q2DB_FindType(conn, prj, "blink");
    ASSERT_NE(type, 0u);
    DWORD flags = 0;
    EXPECT_STREQ(api.Q2DB_GetTypeDesc(conn, prj, type, &flags), "Blink");
    EXPECT_EQ(flags, static_cast<DWORD>(Q2DB_TYPE_USERBLOCK));
    // Pin counts can be asked for through either the program id or its type id.
    for (DWORD id : {block, type})
    {
        int in = -1, out = -1;
        EXPECT_EQ(api.Q2DB_GetUDFBNbIO(conn, prj, id, &in, &out), Q2DB_OK);
        // Only INPUT and OUTPUT variables count: Enable and Period make 2 inputs, Lamp 1 output,
        // and the unflagged Count neither.
        EXPECT_EQ(in, 2);
        EXPECT_EQ(out, 1);
    }
    int in = -1, out = -1;
    // For a type that is not a user block the call fails with NOTFOUND but still sets both counts
    // to 0, overwriting the -1 starting values.
    EXPECT_EQ(api.Q2DB_GetUDFBNbIO(conn, prj, boolType, &in, &out), Q2DB_E_NOTFOUND);
    EXPECT_EQ(in, 0);
    EXPECT_EQ(out, 0);

    // Renaming the program renames its type and its local group, which keep their ids.
    ASSERT_EQ(api.Q2DB_RenameProgram(conn, prj, block, "Flash"), Q2DB_OK);
    EXPECT_EQ(api.Q2DB_FindType(conn, prj, "Flash"), type) << "its type follows the rename";
    EXPECT_EQ(api.Q2DB_FindGroup(conn, prj, "Flash"), local);

    ASSERT_EQ(api.Q2DB_CreateVar(conn, prj, globals, "F1", type, 0, nullptr), Q2DB_OK);
    // Once a global variable has the block's type, deleting the program is refused and the program
    // stays.
    EXPECT_EQ(api.Q2DB_DeleteProgram(conn, prj, block), Q2DB_E_REFUSED) << "its type is in use";
    EXPECT_NE(api.Q2DB_FindProgram(conn, prj, "Flash"), 0u);
}

TEST_F(ServiceTest, LocksBelongToTheirUserAndGuardChanges)
{
    CreateAndOpen("alice");
    const DWORD main = NewProgram("Main");
    const DWORD var = NewVar(globals, "V");
    const DWORD bob = Connect("bob");
    // A second client on the same project, through its own connection and handle.
    const DWORD bobPrj = api.Q2DB_OpenProject(bob, folder.c_str());
    ASSERT_NE(bobPrj, 0u);

    ASSERT_EQ(api.Q2DB_LockProgram(conn, prj, main), Q2DB_OK);
    // Taking a lock one already holds succeeds again.
    EXPECT_EQ(api.Q2DB_LockProgram(conn, prj, main), Q2DB_OK) << "taking one's own lock again";
    EXPECT_TRUE(api.Q2DB_IsObjectLocked(bob, bobPrj, main));
    EXPECT_STREQ(api.Q2DB_GetProgramOwner(bob, bobPrj, main), "alice");
    // While the first client holds the lock, the other client cannot lock, unlock, rename, save or
    // comment on the program; each gives LOCKED.
    EXPECT_EQ(api.Q2DB_LockProgram(bob, bobPrj, main), Q2DB_E_LOCKED);
    EXPECT_EQ(api.Q2DB_UnlockProgram(bob, bobPrj, main), Q2DB_E_LOCKED);
    EXPECT_EQ(api.Q2DB_RenameProgram(bob, bobPrj, main, "Other"), Q2DB_E_LOCKED);
    EXPECT_EQ(api.Q2DB_SaveProgramChanges(bob, bobPrj, main), Q2DB_E_LOCKED);
    EXPECT_EQ(api.Q2DB_SetComment(bob, bobPrj, main, "mine"), Q2DB_E_LOCKED);
    // The lock holder itself may still change the program.
    EXPECT_EQ(api.Q2DB_RenameProgram(conn, prj, main, "Renamed"), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_UnlockProgram(conn, prj, main), Q2DB_OK);
    // Unlocking a program that holds no lock gives NOTLOCKED, and once it is free its owner reads
    // as null.
    EXPECT_EQ(api.Q2DB_UnlockProgram(conn, prj, main), Q2DB_E_NOTLOCKED);
    EXPECT_EQ(api.Q2DB_GetProgramOwner(bob, bobPrj, main), nullptr);

    // LockVar checks that the variable lies in the given group, so a wrong group id gives
    // NOTFOUND.
    EXPECT_EQ(api.Q2DB_LockVar(bob, bobPrj, globals + 1000, var), Q2DB_E_NOTFOUND)
        << "not the variable's group";
    ASSERT_EQ(api.Q2DB_LockVar(bob, bobPrj, globals, var), Q2DB_OK);
    EXPECT_STREQ(api.Q2DB_GetVarOwner(conn, prj, var), "bob");
    EXPECT_EQ(api.Q2DB_DeleteVar(conn, prj, var), Q2DB_E_LOCKED);
    ASSERT_EQ(api.Q2DB_LockGroup(bob, bobPrj, globals), Q2DB_OK);
    // A lock on a group blocks creating variables in it for everyone else.
    EXPECT_EQ(api.Q2DB_CreateVar(conn, prj, globals, "W", boolType, 0, nullptr), Q2DB_E_LOCKED);
    EXPECT_STREQ(api.Q2DB_GetGroupOwner(conn, prj, globals), "bob");
    // LockProgram checks the kind of the id, so a variable id gives NOTFOUND.
    EXPECT_EQ(api.Q2DB_LockProgram(conn, prj, var), Q2DB_E_NOTFOUND) << "a variable is no program";
}

TEST_F(ServiceTest, FailureCodesHaveTexts)
{
    // Every failure code must have a real sentence. OK maps to an empty string, and a code outside
    // the set maps to null.
    for (DWORD code :
         {Q2DB_E_REFUSED, Q2DB_E_BADHANDLE, Q2DB_E_NOTFOUND, Q2DB_E_EXISTS, Q2DB_E_BADNAME,
          Q2DB_E_LOCKED, Q2DB_E_NOTLOCKED, Q2DB_E_WRITE, Q2DB_E_READONLY, Q2DB_E_BADKIND,
          Q2DB_E_UNAVAILABLE, Q2DB_E_UNREADABLE, Q2DB_E_BUSY, Q2DB_E_LONGPATH})
        EXPECT_GT(Text(api.Q2DB_GetMessage(code)).size(), 10u) << code;
    EXPECT_STREQ(api.Q2DB_GetMessage(Q2DB_E_LOCKED), "The object is locked by another user.");
    EXPECT_STREQ(api.Q2DB_GetMessage(Q2DB_OK), "");
    EXPECT_EQ(api.Q2DB_GetMessage(12345), nullptr);
}

TEST_F(ServiceTest, ChangesArePostedToTheOtherConnectionsOfTheProject)
{
    CreateAndOpen();
    EventWindow mine, theirs, elsewhere;
    // Connections given a window receive change events; the first and second clients here each get
    // a window of their own.
    const DWORD me = Connect("alice", mine.hWnd);
    const DWORD mePrj = api.Q2DB_OpenProject(me, folder.c_str());
    const DWORD other = Connect("bob", theirs.hWnd);
    const DWORD otherPrj = api.Q2DB_OpenProject(other, folder.c_str());
    // The second client opens the project twice, to show events are not duplicated per handle.
    const DWORD otherPrj2 = api.Q2DB_OpenProject(other, folder.c_str());
    ASSERT_NE(otherPrj, 0u);
    ASSERT_NE(otherPrj2, 0u);
    // A connection on another project hears nothing.
    const std::string otherFolder = folder + "_b";
    // A third client with its own window works on a different project and serves as the negative
    // check.
    const DWORD stranger = Connect("carol", elsewhere.hWnd);
    ASSERT_EQ(api.Q2DB_CreateProject(stranger, otherFolder.c_str()), Q2DB_OK);
    ASSERT_NE(api.Q2DB_OpenProject(stranger, otherFolder.c_str()), 0u);

    DWORD main = 0;
    ASSERT_EQ(api.Q2DB_CreateProgram(me, mePrj, "Main", 1, 0, &main), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_SaveProgramChanges(me, mePrj, main), Q2DB_OK);
    DWORD var = 0;
    ASSERT_EQ(api.Q2DB_CreateVar(me, mePrj, globals, "V", boolType, 0, &var), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_LockProgram(me, mePrj, main), Q2DB_OK);

    const std::vector<PostedEvent> events = theirs.Take();
    // The four changes arrive in order: creating a program posts PROGRAMS, saving posts
    // PROGRAM_CHANGED, creating a variable posts VAR_CREATED and locking posts LOCKED. Each
    // carries the object id in lParam.
    ASSERT_EQ(events.size(), 4u) << "once per connection, not per open handle";
    const std::pair<WPARAM, LPARAM> expected[] = {
        {Q2DB_EVT_PROGRAMS, static_cast<LPARAM>(main)},
        {Q2DB_EVT_PROGRAM_CHANGED, static_cast<LPARAM>(main)},
        {Q2DB_EVT_VAR_CREATED, static_cast<LPARAM>(var)},
        {Q2DB_EVT_LOCKED, static_cast<LPARAM>(main)},
    };
    for (size_t i = 0; i < events.size(); ++i)
    {
        // Every event is WM_USER, with the event code in wParam.
        EXPECT_EQ(events[i].message, static_cast<UINT>(WM_USER));
        EXPECT_EQ(events[i].code, expected[i].first) << i;
        EXPECT_EQ(events[i].param, expected[i].second) << i;
    }
    EXPECT_TRUE(mine.Take().empty()) << "not to the connection that made the change";
    EXPECT_TRUE(elsewhere.Take().empty());

    // Turning events off for one connection stops posts to it; the next save reaches nobody.
    api.Q2DB_EnableEvents(other, FALSE);
    ASSERT_EQ(api.Q2DB_SaveProgramChanges(me, mePrj, main), Q2DB_OK);
    EXPECT_TRUE(theirs.Take().empty());
    ASSERT_EQ(api.Q2DB_SaveProgramChanges(other, otherPrj, main), Q2DB_E_LOCKED);
    EXPECT_TRUE(mine.Take().empty()) << "a refused change is not announced";

    RemoveDirectoryA(otherFolder.c_str());
    DeleteFileA((otherFolder + "\\" Q2DBSRV_PROJECT_FILE).c_str());
    // The directory can only be removed once it is empty. The call after deleting the project file
    // is the one that takes effect.
    RemoveDirectoryA(otherFolder.c_str());
}

TEST_F(ServiceTest, AReadOnlyConnectionChangesNothing)
{
    CreateAndOpen();
    // Connected read-only with no event window.
    const DWORD reader = Connect("bob", nullptr, Q2DB_CONNECT_READONLY);
    const DWORD readerPrj = api.Q2DB_OpenProject(reader, folder.c_str());
    ASSERT_NE(readerPrj, 0u);
    // Writes and locks from a read-only connection give READONLY and leave nothing behind, as the
    // lookup through the writable connection confirms.
    EXPECT_EQ(api.Q2DB_CreateProgram(reader, readerPrj, "Main", 1, 0, nullptr), Q2DB_E_READONLY);
    EXPECT_EQ(api.Q2DB_LockGroup(reader, readerPrj, globals), Q2DB_E_READONLY);
    EXPECT_EQ(api.Q2DB_FindProgram(conn, prj, "Main"), 0u);
    EXPECT_EQ(api.Q2DB_FindGroup(reader, readerPrj, "Globals"), globals) << "reads work";
}

TEST_F(ServiceTest, ClosingAHandleOrDisconnectingEndsItsUse)
{
    CreateAndOpen();
    // A handle is tied to the connection that opened it; closing it through another connection has
    // no effect.
    api.Q2DB_CloseProject(conn + 1, prj); // not this connection's: ignored
    EXPECT_EQ(api.Q2DB_FindGroup(conn, prj, "Globals"), globals);
    api.Q2DB_CloseProject(conn, prj);
    // After a close, lookups through the handle return 0 and changes return BADHANDLE.
    EXPECT_EQ(api.Q2DB_FindGroup(conn, prj, "Globals"), 0u);
    EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, "Main", 1, 0, nullptr), Q2DB_E_BADHANDLE);
    const DWORD again = api.Q2DB_OpenProject(conn, folder.c_str());
    ASSERT_NE(again, 0u);
    // Disconnecting ends every handle the connection opened and the connection itself: no name,
    // kind 0.
    api.Q2DB_Disconnect(conn);
    EXPECT_EQ(api.Q2DB_FindGroup(conn, again, "Globals"), 0u);
    EXPECT_EQ(api.Q2DB_GetClientName(conn), nullptr);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(conn), 0);
}
