// The project model and its file: a project with every kind of content
// survives a write and a read unchanged, the write replaces the file in one
// step, and files that are not projects are refused with their line.
#include "tests/support/TempFolder.h"
#include "workbench/q2dbsrv/ProjectFile.h"
#include "workbench/q2dbsrv/ProjectText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace q2db;

namespace
{

// Returns the file's bytes, or an empty string when the file cannot be opened.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Dereferences without a check, so the name must be of a type that exists.
const DbType& TypeNamed(const ProjectModel& m, const char* name)
{
    return *m.FindTypeByName(name);
}

// A project using every field the file can hold.
ProjectModel FullProject()
{
    // The new model already holds the built-in types and a first group, which is used here as the
    // group for globals.
    ProjectModel m = ProjectModel::MakeNew();
    const uint32_t globals = m.groups[0].id;
    DbFolder folder;
    // Every id comes from NewId, which advances nextSerial. The read-back check later compares
    // that counter too.
    folder.id = m.NewId(8);
    folder.name = "Lines";
    m.folders.push_back(folder);
    // The second folder starts as a copy and gets its own id and the first as its parent, which
    // gives a two-level chain for the program to sit in.
    DbFolder sub = folder;
    sub.id = m.NewId(8);
    sub.name = "Tanks";
    sub.parent = folder.id;
    m.folders.push_back(sub);
    DbProgram p;
    p.id = m.NewId(3);
    p.name = "Fill";
    p.language = 1;
    p.folder = sub.id;
    p.schedule = 3;
    p.onCall = true;
    p.modified = true;
    // Leading and trailing spaces, CR LF, a tab and a backslash, all of which the line-based text
    // must carry through escaping.
    p.comment = " Fills the tank.\r\n\tThen \\ waits ";
    p.lockOwner = "alice";
    p.scState = 2;
    DbGroup local;
    local.id = m.NewId(4);
    local.name = "Fill";
    local.kind = 2;
    // The program and its local group point at each other through group and owner.
    local.owner = p.id;
    p.group = local.id;
    m.programs.push_back(p);
    m.groups.push_back(local);
    DbGroup io;
    io.id = m.NewId(4);
    io.name = "Field";
    io.kind = 3;
    io.omitSaving = true;
    m.groups.push_back(io);
    DbType colour;
    colour.id = m.NewId(5);
    colour.name = "Colour";
    colour.flags = 2;
    colour.values = "Red,Green";
    m.types.push_back(colour);
    DbType status;
    status.id = m.NewId(5);
    status.name = "Status";
    status.flags = 4;
    status.base = "WORD";
    status.values = "Ready,Busy";
    m.types.push_back(status);
    DbVar v;
    v.id = m.NewId(6);
    v.name = "Level";
    v.group = globals;
    v.type = TypeNamed(m, "INT").id;
    v.flags = 0x100;
    v.initValue = "12";
    v.alias = "IW_0_1";
    v.prevName = "Lvl";
    // A sparse property map, with only keys 2 and 8 set.
    v.properties[2] = "[0..3]";
    v.properties[8] = "-4";
    m.vars.push_back(v);
    DbFile f;
    f.id = m.NewId(9);
    // A file name containing a space.
    f.name = "Overview plan.scr";
    f.folder = folder.id;
    m.files.push_back(f);
    m.events.push_back({2, "Overflow", "The tank runs over"});
    // A value containing brackets, which must not be read back as a section header.
    m.properties[1] = "Bottling [line 2]";
    m.dateStamp = 17;
    m.modified = true;
    m.configOwner = "bob";
    m.configMode = 5;
    m.hotEnabled = true;
    m.hotSettings = "keep=timers";
    m.hotSizing = 64;
    // A hot track must refer to an object that exists; here it is the program.
    m.hotTracks.push_back(p.id);
    return m;
}

} // namespace

TEST(ProjectFile, EveryFieldSurvivesAWriteAndARead)
{
    const ProjectModel written = FullProject();
    // Validate returns an empty string for a sound model.
    ASSERT_EQ(written.Validate(), "");
    const std::string text = FormatProject(written);
    ProjectModel read;
    std::string error;
    ASSERT_TRUE(ParseProject(text, read, error)) << error << "\n" << text;
    // Format, parse and format again must give identical text, so the writer's output is fully
    // determined by the model.
    EXPECT_EQ(FormatProject(read), text) << "the same text again";

    const DbProgram& p = read.programs.at(0);
    EXPECT_EQ(p.comment, " Fills the tank.\r\n\tThen \\ waits ");
    EXPECT_EQ(p.folder, read.folders.at(1).id);
    EXPECT_EQ(p.schedule, 3u);
    EXPECT_TRUE(p.onCall);
    EXPECT_EQ(p.scState, 2u);
    EXPECT_EQ(read.folders.at(1).parent, read.folders.at(0).id);
    const DbVar& v = read.vars.at(0);
    EXPECT_EQ(v.initValue, "12");
    EXPECT_EQ(v.alias, "IW_0_1");
    EXPECT_EQ(v.prevName, "Lvl");
    EXPECT_EQ(v.properties.at(8), "-4");
    EXPECT_EQ(read.FindTypeByName("Status")->base, "WORD");
    EXPECT_EQ(read.FindTypeByName("Colour")->values, "Red,Green");
    EXPECT_TRUE(read.groups.at(2).omitSaving);
    EXPECT_EQ(read.files.at(0).name, "Overview plan.scr");
    EXPECT_EQ(read.events.at(0).description, "The tank runs over");
    EXPECT_EQ(read.configOwner, "bob");
    EXPECT_EQ(read.configMode, 5u);
    EXPECT_EQ(read.hotTracks, written.hotTracks);
    EXPECT_EQ(read.dateStamp, 17u);
    // The counter survives the round trip, so ids made after reloading cannot repeat old ones.
    EXPECT_EQ(read.nextSerial, written.nextSerial);
    EXPECT_NE(text.find("name = Fill\n"), std::string::npos) << "a person can read it";
}

TEST(ProjectFile, SavingReplacesTheFileWholeOrNotAtAll)
{
    r8test::TempFolder folder;
    const std::string path = folder.Path("project.q2db");
    const ProjectModel first = FullProject();
    // After a successful save no temporary file is left beside the project.
    ASSERT_TRUE(SaveProjectFile(path, first));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    ProjectModel read;
    std::string error;
    ASSERT_EQ(LoadProjectFile(path, read, error), FileStatus::Ok) << error;
    EXPECT_EQ(FormatProject(read), FormatProject(first));

    // While the temporary name is taken the save fails and the file stays.
    const std::string before = ReadAll(path);
    // A directory at the temporary name makes the save fail before the project file is touched.
    // The file's bytes must stay as they were.
    std::filesystem::create_directory(path + ".tmp");
    ProjectModel changed = first;
    changed.programs.at(0).name = "Other";
    EXPECT_FALSE(SaveProjectFile(path, changed));
    EXPECT_EQ(ReadAll(path), before);
    std::filesystem::remove(path + ".tmp");
    // Once the name is free again, the same save succeeds and changes the file.
    EXPECT_TRUE(SaveProjectFile(path, changed));
    EXPECT_NE(ReadAll(path), before);

    // An absent file is reported as Missing, which is distinct from Malformed.
    EXPECT_EQ(LoadProjectFile(folder.Path("none.q2db"), read, error), FileStatus::Missing);
}

TEST(ProjectFile, FilesThatAreNotProjectsAreRefusedWithTheirReason)
{
    r8test::TempFolder folder;
    const std::string path = folder.Path("project.q2db");
    const std::string head = "[project]\nformat = 1\n[type 1]\nname = INT\nflags = 1\n"
                             "[group 2]\nname = Globals\nkind = 1\n";
    const struct
    {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "no [project] section"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "line 1"},
        {"bad flag", head + "[group 3]\nname = IO\nkind = 3\nomit = yes\n",
         "line 12: expected 0 or 1"},
        {"empty initial value", head + "[var 3]\nname = V\ngroup = 2\ntype = 1\ninit =\n",
         "line 13: empty value"},
        {"circular folders",
         head + "[folder 3]\nname = A\nparent = 4\n[folder 4]\nname = B\nparent = 3\n",
         "circular parent"},
        {"file in a missing folder", head + "[file 3]\nname = a.txt\nfolder = 9\n",
         "missing folder"},
        {"file name with a path", head + "[file 3]\nname = ..\\\\a.txt\n", "bad file"},
        {"program in a missing folder",
         head + "[program 3]\nname = P\nlanguage = 1\ngroup = 4\nfolder = 9\n"
                "[group 4]\nname = P\nkind = 2\nowner = 3\n",
         "missing folder"},
        {"event numbered twice", head + "[event 1]\nname = A\n[event 1]\nname = B\n", "bad event"},
        {"hot track of nothing", "[project]\nformat = 1\nhot.tracks = 9\n", "hot track"},
        {"unknown key", head + "[folder 3]\nname = A\ncolour = red\n", "line 11: unknown key"},
    };
    for (const auto& c : cases)
    {
        // The temporary stream is flushed and closed at the end of this statement, before the file
        // is loaded.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        ProjectModel model;
        std::string error;
        EXPECT_EQ(LoadProjectFile(path, model, error), FileStatus::Malformed) << c.what;
        // The reason is matched as a substring, so the message may carry more text.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // A refused load must not rewrite the file.
        EXPECT_EQ(ReadAll(path), c.text) << c.what;
    }
}

TEST(ProjectModel, LiteralsFitTheirTypes)
{
    ProjectModel m = FullProject();
    // The type is looked up and dereferenced, so every type named in the cases must exist.
    auto fits = [&](const char* type, const char* value)
    { return FitsType(m, m.FindTypeByName(type)->id, value); };
    const struct
    {
        const char* type;
        const char* value;
        bool fits;
    } cases[] = {
        {"BOOL", "TRUE", true},
        {"BOOL", "false", true},
        {"BOOL", "2", false},
        {"SINT", "-128", true},
        {"SINT", "128", false},
        {"USINT", "16#FF", true},
        {"BYTE", "2#1_0000_0000", false},
        {"INT", "32_767", true},
        {"UINT", "-1", false},
        {"DINT", "-2147483648", true},
        {"UDINT", "4294967296", false},
        {"WORD", "8#177777", true},
        {"REAL", "1.5E-3", true},
        {"LREAL", "-.5", true},
        {"REAL", "1e", false},
        {"TIME", "T#1h2m3s", true},
        {"TIME", "time#-250ms", true},
        {"TIME", "1s", false},
        {"STRING", "'text'", true},
        {"STRING", "text", false},
        {"Colour", "Green", true},
        {"Colour", "colour#red", true},
        {"Colour", "Blue", false},
        {"Status", "65535", true},
        {"Status", "65536", false},
        {"INT", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fits(c.type, c.value), c.fits) << c.type << " " << c.value;
    // Id 0 names no type, so nothing fits it.
    EXPECT_FALSE(FitsType(m, 0, "1")) << "no such type";
    // The name is matched regardless of case. A type this function does not list gives 0.
    EXPECT_EQ(BitFieldWidth("udint"), 32);
    EXPECT_EQ(BitFieldWidth("LWORD"), 0);
    // Items are trimmed, and empty items are dropped.
    EXPECT_EQ(SplitList(" A, ,B ,"), (std::vector<std::string>{"A", "B"}));
}

// The check every change passes before it is saved: a model the reader
// would refuse (or read differently) is refused with the reader's reason,
// a sound one gives the text that reads back.
TEST(ProjectModel, OnlyWhatReadsBackIsGivenToSave)
{
    std::string text, error;
    // A new model must format to text that parses back and formats to the same text.
    ASSERT_TRUE(FormatReadable(ProjectModel::MakeNew(), text, error)) << error;
    ProjectModel back;
    ASSERT_TRUE(ParseProject(text, back, error)) << error;
    EXPECT_EQ(FormatProject(back), text);

    struct Case
    {
        const char* what;
        void (*spoil)(ProjectModel&);
        const char* reason;
    };
    // Each case spoils a fresh model in one way. The refusal must carry the reason the reader
    // would give for that text.
    const Case cases[] = {
        {"a negative property number", [](ProjectModel& m) { m.properties[-1] = "x"; },
         "unknown key \"property.-1\""},
        {"file names differing only in case",
         [](ProjectModel& m)
         {
             // Two names that differ only in case count as the same file, so the second is
             // reported as used twice.
             for (const char* name : {"notes.txt", "NOTES.TXT"})
             {
                 DbFile f;
                 f.id = m.NewId(9);
                 f.name = name;
                 m.files.push_back(f);
             }
         },
         "used twice"},
        {"a program name that is no identifier",
         [](ProjectModel& m)
         {
             DbProgram p;
             p.id = m.NewId(3);
             DbGroup g;
             g.id = m.NewId(4);
             // The name begins with a digit.
             p.name = g.name = "1st";
             p.group = g.id;
             g.kind = 2;
             g.owner = p.id;
             m.programs.push_back(p);
             m.groups.push_back(g);
         },
         "invalid name"},
        {"an event numbered 0",
         [](ProjectModel& m) {
             // Number 0 gives the section header [event 0], which the reader refuses.
             m.events.push_back({0, "E", ""});
         },
         "bad section header [event 0]"},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a new model so defects do not add up. The error is cleared so that
        // an earlier message cannot satisfy the check.
        ProjectModel m = ProjectModel::MakeNew();
        c.spoil(m);
        error.clear();
        EXPECT_FALSE(FormatReadable(m, text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
