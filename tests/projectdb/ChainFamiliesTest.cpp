// Every operation family of the chain against the real service, each with a
// value read back; and, with every service entry watched, that each call the
// chain forwards to is exported and reached by some wrapper operation.
#include "ChainFixture.h"

#include <fstream>
#include <sstream>

namespace
{

// One counter per service entry, by its place in the entry table.
enum EntryIndex
{
// Each entry in the Q2DB_ENTRIES list becomes one enumerator k_<name>, counting from zero in list
// order, so kEntryCount equals the number of entries. The same list also drives the spies, the
// export check and the forwarding check, which keeps all their indices aligned.
#define Q2DB_INDEX(name, type) k_##name,
    Q2DB_ENTRIES(Q2DB_INDEX)
#undef Q2DB_INDEX
        kEntryCount
};
// Hit counts indexed by EntryIndex. The array is at namespace scope because the static Spy::Call
// functions have no object through which to reach it. WatchedEntries zeroes it when a watched run
// starts.
int calls[kEntryCount];

// Only declared. Only the partial specialisation for a WINAPI function pointer is defined, so an
// entry whose type is anything else fails to compile.
template <int I, class F> struct Spy;
// Each pair of entry index and pointer type is its own class. So each entry gets its own saved
// pointer and its own Call with exactly the entry's signature and calling convention, and Call can
// sit in the loader slot in place of the real function.
template <int I, class R, class... A> struct Spy<I, R(WINAPI*)(A...)>
{
    // The loader's pointer as it was before replacement; inline static needs no definition outside
    // the class. It may hold nullptr when the loader has no pointer for the entry.
    static inline R(WINAPI* original)(A...) = nullptr;
    static R WINAPI Call(A... args)
    {
        // Counts before forwarding, so a call is counted even if the forwarded call fails. The
        // arguments and the result pass through unchanged. Call is installed only where the
        // loader's pointer was not null, so original is set whenever Call runs.
        ++calls[I];
        return original(args...);
    }
};

// Puts a counting spy in front of every entry the loader holds, and takes
// them away again.
class WatchedEntries
{
public:
    WatchedEntries()
    {
        // Reset here so the counts reflect only calls made while this object lives; a second
        // watched run starts again from zero.
        std::fill(std::begin(calls), std::end(calls), 0);
// For each entry, the current pointer is saved, and the spy replaces it only when the loader
// actually holds one. A null slot stays null, so the wrapper still sees that entry as absent, and
// its count stays at zero.
#define Q2DB_WATCH(name, type)                                                                     \
    Spy<k_##name, type>::original = api.name;                                                      \
    if (api.name != nullptr)                                                                       \
        api.name = &Spy<k_##name, type>::Call;
        Q2DB_ENTRIES(Q2DB_WATCH)
#undef Q2DB_WATCH
    }
    // Every slot is written back, including the ones never replaced, which just get back the value
    // they already had, so the loader is left as it was found.
    ~WatchedEntries()
    {
#define Q2DB_UNWATCH(name, type) api.name = Spy<k_##name, type>::original;
        Q2DB_ENTRIES(Q2DB_UNWATCH)
#undef Q2DB_UNWATCH
    }

private:
    // A reference to the shared loader instance. Swapping its slots affects every wrapper that
    // calls through it, the fixture's db and other included.
    CQ2DBSrvLoader& api = CQ2DBSrvLoader::Instance();
};

// Binary mode returns the bytes exactly as stored, so the project file rewritten in Reads keeps
// its original line endings.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The family methods run in turn against the fixture's open project and build on what earlier ones
// left behind. Level from ProjectLevel, for example, appears in the sorted list in Lists. So
// ExerciseEveryFamily must keep their order.
class FamiliesTest : public ChainTest
{
protected:
    void ExerciseEveryFamily();
    void ProjectLevel();
    void Lists();
    void Reads();
    void ProgramsAndTypes();
    void VariablesAndExchange();
    void FoldersFilesAndSourceControl();
};

void FamiliesTest::ProjectLevel()
{
    // Connect and open, the open error, close, create, copy, delete.
    CQ2DBWrapRW fresh;
    const std::string second = TempName("r8chain2_");
    // The folder has no project file yet, so the open fails. The wrapper keeps both the error code
    // and its text for GetOpenError.
    EXPECT_FALSE(fresh.ConnectAndOpen(nullptr, 0, second.c_str(), "carol", 0));
    std::string detail;
    EXPECT_EQ(fresh.GetOpenError(detail), static_cast<DWORD>(Q2DB_E_NOPROJECT));
    EXPECT_EQ(detail, "no project file in the folder");
    EXPECT_EQ(fresh.GetConnectionHandle(), 0u) << "a failed open leaves no connection";
    ASSERT_EQ(fresh.CreateProject(second.c_str()), static_cast<DWORD>(Q2DB_OK));
    DWORD c = 0, p = 0;
    // Once the project exists the open succeeds. The handles returned through the out-parameters
    // must match the wrapper's own getters.
    ASSERT_TRUE(fresh.ConnectAndOpen(nullptr, 0, second.c_str(), "carol", 0, &c, &p));
    EXPECT_EQ(c, fresh.GetConnectionHandle());
    EXPECT_EQ(p, fresh.GetProjectHandle());
    std::string client;
    EXPECT_TRUE(fresh.GetObjectName(c, client));
    EXPECT_EQ(client, "carol");

    DWORD level = 0;
    // Level is declared in the fixture's project, not the fresh one. It is found in the second
    // project only because CopyProjectDCL copied the declarations across.
    ASSERT_TRUE(db.CreateVar(globals, "Level", intType, 0, &level));
    EXPECT_EQ(db.CopyProjectDCL(second.c_str()), static_cast<DWORD>(Q2DB_OK));
    EXPECT_NE(fresh.FindVar("Level"), 0u) << "the declarations were copied";
    // Deleting the project closes it and removes its folder; the attributes query then fails with
    // INVALID_FILE_ATTRIBUTES.
    EXPECT_EQ(fresh.DeleteProject(), static_cast<DWORD>(Q2DB_OK));
    EXPECT_FALSE(fresh.IsProjectOpen());
    EXPECT_EQ(GetFileAttributesA(second.c_str()), INVALID_FILE_ATTRIBUTES);

    // Properties 10 and 12, messages, events, auxiliary stores, languages.
    EXPECT_FALSE(db.HasBinding());
    // HasBinding turns true only once property 10 is set on object 0, while HasGlobalDefinitions
    // stays false.
    ASSERT_TRUE(db.SetProperty(0, 10, "fieldbus"));
    EXPECT_TRUE(db.HasBinding());
    EXPECT_FALSE(db.HasGlobalDefinitions());
    EXPECT_EQ(CQ2DBWrap::GetMessageText(Q2DB_E_LOCKED), "The object is locked by another user.");
    // A message-only window, with no visible frame, serves as the target that the listener's event
    // notices are posted to.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    CR8EditDB listener;
    ASSERT_TRUE(listener.ConnectProject(window, folder.c_str(), "listener", 0));
    // With events off, the comment change on the next line is held instead of posted, so no
    // WM_USER message waits yet. DispatchEvents then sends the one held event, returns 1, and the
    // message appears.
    listener.EnableEvents(FALSE);
    ASSERT_TRUE(db.SetComment(level, "Tank level"));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, window, WM_USER, WM_USER, PM_REMOVE)) << "held while off";
    EXPECT_EQ(listener.DispatchEvents(), 1);
    EXPECT_TRUE(PeekMessageA(&msg, window, WM_USER, WM_USER, PM_REMOVE));
    listener.Close();
    DestroyWindow(window);
    // Opening store "Trends" creates Trends.q2xs in the project folder. Its handle closes once,
    // and a second close fails.
    const DWORD store = db.OpenXS("Trends");
    EXPECT_NE(store, 0u);
    EXPECT_NE(GetFileAttributesA((folder + "\\Trends.q2xs").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(db.CloseXS(store));
    EXPECT_FALSE(db.CloseXS(store)) << "closed already";
    EXPECT_TRUE(CQ2DBWrap::IsLanguageAvailable(2));
    EXPECT_FALSE(CQ2DBWrap::IsLanguageAvailable(3));
}

void FamiliesTest::Lists()
{
    DWORD a = 0, b = 0, folderId = 0, file = 0;
    // Zeta is created before Alpha, so creation order and name order differ, which lets each list
    // call show which order it uses.
    ASSERT_TRUE(db.CreateProgram("Zeta", 1, 0, &a));
    ASSERT_TRUE(db.CreateProgramEx("Alpha", 2, 0, 0, &b));
    ASSERT_TRUE(db.ListPrograms());
    EXPECT_EQ(db.Count(), 2);
    EXPECT_EQ(db.Item(0), a);
    ASSERT_TRUE(db.CreateFolder(0, "Lines", &folderId));
    ASSERT_TRUE(db.CreateProjectFile(folderId, "notes.txt", &file));
    // With TRUE, the root's children are sorted by name across folders and programs together.
    // notes.txt lies inside Lines, not at the root, so the count is 3. With FALSE, folders come
    // first.
    ASSERT_TRUE(db.ListChildren(0, TRUE));
    ASSERT_EQ(db.Count(), 3);
    EXPECT_EQ(db.Item(0), b) << "Alpha, Lines, Zeta by name";
    EXPECT_EQ(db.Item(1), folderId);
    ASSERT_TRUE(db.ListChildren(0, FALSE));
    EXPECT_EQ(db.Item(0), folderId) << "folders first in creation order";
    ASSERT_TRUE(db.MoveProgramToFolder(a, folderId));
    ASSERT_TRUE(db.ListFolderPrograms(folderId));
    EXPECT_EQ(db.Count(), 1);
    EXPECT_EQ(db.Item(0), a);
    ASSERT_TRUE(db.ListFolders());
    EXPECT_EQ(db.Item(0), folderId);
    ASSERT_TRUE(db.ListFiles());
    EXPECT_EQ(db.Item(0), file);
    // File lookup ignores case, as do the program, group, type and variable lookups further down.
    EXPECT_EQ(db.FindFile("NOTES.TXT"), file);

    DWORD local = 0;
    std::string name;
    // The last out-parameter yields Zeta's own group. The filtered group list and GetLinkedObject
    // are checked against it, and the link works in both directions.
    ASSERT_TRUE(db.GetProgramDesc(a, name, nullptr, nullptr, &local));
    ASSERT_TRUE(db.ListGroups());
    EXPECT_EQ(db.Count(), 3);
    ASSERT_TRUE(db.ListGroupsFiltered(a));
    ASSERT_EQ(db.Count(), 2) << "the globals and Zeta's own group";
    EXPECT_EQ(db.Item(1), local);
    EXPECT_EQ(db.GetLinkedObject(a), local);
    EXPECT_EQ(db.GetLinkedObject(local), a);

    DWORD x = 0, y = 0;
    ASSERT_TRUE(db.CreateVar(globals, "Xray", boolType, 0, &x));
    ASSERT_TRUE(db.CreateVar(globals, "Bravo", intType, 0, &y));
    // The globals group already holds Level, so the two new variables are checked from the end of
    // the list, in creation order.
    ASSERT_TRUE(db.ListVars(globals));
    EXPECT_EQ(db.Item(db.Count() - 2), x) << "in creation order";
    EXPECT_EQ(db.Item(db.Count() - 1), y);
    // Sorted by name the order is Bravo, Level, Xray, so Xray moves to index 2.
    ASSERT_TRUE(db.ListSortedVars(globals, Q2DB_SORT_BY_NAME));
    EXPECT_EQ(db.Item(0), y) << "Bravo, Level, Xray";
    EXPECT_EQ(db.Item(2), x);
    EXPECT_EQ(db.FindVarInGroup(globals, "xray"), x);
    EXPECT_EQ(db.FindVar("BRAVO"), y);
    DWORD shadow = 0;
    // A local variable of the same name shadows the global only for its own program. Alpha, which
    // has none, still resolves Xray to the global.
    ASSERT_TRUE(db.CreateVar(local, "Xray", intType, 0, &shadow));
    EXPECT_EQ(db.FindProgramVar(a, "Xray"), shadow) << "the program's own first";
    EXPECT_EQ(db.FindProgramVar(b, "Xray"), x);
    ASSERT_TRUE(db.ListTypes());
    EXPECT_GT(db.Count(), 10);
    EXPECT_EQ(db.FindType("bool"), boolType);
    EXPECT_EQ(db.FindProgram("alpha"), b);
    EXPECT_EQ(db.FindGroup("globals"), globals);
    ASSERT_TRUE(db.SetProperty(x, 5, "five"));
    ASSERT_TRUE(db.ListProperties(x));
    EXPECT_EQ(db.Item(0), 5u);
    // No events exist yet; Reads adds one by editing the project file by hand.
    EXPECT_FALSE(db.ListEvents()) << "the project has no events";
    EXPECT_EQ(db.GetKindOfObject(file), Q2DB_KIND_FILE);
    EXPECT_FALSE(db.HasProgramsOfKind16());
    // Changing Alpha's language to 16 is what makes HasProgramsOfKind16 report true.
    ASSERT_TRUE(db.ChangeProgramLanguage(b, 16));
    EXPECT_TRUE(db.HasProgramsOfKind16());
}

void FamiliesTest::Reads()
{
    // The block's program handle feeds the path, comment and property calls. The type of the same
    // name feeds the interface, help and type queries.
    DWORD block = MakeUserBlock("Counter");
    const DWORD blockType = db.FindType("Counter");
    std::string text;
    EXPECT_TRUE(db.GetProjectPath(text));
    // An SFC program's source is its chart beside the project file, as the
    // middleware loads it; other languages keep ".src".
    std::string projectPath;
    EXPECT_TRUE(db.GetProjectPath(projectPath));
    EXPECT_TRUE(db.GetProgramPath(block, text));
    EXPECT_EQ(text, projectPath + "\\Counter.sfc");
    DWORD textual = 0;
    ASSERT_TRUE(db.CreateProgram("Scaling", 2, 0, &textual));
    EXPECT_TRUE(db.GetProgramPath(textual, text));
    EXPECT_EQ(text, projectPath + "\\Scaling.src");
    EXPECT_TRUE(db.GetGlobalFilePath(text));
    EXPECT_NE(text.find("Global.dcl"), std::string::npos);
    EXPECT_TRUE(db.GetEqvPath(text));
    EXPECT_NE(text.find("Global.eqv"), std::string::npos);
    EXPECT_TRUE(db.GetHistoryPath(text));
    EXPECT_NE(text.find("History"), std::string::npos);

    // The Counter block reports 2 inputs and 1 output, and its help text lists the Limits member.
    int in = 0, out = 0;
    EXPECT_TRUE(db.GetUDFBNbIO(blockType, &in, &out));
    EXPECT_EQ(in, 2);
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(db.GetUserBlockHelp(blockType, text));
    EXPECT_NE(text.find("Limits : ARRAY [0..1] OF INT"), std::string::npos) << text;
    EXPECT_TRUE(db.GetCmpType(intType, text));
    EXPECT_EQ(text, "INT");
    DWORD flags = 0;
    EXPECT_TRUE(db.GetTypeDesc(blockType, text, &flags));
    EXPECT_EQ(flags, static_cast<DWORD>(Q2DB_TYPE_USERBLOCK));
    EXPECT_TRUE(db.GetUserGroups(text));
    EXPECT_EQ(text, "Globals\r\n");
    // Any change raises the project date stamp; here the comment set on the next lines does it.
    const DWORD stamp = db.GetProjectDateStamp();
    ASSERT_TRUE(db.SetComment(block, "Counts pulses"));
    EXPECT_GT(db.GetProjectDateStamp(), stamp);
    // 13 is the length of "Counts pulses".
    EXPECT_EQ(db.GetCommentLength(block), 13);
    EXPECT_TRUE(db.GetComment(block, text));
    EXPECT_EQ(text, "Counts pulses");

    // Hot settings persist while hot mode is on: the settings text and the sizing set here are
    // read back together before the mode is turned off again.
    ASSERT_TRUE(db.EnableHot(TRUE));
    EXPECT_TRUE(db.IsHotEnabled());
    ASSERT_TRUE(db.PutHotSettings("keep=timers"));
    ASSERT_TRUE(db.SetHotSizing(64));
    DWORD sizing = 0;
    EXPECT_TRUE(db.GetHotSettings(text, &sizing));
    EXPECT_EQ(text, "keep=timers");
    EXPECT_EQ(sizing, 64u);
    ASSERT_TRUE(db.RegisterProgramChanges(block));
    ASSERT_TRUE(db.CleanHotTracks());
    ASSERT_TRUE(db.EnableHot(FALSE));
    EXPECT_FALSE(db.IsHotEnabled());

    // A property stored as text "42" reads back as the number 42. RemoveProperties drops all of
    // them, so the later read fails.
    ASSERT_TRUE(db.SetProperty(block, 7, "42"));
    EXPECT_EQ(db.GetPropertyNumber(block, 7), 42);
    EXPECT_TRUE(db.GetProperty(block, 7, text));
    ASSERT_TRUE(db.RemoveProperties(block));
    EXPECT_FALSE(db.GetProperty(block, 7, text));

    std::string message;
    // A passing check leaves the message empty; a failing one sets a fixed text. -32768 is INT's
    // lowest value, and 40000 lies above INT's top of 32767.
    EXPECT_TRUE(db.CheckSymbol("Pump", &message));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(db.CheckSymbol("2fast", &message));
    EXPECT_EQ(message, "The name is not a valid identifier.");
    EXPECT_TRUE(db.CheckValue(intType, "-32768", &message));
    EXPECT_FALSE(db.CheckValue(intType, "40000", &message));
    EXPECT_EQ(message, "The value does not fit the type.");
    DWORD speed = 0;
    ASSERT_TRUE(db.CreateVar(globals, "Speed", intType, 0, &speed));
    // The IEC hex literal 16#7F, which is 127, fits INT; the word "fast" does not.
    EXPECT_TRUE(db.CheckVarInitValue(speed, "16#7F"));
    EXPECT_FALSE(db.CheckVarInitValue(speed, "fast"));
    EXPECT_TRUE(db.GetGhostName(speed, text));
    EXPECT_EQ(text, "Globals.Speed");
    EXPECT_EQ(db.GetSCState(speed), 0u);

    // An event written into the project file by hand is read back.
    const std::string file = folder + "\\" Q2DBSRV_PROJECT_FILE;
    std::string project = ReadAll(file);
    project += "\n[event 3]\nname = Overflow\ndescription = The tank overflows\n";
    // The temporary stream truncates, rewrites and closes the file within this statement, before
    // the service reads it again.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << project;
    ASSERT_TRUE(db.SetProjectModified()) << "a change reads the edited file first";
    ASSERT_TRUE(db.ListEvents());
    EXPECT_EQ(db.Item(0), 3u);
    EXPECT_TRUE(db.GetEventName(3, text));
    EXPECT_EQ(text, "Overflow");
    EXPECT_TRUE(db.GetEventDesc(3, text));
    EXPECT_EQ(text, "The tank overflows");
    EXPECT_FALSE(db.GetEventName(4, text));
}

void FamiliesTest::ProgramsAndTypes()
{
    DWORD main = 0, copy = 0;
    // Program names clash regardless of case, so MAIN is refused, and the reason is left in
    // GetLastResult.
    EXPECT_TRUE(db.CanCreateProgram("Main", 1, 0));
    ASSERT_TRUE(db.CreateProgram("Main", 1, 0, &main));
    EXPECT_FALSE(db.CanCreateProgram("MAIN", 1, 0));
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_E_EXISTS));
    ASSERT_TRUE(db.CopyProgram(main, "MainCopy", &copy));
    ASSERT_TRUE(db.RenameProgram(copy, "Spare"));
    ASSERT_TRUE(db.MoveProgram(copy, main));
    ASSERT_TRUE(db.ListPrograms());
    int at = 0;
    // Finds Main's position in list order; MoveProgram placed the copy directly in front of it.
    while (at < db.Count() && db.Item(at) != main)
        ++at;
    EXPECT_EQ(db.Item(at - 1), copy) << "moved before Main";
    ASSERT_TRUE(db.SetProgramSchedule(main, 4));
    EXPECT_EQ(db.GetProgramSchedule(main), 4u);
    ASSERT_TRUE(db.SetProgramOnCallFlag(main, TRUE));
    EXPECT_TRUE(db.GetProgramOnCallFlag(main));
    ASSERT_TRUE(db.SaveProgramChanges(main));
    ASSERT_TRUE(db.DeleteProgram(copy));
    EXPECT_EQ(db.FindProgram("Spare"), 0u);

    DWORD colour = 0, status = 0;
    // Values given with a space after the comma come back trimmed and joined by plain commas.
    ASSERT_TRUE(db.CreateEnumType("Colour", "Red, Green", &colour));
    std::string text;
    EXPECT_TRUE(db.GetEnumTypeValues(colour, text));
    EXPECT_EQ(text, "Red,Green");
    ASSERT_TRUE(db.SetEnumTypeValues(colour, "Red,Green,Blue"));
    // Blue is accepted as the typed literal Colour#Blue only after SetEnumTypeValues added it.
    // Renaming the type keeps its handle.
    EXPECT_TRUE(db.CheckValue(colour, "Colour#Blue"));
    ASSERT_TRUE(db.RenameType(colour, "Shade"));
    EXPECT_EQ(db.FindType("Shade"), colour);
    // The base type given in lower case reads back in upper case, and the width follows it: WORD
    // gives 16, DINT 32, and REAL is refused with Q2DB_E_BADTYPE.
    ASSERT_TRUE(db.CreateBitFieldType("Status", "word", &status));
    EXPECT_TRUE(db.GetBitFieldType(status, text));
    EXPECT_EQ(text, "WORD");
    EXPECT_EQ(db.GetBitFieldWidth(status), 16);
    ASSERT_TRUE(db.SetBitFieldType(status, "DINT"));
    EXPECT_EQ(db.GetBitFieldWidth(status), 32);
    EXPECT_FALSE(db.SetBitFieldType(status, "REAL"));
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_E_BADTYPE));
    ASSERT_TRUE(db.DeleteType(status));
    EXPECT_EQ(db.FindType("Status"), 0u);

    DWORD io = 0;
    ASSERT_TRUE(db.CreateIOGroup("Inputs", &io));
    ASSERT_TRUE(db.OmitGroupSaving(io, TRUE));
    ASSERT_TRUE(db.DeleteIOGroup(io));
    EXPECT_EQ(db.FindGroup("Inputs"), 0u);
}

void FamiliesTest::VariablesAndExchange()
{
    DWORD v = 0, io = 0;
    ASSERT_TRUE(db.CreateVar(globals, "Valve", boolType, 0, &v));
    // After a rename the old name stays readable through GetVarPrevName.
    EXPECT_TRUE(db.CanRenameVar(v, "Valve1"));
    ASSERT_TRUE(db.RenameVar(v, "Valve1"));
    std::string text;
    EXPECT_TRUE(db.GetVarPrevName(v, text));
    EXPECT_EQ(text, "Valve");
    EXPECT_TRUE(db.CanSetVarDesc(v, intType, 0));
    // Turning Valve into a flagged INT makes it the only entry in the flagged list.
    ASSERT_TRUE(db.SetVarDesc(v, intType, Q2DB_VAR_FLAGGED));
    ASSERT_TRUE(db.ListFlaggedVars());
    EXPECT_EQ(db.Count(), 1);
    EXPECT_EQ(db.Item(0), v);
    ASSERT_TRUE(db.SetVarInitValue(v, "12"));
    EXPECT_TRUE(db.GetVarInitValue(v, text));
    EXPECT_EQ(text, "12");
    // Once the initial value is 12, changing the type back to BOOL is refused because the value
    // would no longer fit.
    EXPECT_FALSE(db.CanSetVarDesc(v, boolType, 0)) << "12 is no BOOL";
    EXPECT_TRUE(db.CanSetVarIOAlias(v, "X_0_1"));
    ASSERT_TRUE(db.SetVarIOAlias(v, "X_0_1"));
    EXPECT_TRUE(db.GetVarIOAlias(v, text));
    EXPECT_EQ(text, "X_0_1");
    // The alias lookup ignores case, so x_0_1 matches X_0_1.
    EXPECT_TRUE(db.IsEqv("x_0_1"));
    EXPECT_FALSE(db.IsEqv("X_0_2"));
    EXPECT_TRUE(db.WantVarEdit(v));
    ASSERT_TRUE(db.CreateIOGroup("Outputs", &io));
    ASSERT_TRUE(db.MoveVar(v, io));
    EXPECT_EQ(db.GetVarGroup(v), io);

    // Serialise, paste (a name clash gets a suffix), release.
    ASSERT_TRUE(db.SerializeVar(v));
    EXPECT_TRUE(db.GetSerBuffer(text));
    EXPECT_NE(text.find("name = Valve1"), std::string::npos) << text;
    int pasted = 0;
    ASSERT_TRUE(db.PasteSerializedVars(io, &pasted));
    EXPECT_EQ(pasted, 1);
    EXPECT_NE(db.FindVarInGroup(io, "Valve1_1"), 0u);
    // After release the buffer is empty and GetSerBuffer fails. SetSerBuffer fills it by hand in
    // the same text format.
    db.ReleaseSerBuffer();
    EXPECT_FALSE(db.GetSerBuffer(text));
    ASSERT_TRUE(db.SetSerBuffer("[var]\nname = Pump\ntype = BOOL\n"));
    ASSERT_TRUE(db.PasteSerializedVars(globals));
    EXPECT_NE(db.FindVarInGroup(globals, "Pump"), 0u);
    ASSERT_TRUE(db.DeleteVar(v));

    // Export and import a program, also as a hidden user block.
    const DWORD counter = MakeUserBlock("Tally");
    const std::string exported = folder + "\\Tally.exp";
    ASSERT_TRUE(db.ExportProgram(counter, exported.c_str()));
    EXPECT_TRUE(db.GetImportProgramName(exported.c_str(), text));
    EXPECT_EQ(text, "Tally");
    // The import is refused while Tally still exists. After the hidden export and the delete, the
    // import succeeds and marks the type both user block and hidden.
    EXPECT_FALSE(db.ImportProgram(exported.c_str()));
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_E_EXISTS));
    const std::string hidden = folder + "\\TallyHidden.exp";
    ASSERT_TRUE(db.ExportHiddenUDFB(counter, hidden.c_str()));
    ASSERT_TRUE(db.DeleteProgram(counter));
    DWORD imported = 0;
    ASSERT_TRUE(db.ImportProgram(hidden.c_str(), &imported));
    DWORD flags = 0;
    EXPECT_TRUE(db.GetTypeDesc(db.FindType("Tally"), text, &flags));
    EXPECT_EQ(flags, static_cast<DWORD>(Q2DB_TYPE_USERBLOCK | Q2DB_TYPE_HIDDENBLOCK));
    int in = 0, out = 0;
    EXPECT_TRUE(db.GetUDFBNbIO(imported, &in, &out));
    EXPECT_EQ(in + out, 3) << "the interface came along, the locals did not";
}

void FamiliesTest::FoldersFilesAndSourceControl()
{
    DWORD top = 0, sub = 0, doc = 0, copy = 0, program = 0;
    ASSERT_TRUE(db.CreateFolder(0, "Plant", &top));
    ASSERT_TRUE(db.CreateFolder(top, "Tanks", &sub));
    std::string text;
    DWORD parent = 0;
    // GetFolderDesc returns the parent folder, and the folder's program path nests the parent's
    // name.
    EXPECT_TRUE(db.GetFolderDesc(sub, text, &parent));
    EXPECT_EQ(parent, top);
    EXPECT_TRUE(db.GetFolderProgramPath(sub, text));
    EXPECT_NE(text.find("Plant\\Tanks\\"), std::string::npos) << text;
    // A folder cannot move below its own child.
    EXPECT_FALSE(db.CanMoveFolder(top, sub)) << "not below itself";
    EXPECT_TRUE(db.CanMoveFolder(sub, 0));
    ASSERT_TRUE(db.MoveFolder(sub, 0));
    ASSERT_TRUE(db.RenameFolder(sub, "Vessels"));
    ASSERT_TRUE(db.CreateProgram("Fill", 1, 0, &program));
    EXPECT_TRUE(db.CanMoveProgramToFolder(program, top));
    ASSERT_TRUE(db.MoveProgramToFolder(program, top));
    EXPECT_EQ(db.GetProgramFolder(program), top);
    // Plant still holds Fill, so deleting it fails with Q2DB_E_NOTEMPTY. Vessels holds nothing and
    // is deleted.
    EXPECT_FALSE(db.DeleteFolder(top)) << "not empty";
    EXPECT_EQ(db.GetLastResult(), static_cast<DWORD>(Q2DB_E_NOTEMPTY));
    ASSERT_TRUE(db.DeleteFolder(sub));

    EXPECT_TRUE(db.CanCreateProjectFile(top, "Recipe.rcp"));
    // A Screen document gets the .scr extension on its file. DeleteDocument takes the bare name,
    // while FindFile needs the full file name.
    ASSERT_TRUE(db.CreateDocument(Q2DBDocKind::Screen, top, "Overview", &doc));
    EXPECT_TRUE(db.GetFileDesc(doc, text));
    EXPECT_EQ(text, "Overview.scr");
    ASSERT_TRUE(db.RenameDocument(Q2DBDocKind::Screen, doc, "Main"));
    ASSERT_TRUE(db.CopyDocument(Q2DBDocKind::Screen, doc, "Spare", &copy));
    EXPECT_EQ(db.FindFile("Spare.scr"), copy);
    ASSERT_TRUE(db.DeleteDocument(Q2DBDocKind::Screen, "Spare"));
    EXPECT_EQ(db.FindFile("Spare.scr"), 0u);
    ASSERT_TRUE(db.SaveFileChanges(doc));
    // While db holds the lock on the screen file, the other connection sees "anonymous" as its
    // owner.
    ASSERT_TRUE(db.Lock(doc));
    std::string owner;
    EXPECT_TRUE(other.GetLockOwner(doc, owner));
    EXPECT_EQ(owner, "anonymous") << "files have no owner query";
    ASSERT_TRUE(db.Unlock(doc));
    // A file placed in the folder outside the service is registered only by LookForNewFiles. The
    // count may also include the .exp files exported earlier.
    std::ofstream(folder + "\\Readme.txt") << "dropped in by hand";
    int found = 0;
    ASSERT_TRUE(db.LookForNewFiles(&found));
    EXPECT_GE(found, 1) << "with the exported files, if any";
    EXPECT_NE(db.FindFile("Readme.txt"), 0u);

    // Configuration lock in both modes, the two slots that always refuse,
    // saving, marks.
    ASSERT_TRUE(db.LockConfig());
    EXPECT_FALSE(other.LockConfig()) << "one holder";
    EXPECT_FALSE(db.LockConfigReserved());
    EXPECT_EQ(db.GetLastResult(), 1u);
    ASSERT_TRUE(db.SaveConfigChanges());
    ASSERT_TRUE(db.UnlockConfig());
    ASSERT_TRUE(db.LockConfigForBuild());
    EXPECT_FALSE(db.UnlockConfig()) << "held in the other mode";
    ASSERT_TRUE(db.UnlockConfigForBuild());
    EXPECT_FALSE(db.UnlockConfigReserved());
    EXPECT_EQ(db.GetLastResult(), 1u);
    ASSERT_TRUE(db.SaveProject());
    ASSERT_TRUE(db.ResetModifMark());

    // A source control state set through db is seen at once by the other connection.
    ASSERT_TRUE(db.SetSCState(program, Q2DB_SC_CHECKEDOUT));
    EXPECT_EQ(other.GetSCState(program), static_cast<DWORD>(Q2DB_SC_CHECKEDOUT));
    ASSERT_TRUE(db.SCReloaded());

    // The group lock, plain and extended, and the variable lock.
    DWORD var = 0;
    ASSERT_TRUE(db.CreateVar(globals, "Held", boolType, 0, &var));
    // The extended group lock also locks the group's variables. The other connection reports db's
    // locks under the owner "editor".
    ASSERT_TRUE(db.Lock(globals, TRUE));
    EXPECT_TRUE(other.IsLocked(var)) << "the extended lock takes the variables";
    EXPECT_TRUE(other.GetLockOwner(globals, owner));
    EXPECT_EQ(owner, "editor");
    ASSERT_TRUE(db.Unlock(globals, TRUE));
    ASSERT_TRUE(db.Lock(globals));
    ASSERT_TRUE(db.Unlock(globals));
    ASSERT_TRUE(db.Lock(var));
    EXPECT_TRUE(other.GetLockOwner(var, owner));
    EXPECT_EQ(owner, "editor");
    ASSERT_TRUE(db.Unlock(var));
    ASSERT_TRUE(db.Lock(program));
    EXPECT_TRUE(other.GetLockOwner(program, owner));
    ASSERT_TRUE(db.Unlock(program));
    ASSERT_TRUE(db.DeleteProjectFile(doc));
}

void FamiliesTest::ExerciseEveryFamily()
{
    // Checks the fixture's Globals and BOOL handles against name lookups before the families build
    // on them.
    EXPECT_EQ(db.FindGroup("Globals"), globals);
    EXPECT_EQ(db.FindType("BOOL"), boolType);
    ProjectLevel();
    Lists();
    Reads();
    ProgramsAndTypes();
    VariablesAndExchange();
    FoldersFilesAndSourceControl();
    db.Close();
    EXPECT_FALSE(db.IsProjectOpen());
}

} // namespace

TEST_F(FamiliesTest, EveryFamilyAnswersFromTheService)
{
    ExerciseEveryFamily();
}

TEST_F(FamiliesTest, EveryServiceCallIsExportedAndForwardedByTheChain)
{
    // The chain must already have loaded the service library, so GetModuleHandleA finds it without
    // loading it again.
    HMODULE library = GetModuleHandleA(Q2DBSRV_LIBRARY);
    ASSERT_NE(library, nullptr);
// Each entry's name is turned into a string and looked up as an export of exactly that name.
#define Q2DB_EXPORTED(name, type) EXPECT_NE(GetProcAddress(library, #name), nullptr) << #name;
    Q2DB_ENTRIES(Q2DB_EXPORTED)
#undef Q2DB_EXPORTED
    {
        // The inner block ends watched before the counts are read, so every loader slot holds its
        // real pointer again by the time the checks run.
        WatchedEntries watched;
        ExerciseEveryFamily();
    }
// Any entry still at zero was never reached by the full run through the wrapper's operations, and
// the failure message names it.
#define Q2DB_FORWARDED(name, type) EXPECT_GT(calls[k_##name], 0) << #name " is never forwarded";
    Q2DB_ENTRIES(Q2DB_FORWARDED)
#undef Q2DB_FORWARDED
}
