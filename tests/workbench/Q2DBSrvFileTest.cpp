// The project file: what is written survives a reopen, the text is plain,
// a damaged file is refused without being touched, and a failed write
// changes nothing.
#include "ServiceFixture.h"

namespace
{

// The smallest project the reader accepts: the project section with format 1 and next serial 3, a
// type with serial 1 named BOOL and a group with serial 2 named Globals. The damaged-file cases
// append to it, so each differs from a readable file by a single line or section.
const char kValidHead[] = "[project]\nformat = 1\nnext = 3\n"
                          "[type 1]\nname = BOOL\nflags = 1\n"
                          "[group 2]\nname = Globals\nkind = 1\n";

// Windows programs see a folder without regard to case, so under Wine the
// second name is made by a Linux program; on Windows one file results.
// Answers whether both names are there, unavailable when not under Wine.
enum class BothNames
{
    Made,
    Failed,
    Unavailable,
};
// Writes a through Windows first. The second name b can only come from a Unix process, so callers
// pass two names that differ only in case, and the count at the end matches a without regard to
// case to see both.
BothNames MakeFilesDifferingInCase(const std::string& folder, const char* a, const char* b)
{
    WriteText(folder + "\\" + a, "a");
    using UnixName = char*(CDECL*)(LPCWSTR);
    // Looked up at run time because the export exists only under Wine. A null result means an
    // ordinary Windows system, and the caller goes on with one file.
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr)
        return BothNames::Unavailable;
    wchar_t wide[MAX_PATH];
    // The folder's name only: Wine would map the file's name onto the
    // other file.
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide, MAX_PATH);
    // Gives the folder's Unix path. The returned buffer is released on the process heap once it
    // has been copied into the command.
    char* target = unixName(wide);
    if (target == nullptr)
        return BothNames::Failed;
    // touch runs through its Z: path, so its Linux process creates b beside a in the same Unix
    // folder, where case matters.
    std::string command = std::string("Z:\\usr\\bin\\touch \"") + target + "/" + b + "\"";
    HeapFree(GetProcessHeap(), 0, target);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION touch = {};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &touch))
        return BothNames::Failed;
    // Waits at most 30 seconds. The outcome is judged by the listing below, not by touch's exit
    // code.
    WaitForSingleObject(touch.hProcess, 30000);
    CloseHandle(touch.hThread);
    CloseHandle(touch.hProcess);
    // A Linux program's end may not be waited for, and Wine may list the
    // folder from its cache for a moment: look until both names show.
    int names = 0;
    // Each pass sleeps 20 ms and rescans. The loop ends as soon as two entries match, or after
    // 5000 ms. A failed listing skips straight to the sleep.
    for (DWORD start = GetTickCount(); names < 2 && GetTickCount() - start < 5000; Sleep(20))
    {
        names = 0;
        WIN32_FIND_DATAA data;
        HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
        if (h == INVALID_HANDLE_VALUE)
            continue;
        do
            names += lstrcmpiA(data.cFileName, a) == 0;
        while (FindNextFileA(h, &data));
        FindClose(h);
    }
    // Anything short of two matches, including a timeout, counts as Failed rather than
    // Unavailable.
    return names == 2 ? BothNames::Made : BothNames::Failed;
}

} // namespace

TEST_F(ServiceTest, WhatIsWrittenIsReadBackAfterAReopen)
{
    CreateAndOpen("alice");
    const DWORD main = NewProgram("Main");
    DWORD local = 0;
    api.Q2DB_GetProgramDesc(conn, prj, main, nullptr, nullptr, &local);
    const DWORD start = NewVar(globals, "Start", Q2DB_VAR_FLAGGED);
    NewVar(local, "Done", Q2DB_VAR_OUTPUT);
    // This text is 34 characters long. It has leading and trailing spaces, a newline, a tab, an
    // equals sign and a backslash, and each must come back unchanged from a line-based file.
    const std::string comment = " Starts the line.\n\tTwice = no\\yes ";
    ASSERT_EQ(api.Q2DB_SetComment(conn, prj, start, comment.c_str()), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_LockProgram(conn, prj, main), Q2DB_OK);
    // The brackets in this value must not be taken for a section header on reopen.
    ASSERT_EQ(api.Q2DB_SetProperty(conn, prj, 0, Q2DB_PROP_DESCRIPTION, "Bottling [line 2]"),
              Q2DB_OK);
    // Closing every connection ends the session and leaves the file as the next session will read
    // it.
    for (DWORD c : connections)
        api.Q2DB_Disconnect(c);
    connections.clear();

    // Writes go through file.tmp, as the failed-write case shows. None may remain after the last
    // close.
    EXPECT_FALSE(GetFileAttributesA((file + ".tmp").c_str()) != INVALID_FILE_ATTRIBUTES);
    const std::string text = ReadText(file);
    EXPECT_NE(text.find("[program "), std::string::npos) << text;
    EXPECT_NE(text.find("name = Main\n"), std::string::npos) << text;
    // The program lock is stored with its holder's user name, so it outlives alice's connection.
    EXPECT_NE(text.find("locked = alice\n"), std::string::npos) << text;

    const DWORD bob = Connect("bob");
    const DWORD again = api.Q2DB_OpenProject(bob, folder.c_str());
    ASSERT_NE(again, 0u);
    // The same numeric identifier must come back in the new session, not merely an object of the
    // same name.
    EXPECT_EQ(api.Q2DB_FindProgram(bob, again, "Main"), main) << "identifiers persist";
    EXPECT_EQ(api.Q2DB_FindVar(bob, again, "Start"), start);
    EXPECT_EQ(Text(api.Q2DB_GetComment(bob, again, start)), comment);
    // The length counts the 34 characters of the text itself, not its escaped form in the file.
    EXPECT_EQ(api.Q2DB_GetCommentLength(bob, again, start), static_cast<int>(comment.size()));
    EXPECT_STREQ(api.Q2DB_GetProgramOwner(bob, again, main), "alice");
    EXPECT_STREQ(api.Q2DB_GetProperty(bob, again, 0, Q2DB_PROP_DESCRIPTION), "Bottling [line 2]");
    // Done lives in the program's local group, found through the group identifier read at the
    // start.
    EXPECT_NE(api.Q2DB_FindVarInGroup(bob, again, local, "Done"), 0u);
    DWORD flags = 0;
    api.Q2DB_GetVarDesc(bob, again, start, nullptr, &flags, nullptr);
    // The flags are compared as a whole, so no bit may be added or lost on the way through the
    // file.
    EXPECT_EQ(flags, static_cast<DWORD>(Q2DB_VAR_FLAGGED));
    // New objects never take an identifier already in use.
    DWORD fresh = 0;
    ASSERT_EQ(api.Q2DB_CreateVar(bob, again, globals, "Fresh", boolType, 0, &fresh), Q2DB_OK);
    EXPECT_EQ(api.Q2DB_GetKindOfObject(fresh), Q2DB_KIND_VAR);
    // The low 24 bits are the serial. Comparing them between a program and a variable expects
    // serials to be unique across kinds.
    EXPECT_NE(fresh & 0xFFFFFF, main & 0xFFFFFF);
    EXPECT_NE(fresh, start);
}

TEST_F(ServiceTest, AHandEditedFileOpensAndKeepsItsIdentifiers)
{
    // Only the folder is created. The project file is written by hand below instead of by
    // CreateProject.
    CreateDirectoryA(folder.c_str(), nullptr);
    // "next" left behind the objects a person added: no identifier is reused.
    WriteText(file,
              std::string(kValidHead) +
                  "\r\n; added by hand\r\n[var 40]\r\nname = Pump\r\ngroup = 2\r\ntype = 1\r\n");
    conn = Connect("alice");
    prj = api.Q2DB_OpenProject(conn, folder.c_str());
    ASSERT_NE(prj, 0u);
    // The lookup is in upper case while the file says Pump, so names are matched without regard to
    // case.
    const DWORD pump = api.Q2DB_FindVar(conn, prj, "PUMP");
    // The low 24 bits are the serial 40 from the [var 40] header, with 6 in the top byte for this
    // variable.
    EXPECT_EQ(pump, (6u << 24) | 40u);
    DWORD fresh = 0;
    boolType = api.Q2DB_FindType(conn, prj, "BOOL");
    globals = api.Q2DB_FindGroup(conn, prj, "Globals");
    ASSERT_EQ(api.Q2DB_CreateVar(conn, prj, globals, "Valve", boolType, 0, &fresh), Q2DB_OK);
    // The file says next = 3, which is below 40, so the reader must raise its counter past the
    // highest serial it read.
    EXPECT_GT(fresh & 0xFFFFFF, 40u);
}

TEST_F(ServiceTest, ADamagedFileIsRefusedAndLeftAsItWas)
{
    const std::string head(kValidHead);
    // Each case is a file text the reader must refuse, with a label for the failure message. The
    // binary case passes its length, 11, so the embedded zero bytes stay in the text. "serial too
    // large" uses 16777216, which is 2^24, one past what the 24-bit serial field holds.
    const struct
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
        {"no project section", "[type 1]\nname = BOOL\n"},
        {"unknown section", head + "[widget 4]\nname = W\n"},
        {"unknown key", head + "[var 4]\nname = V\ngroup = 2\ntype = 1\ncolour = red\n"},
        {"entry before a section", "name = V\n" + head},
        {"line without =", head + "[var 4]\nname V\n"},
        {"unclosed header", head + "[var 4\n"},
        {"zero serial", head + "[var 0]\nname = V\ngroup = 2\ntype = 1\n"},
        {"serial too large", head + "[var 16777216]\nname = V\ngroup = 2\ntype = 1\n"},
        {"bad number", head + "[var 4]\nname = V\ngroup = two\ntype = 1\n"},
        {"number overflow", head + "[var 4]\nname = V\nflags = 99999999999\ngroup = 2\ntype = 1\n"},
        {"bad escape", head + "[var 4]\nname = V\ngroup = 2\ntype = 1\ncomment = a\\q\n"},
        {"trailing backslash", head + "[var 4]\nname = V\ngroup = 2\ntype = 1\ncomment = a\\\n"},
        {"missing group", head + "[var 4]\nname = V\ngroup = 9\ntype = 1\n"},
        {"missing type", head + "[var 4]\nname = V\ngroup = 2\ntype = 0\n"},
        {"duplicate identifier", head + "[var 2]\nname = V\ngroup = 2\ntype = 1\n"},
        {"duplicate key", head + "[var 4]\nname = V\nname = W\ngroup = 2\ntype = 1\n"},
        {"duplicate variable", head + "[var 4]\nname = V\ngroup = 2\ntype = 1\n"
                                      "[var 5]\nname = v\ngroup = 2\ntype = 1\n"},
        {"invalid name", head + "[var 4]\nname = 2fast\ngroup = 2\ntype = 1\n"},
        {"no name", head + "[var 4]\ngroup = 2\ntype = 1\n"},
        {"program without group", head + "[program 4]\nname = P\nlanguage = 1\ngroup = 2\n"},
        {"orphan local group", head + "[group 4]\nname = L\nkind = 2\nowner = 7\n"},
        {"unknown format", "[project]\nformat = 7\n"},
        {"empty lock owner", head + "[var 4]\nname = V\ngroup = 2\ntype = 1\nlocked =\n"},
    };
    CreateDirectoryA(folder.c_str(), nullptr);
    conn = Connect("alice");
    // One connection serves every case. Each refused open returns 0 and so leaves no handle to
    // close.
    for (const auto& c : cases)
    {
        WriteText(file, c.text);
        EXPECT_EQ(api.Q2DB_OpenProject(conn, folder.c_str()), 0u) << c.what;
        // The file is compared byte for byte: refusing it must not rewrite, repair or shorten it.
        EXPECT_EQ(ReadText(file), c.text) << c.what;
    }
    // The damaged file still marks the folder as holding a project.
    EXPECT_EQ(api.Q2DB_CreateProject(conn, folder.c_str()), Q2DB_E_PROJECTEXISTS)
        << "a damaged project is not replaced by a fresh one";
}

TEST_F(ServiceTest, AFailedWriteKeepsTheFileAndTheProjectAsTheyWere)
{
    CreateAndOpen();
    NewProgram("Main");
    // Snapshot of the file after Main, to compare against once the write has failed.
    const std::string before = ReadText(file);
    // The temporary file can't be made while a folder takes its name.
    ASSERT_TRUE(CreateDirectoryA((file + ".tmp").c_str(), nullptr));
    // The failed save surfaces as Q2DB_E_WRITE from the call that caused it.
    EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, "Second", 1, 0, nullptr), Q2DB_E_WRITE);
    EXPECT_EQ(api.Q2DB_FindProgram(conn, prj, "Second"), 0u);
    // The in-memory project is rolled back too: Second cannot be found, and the count stays at
    // Main's 1.
    EXPECT_EQ(api.Q2DB_GetNbProgram(conn, prj), 1);
    EXPECT_EQ(ReadText(file), before);
    RemoveDirectoryA((file + ".tmp").c_str());
    // With the temporary name free again, the same call succeeds, so the failed attempt left
    // nothing that would make Second a duplicate.
    EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, "Second", 1, 0, nullptr), Q2DB_OK);
}

TEST_F(ServiceTest, AnEditOfTheOpenProjectsFileIsKeptByTheNextChange)
{
    CreateAndOpen();
    NewProgram("Main");
    // The appended section names its group and type by serial, which is the low 24 bits of their
    // identifiers.
    const std::string before = ReadText(file);
    // A person adds a variable while the project is open.
    WriteText(file,
              before + "\n[var 900]\nname = ByHand\ngroup = " + std::to_string(globals & 0xFFFFFF) +
                  "\ntype = " + std::to_string(boolType & 0xFFFFFF) + "\n");
    // The next change first reads the edited file, so ByHand is taken into memory and written back
    // together with Second.
    ASSERT_EQ(api.Q2DB_CreateProgram(conn, prj, "Second", 1, 0, nullptr), Q2DB_OK);
    EXPECT_NE(api.Q2DB_FindVar(conn, prj, "ByHand"), 0u);
    EXPECT_NE(ReadText(file).find("name = ByHand"), std::string::npos);

    const std::string damaged = ReadText(file) + "[nonsense\n";
    WriteText(file, damaged);
    // An unreadable file on disk makes the change fail with Q2DB_E_DAMAGED rather than being
    // overwritten from memory.
    EXPECT_EQ(api.Q2DB_CreateProgram(conn, prj, "Third", 1, 0, nullptr), Q2DB_E_DAMAGED);
    EXPECT_EQ(ReadText(file), damaged) << "the damaged edit is not overwritten";
    // Second was saved before the damage and is still served.
    EXPECT_NE(api.Q2DB_FindProgram(conn, prj, "Second"), 0u) << "reads go on from memory";
}

// The wider content (folders, files, enumerated and bit-field types,
// initial values, aliases, object properties, settings and marks) is read
// back by the next session as the first one left it, and the next write
// gives the same text.
TEST_F(ServiceTest, TheWholeProjectIsReadBackByTheNextSession)
{
    CreateAndOpen("alice");
    DWORD folderId = 0, doc = 0, colour = 0, status = 0, level = 0;
    const DWORD main = NewProgram("Main");
    ASSERT_EQ(api.Q2DB_CreateFolder(conn, prj, 0, "Lines", &folderId), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_MoveProgramToFolder(conn, prj, main, folderId), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_CreateFile(conn, prj, folderId, "Plan view.scr", &doc), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_CreateEnumType(conn, prj, "Colour", "Red, Green", &colour), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_CreateBitFieldType(conn, prj, "Status", "byte", &status), Q2DB_OK);
    const DWORD intType = api.Q2DB_FindType(conn, prj, "INT");
    ASSERT_EQ(api.Q2DB_CreateVar(conn, prj, globals, "Level", intType, 0, &level), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_SetVarInitValue(conn, prj, level, "-7"), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_SetVarIOAlias(conn, prj, level, "IW_0_1"), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_SetProperty(conn, prj, level, Q2DB_PROP_DIM, "[0..3]"), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_SetProgramSchedule(conn, prj, main, 5), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_SetSCState(conn, prj, main, Q2DB_SC_CHECKEDIN), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_LockConfig(conn, prj, Q2DB_CONFIG_BUILD), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_PutHotSettings(conn, prj, "keep = all\r\n"), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_EnableHot(conn, prj), Q2DB_OK);
    ASSERT_EQ(api.Q2DB_RegisterProgramChanges(conn, prj, main), Q2DB_OK);
    // The date stamp is taken after every change, so the reopened session must report exactly this
    // value.
    const DWORD stamp = api.Q2DB_GetProjectDateStamp(conn, prj);
    for (DWORD c : connections)
        api.Q2DB_Disconnect(c);
    connections.clear();
    // This is the text as alice's session left it. It is compared after bob's refused lock.
    const std::string written = ReadText(file);

    const DWORD bob = Connect("bob");
    const DWORD again = api.Q2DB_OpenProject(bob, folder.c_str());
    ASSERT_NE(again, 0u);
    EXPECT_EQ(api.Q2DB_GetProgramFolder(bob, again, main), folderId);
    // A lookup in mixed case finds the file created as "Plan view.scr".
    EXPECT_EQ(api.Q2DB_FindFile(bob, again, "plan VIEW.scr"), doc);
    // Written as "Red, Green", it is read back with the space after the comma gone.
    EXPECT_EQ(Text(api.Q2DB_GetEnumTypeValues(bob, again, colour)), "Red,Green");
    // The bit-field base given as "byte" comes back as "BYTE".
    EXPECT_EQ(Text(api.Q2DB_GetBitFieldType(bob, again, status)), "BYTE");
    EXPECT_EQ(Text(api.Q2DB_GetVarInitValue(bob, again, level)), "-7");
    EXPECT_EQ(Text(api.Q2DB_GetVarIOAlias(bob, again, level)), "IW_0_1");
    EXPECT_EQ(Text(api.Q2DB_GetProperty(bob, again, level, Q2DB_PROP_DIM)), "[0..3]");
    EXPECT_EQ(api.Q2DB_GetProgramSchedule(bob, again, main), 5u);
    EXPECT_EQ(api.Q2DB_GetSCState(bob, again, main), static_cast<DWORD>(Q2DB_SC_CHECKEDIN));
    // alice's build-configuration lock is kept in the file, so bob's edit lock is refused after
    // alice has disconnected.
    EXPECT_EQ(api.Q2DB_LockConfig(bob, again, Q2DB_CONFIG_EDIT), Q2DB_E_LOCKED)
        << "alice still holds the configuration";
    DWORD sizing = 1;
    EXPECT_EQ(Text(api.Q2DB_GetHotSettings(bob, again, &sizing)), "keep = all\r\n");
    EXPECT_EQ(api.Q2DB_IsHotEnabled(bob, again), 1u);
    EXPECT_EQ(api.Q2DB_GetProjectDateStamp(bob, again), stamp);
    // The refused lock left the file untouched.
    EXPECT_EQ(ReadText(file), written) << "a refused change writes nothing";
    // Cleaning the hot tracks, which were enabled and registered above, is a change, so the file's
    // text differs afterwards.
    ASSERT_EQ(api.Q2DB_CleanHotTracks(bob, again), Q2DB_OK);
    EXPECT_NE(ReadText(file), written);
}

// The languages offered are those of the project's active target
// configuration, asked with the project's handles or, without them, for the
// one project the process has open; every language without a configuration.
TEST_F(ServiceTest, LanguagesComeFromTheProjectsTargetConfiguration)
{
    CreateAndOpen();
    // With no configuration file in the folder, the answer is the full mask.
    const DWORD all = api.Q2DB_LgAvail(conn, prj);
    // Each of these nine language values must have its bit set in that mask.
    for (DWORD language : {1u, 2u, 4u, 8u, 16u, 32u, 64u, 128u, 1024u})
        EXPECT_NE(all & Q2DB_LANGUAGE_BIT(language), 0u) << language;
    // Q2RTC_CONFIG_FILE is a string literal joined to "\\" at compile time.
    const std::string config = folder + "\\" Q2RTC_CONFIG_FILE;
    // Small is active and lists languages 1 and 16, so only those two bits remain.
    WriteText(config, "active = Small\n[Big]\n[Small]\nlanguages = 1, 16\n");
    EXPECT_EQ(api.Q2DB_LgAvail(conn, prj), Q2DB_LANGUAGE_BIT(1) | Q2DB_LANGUAGE_BIT(16));
    // Zero handles ask about the one project this process has open, and get the same mask.
    EXPECT_EQ(api.Q2DB_LgAvail(0, 0), Q2DB_LANGUAGE_BIT(1) | Q2DB_LANGUAGE_BIT(16));
    // Big is active and has no languages line, so every language comes back, the same as with no
    // file.
    WriteText(config, "active = Big\n[Big]\n[Small]\nlanguages = 1, 16\n");
    EXPECT_EQ(api.Q2DB_LgAvail(conn, prj), all);
    DeleteFileA(config.c_str());
}

// Calls a new user makes that once answered success and left a project the
// next session could not open: each is refused or kept so that it opens.
TEST_F(ServiceTest, ChangesTheReaderWouldRefuseAreRefusedBeforeTheyAreSaved)
{
    CreateAndOpen();
    const std::string before = ReadText(file);
    // A negative property number is refused on write and answers nullptr on read.
    EXPECT_EQ(api.Q2DB_SetProperty(conn, prj, 0, -1, "x"), Q2DB_E_BADARG);
    EXPECT_EQ(api.Q2DB_GetProperty(conn, prj, 0, -1), nullptr);

    // Pasted and imported variables whose texts hold a negative property.
    ASSERT_EQ(api.Q2DB_SetSerBuffer(conn, "[var]\nname = Pasted\ntype = BOOL\nproperty.-3 = x\n"),
              Q2DB_OK);
    // Starts at 7 so that the check below proves the refused call wrote 0.
    int pasted = 7;
    EXPECT_EQ(api.Q2DB_PasteSerializedVar(conn, prj, globals, &pasted), Q2DB_E_BADARG);
    EXPECT_EQ(pasted, 0);
    const std::string exchange = folder + "\\Imported.q2x";
    WriteText(exchange, "[program]\nname = Imported\n[var]\nname = In\ntype = BOOL\n"
                        "property.-3 = x\n");
    // Starts at 1 for the same reason: the refusal must clear it.
    DWORD made = 1;
    EXPECT_EQ(api.Q2DB_ImportProgram(conn, prj, exchange.c_str(), &made), Q2DB_E_BADARG);
    EXPECT_EQ(made, 0u);
    // Nothing of the import is kept, not even the program section that came before the bad
    // property.
    EXPECT_EQ(api.Q2DB_FindProgram(conn, prj, "Imported"), 0u);
    DeleteFileA(exchange.c_str());
    // Neither refusal reached the file.
    EXPECT_EQ(ReadText(file), before) << "nothing refused was written";

    // Two files whose names differ only in case (a case-sensitive disk):
    // one is registered, and the project opens again.
    const BothNames both = MakeFilesDifferingInCase(folder, "notes.txt", "NOTES.TXT");
    // Unavailable passes. Only a Wine run that fails to make both names counts as an error.
    EXPECT_NE(both, BothNames::Failed) << "under Wine both names are made";
    int found = 0;
    ASSERT_EQ(api.Q2DB_LookForNewFiles(conn, prj, &found), Q2DB_OK);
    // Of two names that differ only in case, one file is registered.
    EXPECT_EQ(found, 1);
    EXPECT_EQ(api.Q2DB_GetNbFile(conn, prj), 1);
    // A second scan finds nothing new, so the other spelling is not taken for a fresh file.
    ASSERT_EQ(api.Q2DB_LookForNewFiles(conn, prj, &found), Q2DB_OK);
    EXPECT_EQ(found, 0);
    api.Q2DB_CloseProject(conn, prj);
    // Reopening reads what the scan wrote. On a 0 handle the file's text is printed.
    prj = api.Q2DB_OpenProject(conn, folder.c_str());
    EXPECT_NE(prj, 0u) << ReadText(file);
    // Each name in turn: a case-insensitive delete takes one file a time.
    while (DeleteFileA((folder + "\\notes.txt").c_str()))
        ;
}

TEST_F(ServiceTest, ACopiedProgramLeavesTheUniqueIOAliasesBehind)
{
    CreateAndOpen();
    const DWORD main = NewProgram("Main");
    DWORD local = 0;
    // The program's local group comes back through the third out-parameter.
    api.Q2DB_GetProgramDesc(conn, prj, main, nullptr, nullptr, &local);
    const DWORD input = NewVar(local, "Sensor");
    ASSERT_EQ(api.Q2DB_SetVarIOAlias(conn, prj, input, "IX_0_0"), Q2DB_OK);
    DWORD copy = 0;
    ASSERT_EQ(api.Q2DB_CopyProgram(conn, prj, main, "Second", &copy), Q2DB_OK);
    DWORD copyLocal = 0;
    api.Q2DB_GetProgramDesc(conn, prj, copy, nullptr, nullptr, &copyLocal);
    const DWORD copied = api.Q2DB_FindVarInGroup(conn, prj, copyLocal, "Sensor");
    ASSERT_NE(copied, 0u);
    // The copy's Sensor has no alias at all, so the alias stays with the original alone.
    EXPECT_EQ(api.Q2DB_GetVarIOAlias(conn, prj, copied), nullptr);
    EXPECT_STREQ(api.Q2DB_GetVarIOAlias(conn, prj, input), "IX_0_0");
}

TEST_F(ServiceTest, APathTooLongForTheProjectsFilesHasItsOwnAnswer)
{
    conn = Connect("alice");
    // Adding 240 characters to the folder name puts the path past what the project's files may
    // use.
    const std::string tooLong = folder + "\\" + std::string(240, 'x');
    EXPECT_EQ(api.Q2DB_CreateProject(conn, tooLong.c_str()), Q2DB_E_LONGPATH);
    // OpenProject only answers 0. The reason is asked for afterwards through GetOpenError.
    EXPECT_EQ(api.Q2DB_OpenProject(conn, tooLong.c_str()), 0u);
    LPCSTR detail = nullptr;
    // GetOpenError gives the code of the last open and, through detail, a text for it.
    EXPECT_EQ(api.Q2DB_GetOpenError(conn, &detail), Q2DB_E_LONGPATH);
    EXPECT_EQ(Text(detail), "the project path is too long");
    // An empty folder name is a different refusal, Q2DB_E_BADARG, with its own text.
    EXPECT_EQ(api.Q2DB_OpenProject(conn, ""), 0u);
    EXPECT_EQ(api.Q2DB_GetOpenError(conn, &detail), Q2DB_E_BADARG);
    EXPECT_EQ(Text(detail), "no project folder given");
}
