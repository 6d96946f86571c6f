/*
 * Fills the controller, and a local r8::CR8RunController copy, with one program: either straight
 * from a ".sfc" chart path or from a project folder read through the project database library.
 * Texts go to the controller with Send, which makes a Request carrying the text as payload and
 * gathers any refusal lines into messages. The database path loads the library's entries into Db,
 * declares every variable the controller accepts, then picks a program and hands its chart to
 * LoadChart. In LoadChart, PLANT is sent before LOAD, and the local copy loads in the same order,
 * so that both ends hold the same symbols.
 */
#include "workbench/q2mw/MwProject.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace q2mw
{

namespace
{

// The file is read as raw bytes with no newline conversion; false means only that it could not be
// opened, and an empty file is a success.
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// _stricmp makes the match case-insensitive, so "CHART.SFC" counts as ".sfc".
bool EndsWithNoCase(const std::string& s, const char* tail)
{
    const std::size_t n = std::strlen(tail);
    return s.size() >= n && _stricmp(s.c_str() + s.size() - n, tail) == 0;
}

// Sends a text to the controller (LOAD or PLANT); messages on refusal.
bool Send(MwConnection& link, const std::string& request, const std::string& name, const std::string& text,
          std::string& messages)
{
    std::string answer;
    std::vector<std::string> more;
    // The request line carries the name and the text's byte count, for example "LOAD Main 1234",
    // and the text itself follows as the payload; more collects the extra lines of an "ERR n"
    // refusal.
    if (!link.Request(request + " " + name + " " + std::to_string(text.size()), answer, &more, text))
    {
        messages += "Q2MW: the controller does not answer\r\n";
        return false;
    }
    if (answer == "OK" || answer.rfind("OK ", 0) == 0)
        return true;
    // The extra lines of an "ERR n" answer are the controller's messages; when there are none, the
    // answer line itself is reported.
    for (const std::string& m : more)
        messages += m + "\r\n";
    if (more.empty())
        messages += answer + "\r\n";
    return false;
}

// A refused PLANT stops the load before LOAD is sent. The local copy is filled only after the
// controller has accepted both texts.
bool LoadChart(MwConnection& link, const std::string& chartPath, const std::string& name, r8::CR8RunController& symbols,
               std::string& messages)
{
    std::string chart;
    if (!ReadFile(chartPath, chart))
    {
        messages += name + ": cannot read " + chartPath + "\r\n";
        return false;
    }
    // The plant file is the chart path with its last extension replaced, so "C:\p\Main.sfc" gives
    // "C:\p\Main.plant"; a chart without a plant file loads on its own.
    const std::size_t dot = chartPath.find_last_of('.');
    std::string plant;
    const bool hasPlant = ReadFile(chartPath.substr(0, dot) + ".plant", plant);
    if (hasPlant && !Send(link, "PLANT", name + ".plant", plant, messages))
        return false;
    if (!Send(link, "LOAD", name, chart, messages))
        return false;
    // The same program here answers symbol look-ups without a round trip.
    std::vector<std::string> ignored;
    // Local messages are dropped, because the controller has already accepted the same texts; only
    // the local Load result reaches the caller.
    if (hasPlant)
        symbols.LoadPlant(plant, name + ".plant", ignored);
    return symbols.Load(chart, name, ignored);
}

// The database service's entries that the loader uses.
struct Db
{
    using Connect = DWORD(WINAPI*)(HWND, UINT, DWORD, DWORD, LPCSTR);
    using Open = DWORD(WINAPI*)(DWORD, LPCSTR);
    using Close = void(WINAPI*)(DWORD, DWORD);
    using Disconnect = void(WINAPI*)(DWORD);
    using Count = int(WINAPI*)(DWORD, DWORD);
    using Groups = int(WINAPI*)(DWORD, DWORD, DWORD, DWORD*, int);
    using CountIn = int(WINAPI*)(DWORD, DWORD, DWORD);
    using Vars = int(WINAPI*)(DWORD, DWORD, DWORD, DWORD*, int);
    using Programs = int(WINAPI*)(DWORD, DWORD, DWORD*, int);
    using VarDesc = LPCSTR(WINAPI*)(DWORD, DWORD, DWORD, DWORD*, DWORD*, DWORD*);
    using TypeDesc = LPCSTR(WINAPI*)(DWORD, DWORD, DWORD, DWORD*);
    using ProgramDesc = LPCSTR(WINAPI*)(DWORD, DWORD, DWORD, DWORD*, DWORD*, DWORD*);
    using TextOf = LPCSTR(WINAPI*)(DWORD, DWORD, DWORD);

    HMODULE lib = nullptr;
    Connect connect = nullptr;
    Open open = nullptr;
    Close close = nullptr;
    Disconnect disconnect = nullptr;
    Count nbGroup = nullptr;
    Groups groups = nullptr;
    CountIn nbVar = nullptr;
    Vars vars = nullptr;
    Count nbProgram = nullptr;
    Programs programs = nullptr;
    VarDesc varDesc = nullptr;
    TypeDesc typeDesc = nullptr;
    ProgramDesc programDesc = nullptr;
    TextOf programPath = nullptr;
    TextOf initValue = nullptr;

    template <typename F>
    void Get(F& f, const char* name)
    {
        f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
    }

    // The library is first looked for beside the given module and then by the normal DLL search. A
    // module path that does not fit in MAX_PATH is treated as empty, so only the bare name is
    // tried.
    explicit Db(HMODULE module)
    {
        char path[MAX_PATH] = {};
        const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
        std::string p(path, n < MAX_PATH ? n : 0);
        const std::size_t slash = p.find_last_of("\\/");
        lib = LoadLibraryA(((slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + "Q2DBSrv.dll").c_str());
        if (lib == nullptr)
            lib = LoadLibraryA("Q2DBSrv.dll");
        if (lib == nullptr)
            return;
        Get(connect, "Q2DB_Connect");
        Get(open, "Q2DB_OpenProject");
        Get(close, "Q2DB_CloseProject");
        Get(disconnect, "Q2DB_Disconnect");
        Get(nbGroup, "Q2DB_GetNbGroup");
        Get(groups, "Q2DB_GetSortedGroups");
        Get(nbVar, "Q2DB_GetNbVar");
        Get(vars, "Q2DB_GetVars");
        Get(nbProgram, "Q2DB_GetNbProgram");
        Get(programs, "Q2DB_GetPrograms");
        Get(varDesc, "Q2DB_GetVarDesc");
        Get(typeDesc, "Q2DB_GetTypeDesc");
        Get(programDesc, "Q2DB_GetProgramDesc");
        Get(programPath, "Q2DB_GetProgramPath");
        Get(initValue, "Q2DB_GetVarInitValue");
    }
    ~Db()
    {
        if (lib != nullptr)
            FreeLibrary(lib);
    }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Every entry must be found; a library missing even one of them is reported as missing.
    bool Complete() const
    {
        return connect && open && close && disconnect && nbGroup && groups && nbVar && vars && nbProgram &&
               programs && varDesc && typeDesc && programDesc && programPath && initValue;
    }
};

// The buffer has 100 spare slots beyond the reported count. For a count of 5 the buffer holds 105
// entries; a fill of 7 keeps 7 ids, and a negative or too large fill keeps none. Counts above one
// million, or zero and below, give an empty list without calling fill.
std::vector<DWORD> List(int count, const std::function<int(DWORD*, int)>& fill)
{
    if (count <= 0 || count > 1000000)
        return {};
    std::vector<DWORD> ids(static_cast<std::size_t>(count) + 100);
    const int got = fill(ids.data(), static_cast<int>(ids.size()));
    ids.resize(got > 0 && got <= static_cast<int>(ids.size()) ? static_cast<std::size_t>(got) : 0);
    return ids;
}

bool SameName(const std::string& a, const std::string& b)
{
    return _stricmp(a.c_str(), b.c_str()) == 0;
}

bool LoadFromDatabase(MwConnection& link, const std::string& folder, const std::string& wanted, HMODULE module,
                      r8::CR8RunController& symbols, std::string& messages)
{
    Db db(module);
    if (!db.Complete())
    {
        messages += "Q2MW: Q2DBSrv.dll is missing\r\n";
        return false;
    }
    // The project is opened only on a live connection; a zero from either call means failure.
    const DWORD conn = db.connect(nullptr, 0, 0, 0, "Q2MW");
    const DWORD prj = conn != 0 ? db.open(conn, folder.c_str()) : 0;
    if (prj == 0)
    {
        // The connection is released even when only the project open failed.
        if (conn != 0)
            db.disconnect(conn);
        messages += "Q2MW: cannot open the project " + folder + "\r\n";
        return false;
    }
    std::string error;
    // Variables are walked group by group. The name and the type text are copied into strings at
    // once, because each answer is valid only until the next call.
    for (DWORD group : List(db.nbGroup(conn, prj), [&](DWORD* ids, int n) { return db.groups(conn, prj, 1, ids, n); }))
        for (DWORD var : List(db.nbVar(conn, prj, group), [&](DWORD* ids, int n) { return db.vars(conn, prj, group, ids, n); }))
        {
            DWORD type = 0;
            LPCSTR name = db.varDesc(conn, prj, var, &type, nullptr, nullptr);
            const std::string varName = name != nullptr ? name : "";
            // Each answer of the service is valid until its next call.
            LPCSTR typeText = db.typeDesc(conn, prj, type, nullptr);
            const std::string typeName = typeText != nullptr ? typeText : "";
            if (varName.empty() || typeName.empty())
                continue;
            // The project's initial value is what a reset restores.
            LPCSTR initial = db.initValue(conn, prj, var);
            std::string init = initial != nullptr ? initial : "";
            // A multi-line initial value would break the line protocol, so it is dropped and the
            // variable is declared without one.
            if (init.find_first_of("\r\n") != std::string::npos)
                init.clear();
            std::string answer;
            // Types the controller does not know stay out of the run; code
            // that uses such a variable is refused when it loads.
            std::string line = "DECLARE " + varName + " " + typeName;
            if (!init.empty())
                line += " " + init;
            // Declaring locally only what the controller accepted keeps the two symbol tables the
            // same; a refused variable is skipped without any message.
            if (link.Request(line, answer) && answer == "OK")
                symbols.Declare(varName, typeName, init, error);
        }
    // The program the editor edits when it said which; otherwise the first
    // SFC program whose source is there.
    std::string program;
    std::string source;
    bool named = false;
    for (DWORD id : List(db.nbProgram(conn, prj), [&](DWORD* ids, int n) { return db.programs(conn, prj, ids, n); }))
    {
        DWORD language = 0;
        LPCSTR nameText = db.programDesc(conn, prj, id, &language, nullptr, nullptr);
        // Only programs whose language code is 1 are considered.
        if (nameText == nullptr || language != 1)
            continue;
        const std::string name = nameText;
        LPCSTR path = db.programPath(conn, prj, id);
        // Without a path from the database, the source is taken as "<folder>\<name>.sfc".
        const std::string where = path != nullptr && *path != '\0' ? std::string(path) : folder + "\\" + name + ".sfc";
        // A named program is chosen by its name alone, whether or not its file exists; the file is
        // checked after the loop, so a missing source gives its own message.
        if (!wanted.empty())
        {
            if (!SameName(name, wanted))
                continue;
            named = true;
            program = name;
            source = where;
            break;
        }
        if (GetFileAttributesA(where.c_str()) != INVALID_FILE_ATTRIBUTES)
        {
            program = name;
            source = where;
            break;
        }
    }
    // The database session is closed before any result is reported or the chart is loaded, so it
    // is not kept open during the load.
    db.close(conn, prj);
    db.disconnect(conn);
    if (!wanted.empty() && !named)
    {
        messages += "Q2MW: the project has no SFC program " + wanted + "\r\n";
        return false;
    }
    if (program.empty())
    {
        messages += "Q2MW: the project has no SFC program with its chart file\r\n";
        return false;
    }
    if (GetFileAttributesA(source.c_str()) == INVALID_FILE_ATTRIBUTES)
    {
        messages += "Q2MW: the source of the program " + program + " is missing: " + source + "\r\n";
        return false;
    }
    return LoadChart(link, source, program, symbols, messages);
}

} // namespace

// symbols is reset first, so a failed load leaves an empty table and not the previous program.
bool LoadProject(MwConnection& link, const std::string& path, const std::string& program, HMODULE module,
                 r8::CR8RunController& symbols, std::string& messages)
{
    symbols = r8::CR8RunController();
    if (EndsWithNoCase(path, ".sfc"))
    {
        const std::size_t slash = path.find_last_of("\\/");
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        // Removing the four characters of ".sfc" turns "C:\p\My Chart.sfc" into "My Chart", and
        // the loop below then makes it "My_Chart".
        name.resize(name.size() - 4);
        // The program's name is one word in messages and symbol names.
        for (char& c : name)
            if (c == ' ' || c == '\t' || c == ':' || c == '/')
                c = '_';
        return LoadChart(link, path, name, symbols, messages);
    }
    std::string folder = path;
    // Trailing slashes are trimmed, but a three-character root such as "C:\" keeps its slash.
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return LoadFromDatabase(link, folder, program, module, symbols, messages);
}

} // namespace q2mw
