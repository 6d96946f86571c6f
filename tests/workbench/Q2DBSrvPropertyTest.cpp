// Random sequences of service calls, valid and not: whatever the service
// answers with success, the next session opens to the same project, and
// whatever it refuses leaves the project and its file as they were.
// Bounded in time for the normal run; set Q2DB_PROPERTY_SECONDS to run it
// longer and Q2DB_PROPERTY_SEED to replay the sequence a failure names;
// Q2DB_PROPERTY_CORPUS names a folder that receives every accepted file.
#include "ServiceFixture.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace
{

// Everything a session sees of the project, one sorted line per fact.
class Describer
{
public:
    // Holds references to the loader and the handles, so the session must stay open while Describe
    // runs.
    Describer(CQ2DBSrvLoader& a, DWORD c, DWORD p) : api(a), conn(c), prj(p) {}

    // Collects lines for the project's properties, then for each program, each group with its
    // variables, each type, folder and file, each with its comment and properties. Sorting makes
    // the text independent of the order in which the service lists things.
    std::string Describe()
    {
        lines.clear();
        Props("project", 0);
        // Each list is sized by the matching count call and filled by the matching fill call.
        for (DWORD id : List(api.Q2DB_GetNbProgram(conn, prj), [&](DWORD*ids, int n)
                             { return api.Q2DB_GetPrograms(conn, prj, ids, n); }))
        {
            DWORD language = 0, flags = 0, group = 0;
            const std::string name =
                T(api.Q2DB_GetProgramDesc(conn, prj, id, &language, &flags, &group));
            Add("program " + Id(id) + " " + name + " " + Id(language) + " " + Id(flags) + " " +
                Id(group) + " folder " + Id(api.Q2DB_GetProgramFolder(conn, prj, id)));
            Object(id);
        }
        for (DWORD id : List(api.Q2DB_GetNbGroup(conn, prj), [&](DWORD*ids, int n)
                             { return api.Q2DB_GetSortedGroups(conn, prj, 0, ids, n); }))
        {
            DWORD kind = 0, owner = 0;
            Add("group " + Id(id) + " " + T(api.Q2DB_GetGroupDesc(conn, prj, id, &kind, &owner)) +
                " " + Id(kind) + " " + Id(owner));
            Object(id);
            // Variables are reached only through their groups' lists.
            for (DWORD v : List(api.Q2DB_GetNbVar(conn, prj, id), [&](DWORD*ids, int n)
                                { return api.Q2DB_GetVars(conn, prj, id, ids, n); }))
            {
                DWORD type = 0, vflags = 0, vgroup = 0;
                Add("var " + Id(v) + " " +
                    T(api.Q2DB_GetVarDesc(conn, prj, v, &type, &vflags, &vgroup)) + " " + Id(type) +
                    " " + Id(vflags) + " " + Id(vgroup) + " init " +
                    T(api.Q2DB_GetVarInitValue(conn, prj, v)) + " alias " +
                    T(api.Q2DB_GetVarIOAlias(conn, prj, v)));
                Object(v);
            }
        }
        for (DWORD id : List(api.Q2DB_GetNbType(conn, prj), [&](DWORD*ids, int n)
                             { return api.Q2DB_GetTypes(conn, prj, ids, n); }))
        {
            DWORD flags = 0;
            Add("type " + Id(id) + " " + T(api.Q2DB_GetTypeDesc(conn, prj, id, &flags)) + " " +
                Id(flags) + " " + T(api.Q2DB_GetEnumTypeValues(conn, prj, id)));
            Object(id);
        }
        for (DWORD id : List(api.Q2DB_GetNbFolder(conn, prj), [&](DWORD*ids, int n)
                             { return api.Q2DB_GetFolders(conn, prj, ids, n); }))
        {
            DWORD parent = 0;
            Add("folder " + Id(id) + " " + T(api.Q2DB_GetFolderDesc(conn, prj, id, &parent)) + " " +
                Id(parent));
            Object(id);
        }
        for (DWORD id : List(api.Q2DB_GetNbFile(conn, prj), [&](DWORD*ids, int n)
                             { return api.Q2DB_GetFiles(conn, prj, ids, n); }))
        {
            DWORD in = 0;
            Add("file " + Id(id) + " " + T(api.Q2DB_GetFileDesc(conn, prj, id, &in)) + " " +
                Id(in));
            Object(id);
        }
        // After sorting, two sessions that see the same facts produce identical text.
        std::sort(lines.begin(), lines.end());
        std::string text;
        for (const auto& l : lines)
            text += l + "\n";
        return text;
    }

private:
    // nullptr prints as - and any text prints in quotes, so a missing value and an empty one ("")
    // give different lines.
    static std::string T(LPCSTR text)
    {
        return text != nullptr ? "\"" + std::string(text) + "\"" : "-";
    }
    static std::string Id(DWORD id) { return std::to_string(id); }
    void Add(const std::string& line) { lines.push_back(line); }

    // Sizes the buffer one past the count, so a zero count still hands fill a real slot; a
    // negative count counts as zero. The result is cut to what fill reports. For example, a count
    // of 3 makes 4 slots and a fill of 3 keeps 3, while a negative fill gives an empty list.
    template <class F> std::vector<DWORD> List(int count, F fill)
    {
        std::vector<DWORD> ids(static_cast<size_t>(std::max(count, 0)) + 1);
        ids.resize(
            static_cast<size_t>(std::max(fill(ids.data(), static_cast<int>(ids.size())), 0)));
        return ids;
    }

    void Props(const std::string& owner, DWORD id)
    {
        // The property numbers come from the object's own list, and each is read back by that
        // number.
        for (DWORD n : List(api.Q2DB_GetNbProp(conn, prj, id), [&](DWORD*ids, int count)
                            { return api.Q2DB_GetProps(conn, prj, id, ids, count); }))
            Add(owner + " property " + Id(n) + " " +
                T(api.Q2DB_GetProperty(conn, prj, id, static_cast<int>(n))));
    }

    // Every listed object adds its comment line and its properties under its identifier.
    void Object(DWORD id)
    {
        Add(Id(id) + " comment " + T(api.Q2DB_GetComment(conn, prj, id)));
        Props(Id(id), id);
    }

    CQ2DBSrvLoader& api;
    DWORD conn, prj;
    std::vector<std::string> lines;
};

// Texts a user could type or paste: sound names, names that differ only in
// case, invalid ones and texts that stress the file's line format.
const char* const kNames[] = {
    "Motor",       "MOTOR",
    "motor",       "Pump_1",
    "_x",          "A",
    "B2",          "Valve",
    "1st",         "",
    "a b",         "x-y",
    "Hello=World", "[sec]",
    "name;",       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};
// File names a user could give: names differing only in case, leading or trailing spaces, the line
// format's =, [ ] and ; characters, a tab, a newline, bytes above 127, characters Windows refuses
// in names, and an empty one.
const char* const kFileNames[] = {"notes.txt",
                                  "NOTES.TXT",
                                  "Notes.txt",
                                  "plan view.scr",
                                  " lead.txt",
                                  "trail.txt ",
                                  "a=b.txt",
                                  "[x].txt",
                                  "semi;.txt",
                                  "tab\t.txt",
                                  "line\nend.txt",
                                  "\xe9t\xe9.txt",
                                  "\xc9T\xc9.txt",
                                  "bad|name",
                                  "",
                                  "q:x"};
// Values that stress the same format: empty, numbers, words, a quoted string, padding, a newline,
// a backslash, a lone =, a section-like and a comment-like text, a tab and a trailing carriage
// return.
const char* const kValues[] = {"",       "1",     "0",          "-3",   "TRUE",        "abc",
                               "'text'", "16#FF", "  spaced  ", "a\nb", "back\\slash", "=",
                               "[s]",    "; c",   "\t",         "x\r"};
// Negative, zero, small and extreme property numbers. The smallest int is written as -2147483647 -
// 1 because the literal 2147483648 does not fit an int.
const int kPropertyNumbers[] = {-2147483647 - 1, -3, -1, 0, 1, 8, 10, 12, 2147483647};

// Draws one series of calls from a seed. With mt19937 and the same standard library, the same seed
// makes the same choices, and objects grows as calls succeed.
class Sequence
{
public:
    Sequence(CQ2DBSrvLoader& a, const std::string& f, unsigned s)
        : api(a), folder(f), file(f + "\\" Q2DBSRV_PROJECT_FILE), random(s)
    {
    }

    // Draws uniformly over the whole array, whose size comes from the array type.
    template <class T, size_t N> const T& Pick(const T (&items)[N])
    {
        return items[std::uniform_int_distribution<size_t>(0, N - 1)(random)];
    }
    unsigned Number(unsigned n)
    {
        // Gives a value from 0 to n-1. n must be at least 1, because 0 would wrap n - 1 to the
        // largest unsigned.
        return std::uniform_int_distribution<unsigned>(0, n - 1)(random);
    }

    // Any identifier of the project, or one that is not there.
    DWORD AnyObject()
    {
        // Copied so that 0 and 0x06FFFFFF join the choices without entering objects. Each has the
        // same chance as a real identifier; with the two starting objects, each of the four has a
        // quarter.
        std::vector<DWORD> all = objects;
        all.push_back(0);
        all.push_back(0x06FFFFFF);
        return all[Number(static_cast<unsigned>(all.size()))];
    }

    // Makes one call, sets what to a readable account of it, and returns the service's code.
    DWORD Step(DWORD conn, DWORD prj, std::string& what);

    // Starts with the Globals group and the BOOL type. Only successful calls with a nonzero
    // identifier add to it.
    std::vector<DWORD> objects; // identifiers the calls made
    // Set by the test from the freshly created project before the first Step.
    DWORD globals = 0, boolType = 0, intType = 0;

private:
    // Refused calls, and those that give no identifier such as renames and settings, add nothing.
    void Remember(DWORD code, DWORD id)
    {
        if (code == Q2DB_OK && id != 0)
            objects.push_back(id);
    }

    CQ2DBSrvLoader& api;
    std::string folder, file;
    std::mt19937 random;
};

// Name and value are drawn on every step, used or not, so each step consumes the random stream in
// the same order when a seed is replayed.
DWORD Sequence::Step(DWORD conn, DWORD prj, std::string& what)
{
    DWORD id = 0, code = 0;
    const std::string name = Pick(kNames);
    const std::string value = Pick(kValues);
    // Fourteen outcomes: cases 0 to 12, with the import as the default for 13.
    switch (Number(14))
    {
    case 0:
        what = "CreateProgram " + name;
        // Language 1 or 2, and flags either 0 or Q2DB_PROG_USERBLOCK, each by a fair draw.
        code = api.Q2DB_CreateProgram(conn, prj, name.c_str(), 1 + Number(2),
                                      Number(2) * Q2DB_PROG_USERBLOCK, &id);
        break;
    case 1:
        what = "RenameProgram to " + name;
        code = api.Q2DB_RenameProgram(conn, prj, AnyObject(), name.c_str());
        break;
    case 2:
        what = "CopyProgram as " + name;
        code = api.Q2DB_CopyProgram(conn, prj, AnyObject(), name.c_str(), &id);
        break;
    case 3:
    {
        what = "CreateVar " + name;
        // Half INT and half BOOL. Two times in three the group is Globals; otherwise it is any
        // identifier, which may be a program, a type or none.
        const DWORD type = Number(2) != 0 ? intType : boolType;
        const DWORD group = Number(3) != 0 ? globals : AnyObject();
        code = api.Q2DB_CreateVar(conn, prj, group, name.c_str(), type,
                                  Number(2) * Q2DB_VAR_FLAGGED, &id);
        break;
    }
    case 4:
        what = "RenameVar to " + name;
        code = api.Q2DB_RenameVar(conn, prj, AnyObject(), name.c_str());
        break;
    case 5:
        what = "SetVarInitValue " + value;
        code = api.Q2DB_SetVarInitValue(conn, prj, AnyObject(), value.c_str());
        break;
    case 6:
        what = "SetVarIOAlias " + name;
        code = api.Q2DB_SetVarIOAlias(conn, prj, AnyObject(), name.c_str());
        break;
    case 7:
    {
        const int number = Pick(kPropertyNumbers);
        what = "SetProperty " + std::to_string(number) + " = " + value;
        code = api.Q2DB_SetProperty(conn, prj, AnyObject(), number, value.c_str());
        break;
    }
    case 8:
        what = "SetComment " + value;
        code = api.Q2DB_SetComment(conn, prj, AnyObject(), value.c_str());
        break;
    case 9:
        what = "CreateFolder " + name;
        // Half the folders go to the root (0), the rest under any identifier.
        code =
            api.Q2DB_CreateFolder(conn, prj, Number(2) != 0 ? 0 : AnyObject(), name.c_str(), &id);
        break;
    case 10:
    {
        const std::string fileName = Pick(kFileNames);
        what = "CreateFile " + fileName;
        // One time in two this creates a file, under the root or any identifier. Otherwise it
        // renames any identifier to the picked name.
        if (Number(2) != 0)
            code = api.Q2DB_CreateFile(conn, prj, Number(2) != 0 ? 0 : AnyObject(),
                                       fileName.c_str(), &id);
        else
        {
            what = "RenameFile to " + fileName;
            code = api.Q2DB_RenameFile(conn, prj, AnyObject(), fileName.c_str());
        }
        break;
    }
    case 11:
    {
        // A file appears in the folder, its name maybe differing only in
        // case from one already there (a case-sensitive disk).
        const std::string fileName = Pick(kFileNames);
        // The file is written behind the service's back, so only LookForNewFiles can register it,
        // and that call's code is what gets checked.
        WriteText(folder + "\\" + fileName, "x");
        int found = 0;
        what = "LookForNewFiles after " + fileName;
        code = api.Q2DB_LookForNewFiles(conn, prj, &found);
        break;
    }
    case 12:
    {
        // The buffer may carry a property line with one of the picked numbers and, one time in
        // four, a flags line of -1.
        std::string text = "[var]\nname = " + name + "\ntype = BOOL\n";
        if (Number(2) != 0)
            text += "property." + std::to_string(Pick(kPropertyNumbers)) + " = x\n";
        if (Number(4) == 0)
            text += "flags = -1\n";
        what = "Paste " + text;
        // The buffer's own answer is not checked; the paste's code decides.
        api.Q2DB_SetSerBuffer(conn, text.c_str());
        int pasted = 0;
        code =
            api.Q2DB_PasteSerializedVar(conn, prj, Number(3) != 0 ? globals : AnyObject(), &pasted);
        break;
    }
    default:
    {
        // The exchange file exists only for this call and is deleted right after it.
        const std::string exchange = folder + "\\import.q2x";
        std::string text =
            "[program]\nname = " + name + "\nlanguage = 1\n[var]\nname = In1\ntype = INT\n";
        if (Number(2) != 0)
            text += "property." + std::to_string(Pick(kPropertyNumbers)) + " = 5\n";
        WriteText(exchange, text);
        what = "ImportProgram " + text;
        code = api.Q2DB_ImportProgram(conn, prj, exchange.c_str(), &id);
        DeleteFileA(exchange.c_str());
        break;
    }
    }
    // Whatever the branch, a new identifier is kept on success.
    Remember(code, id);
    return code;
}

unsigned EnvNumber(const char* name, unsigned fallback)
{
    const char* text = std::getenv(name);
    // Unset or empty gives the fallback. Otherwise strtoul reads it in decimal, so text without
    // digits gives 0.
    return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 10))
                                            : fallback;
}

void RemoveFolder(const std::string& folder)
{
    // Deletes each plain file directly inside, skipping entries marked as folders, including . and
    // .., and then removes the folder itself.
    WIN32_FIND_DATAA data;
    HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
            if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileA((folder + "\\" + data.cFileName).c_str());
        while (FindNextFileA(h, &data));
        FindClose(h);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

TEST_F(ServiceTest, NoAcceptedSequenceOfCallsLeavesAProjectTheNextSessionCannotOpen)
{
    // Runs 4 seconds of sequences by default. A value of 0 still runs one sequence.
    const unsigned seconds = EnvNumber("Q2DB_PROPERTY_SECONDS", 4);
    // 0 means no seed was given.
    const unsigned fixedSeed = EnvNumber("Q2DB_PROPERTY_SEED", 0);
    const DWORD start = GetTickCount();
    int sequences = 0, accepted = 0, refused = 0;
    // Without a fixed seed, the first one is the tick count with its lowest bit set, so it is
    // never 0 and any reported seed can be replayed. A fixed seed runs exactly one sequence.
    for (unsigned seed = fixedSeed != 0 ? fixedSeed : GetTickCount() | 1;
         sequences == 0 || (fixedSeed == 0 && GetTickCount() - start < seconds * 1000u);
         ++seed, ++sequences)
    {
        // Each sequence has its own folder, folder_0, folder_1 and so on, so a replayed seed
        // always uses folder_0.
        const std::string where = folder + "_" + std::to_string(sequences);
        RemoveFolder(where); // left by an earlier run that failed
        // Each sequence gets a fresh connection, which is disconnected and dropped at the end.
        const DWORD c = Connect("alice");
        ASSERT_EQ(api.Q2DB_CreateProject(c, where.c_str()), Q2DB_OK);
        DWORD p = api.Q2DB_OpenProject(c, where.c_str());
        ASSERT_NE(p, 0u);
        Sequence sequence(api, where, seed);
        sequence.globals = api.Q2DB_FindGroup(c, p, "Globals");
        sequence.boolType = api.Q2DB_FindType(c, p, "BOOL");
        sequence.intType = api.Q2DB_FindType(c, p, "INT");
        // Lets AnyObject hit real objects from the first step on.
        sequence.objects = {sequence.globals, sequence.boolType};
        const std::string projectFile = where + "\\" Q2DBSRV_PROJECT_FILE;
        // Each sequence makes 40 calls.
        for (int step = 0; step < 40; ++step)
        {
            // Both the project as seen and the raw file are captured before each call, so a
            // refusal can be compared against them.
            const std::string before = Describer(api, c, p).Describe();
            const std::string textBefore = ReadText(projectFile);
            std::string what;
            const DWORD code = sequence.Step(c, p, what);
            // Names the seed and the step, so a failure can be replayed with Q2DB_PROPERTY_SEED.
            const std::string context = "seed " + std::to_string(seed) +
                                        " (Q2DB_PROPERTY_SEED), step " + std::to_string(step) +
                                        ": " + what;
            if (code != Q2DB_OK)
            {
                ++refused;
                // Every refusal code must have a message text.
                ASSERT_NE(api.Q2DB_GetMessage(code), nullptr) << context;
                // A refused call must change neither what the session sees nor a byte of the file.
                ASSERT_EQ(Describer(api, c, p).Describe(), before) << context;
                ASSERT_EQ(ReadText(projectFile), textBefore) << context;
                continue;
            }
            ++accepted;
            // What the service wrote seeds the project text fuzzer.
            if (const char* corpus = std::getenv("Q2DB_PROPERTY_CORPUS"))
                WriteText(std::string(corpus) + "\\written_" + std::to_string(seed) + "_" +
                              std::to_string(step) + ".q2db",
                          ReadText(projectFile));
            // The next session: the only handle closes, so the project is
            // read again from its file.
            const std::string now = Describer(api, c, p).Describe();
            // Closing the only handle drops the in-memory project, so the reopen must rebuild it
            // from the file alone.
            api.Q2DB_CloseProject(c, p);
            p = api.Q2DB_OpenProject(c, where.c_str());
            LPCSTR detail = nullptr;
            // The open error and its detail go into the failure message, together with the file's
            // text.
            const DWORD openCode = api.Q2DB_GetOpenError(c, &detail);
            ASSERT_NE(p, 0u) << context << "\nopen error " << openCode << ": " << Text(detail)
                             << "\n"
                             << ReadText(projectFile);
            // The reopened project must describe exactly as it did before the close.
            ASSERT_EQ(Describer(api, c, p).Describe(), now) << context;
        }
        api.Q2DB_Disconnect(c);
        // Removes the disconnected connection so that connections holds only open ones.
        connections.erase(std::remove(connections.begin(), connections.end(), c),
                          connections.end());
        // Reached only when the sequence passed. An ASSERT failure returns earlier and leaves the
        // folder for the RemoveFolder at the top of a later run.
        RemoveFolder(where);
    }
    // Both counts above zero show that the run exercised both the refused and the accepted branch.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
    std::printf("%d sequences, %d accepted and %d refused calls\n", sequences, accepted, refused);
}
