// The code-completion engine: keeps the text of every program an editor
// takes, reads its symbols, and answers questions on a symbol together with
// the variables of the project database. An engine is named by the handle
// of an open project; the variables are read through the connection that
// opened it (the database names it), or through the one Q2IS_Activate
// named. Every entry uses the C calling convention.
#include "ProgramSymbols.h"
#include "projectdb/Q2DBSrvApi.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

struct Engine
{
    DWORD connection = 0;
    std::map<DWORD, q2is::ProgramSymbols> programs;
    std::string answer; // storage of the last text answered
};

std::map<DWORD, Engine>& Engines()
{
    static std::map<DWORD, Engine> engines;
    return engines;
}

template <class F> F Entry(const char* name)
{
    HMODULE db = GetModuleHandleA(Q2DBSRV_LIBRARY);
    if (db == nullptr)
        db = LoadLibraryA(Q2DBSRV_LIBRARY); // kept loaded while this library is
    return db != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(db, name)))
                         : nullptr;
}

// A variable as the database declares it.
struct Variable
{
    std::string name;
    std::string type;
};

// The members an instance of a standard block offers in code.
const std::vector<const char*>& Members(const std::string& upperType)
{
    static const std::vector<const char*> timer = {"ET", "IN", "PT", "Q"};
    static const std::vector<const char*> edge = {"CLK", "Q"};
    static const std::vector<const char*> none;
    if (upperType == "TON" || upperType == "TOF" || upperType == "TP")
        return timer;
    if (upperType == "R_TRIG" || upperType == "F_TRIG")
        return edge;
    return none;
}

// The connection the engine reads the project through: the one it was told
// of, else the one that opened the project.
DWORD ConnectionOf(DWORD engine, const Engine& e)
{
    if (e.connection != 0)
        return e.connection;
    const auto find = Entry<PFN_Q2DB_GetProjectConnection>("Q2DB_GetProjectConnection");
    return find != nullptr ? find(engine) : 0;
}

// The variables a program sees: global and I/O groups and its own local
// group, by upper-cased name.
std::map<std::string, Variable> Variables(DWORD engine, const Engine& e, DWORD program)
{
    std::map<std::string, Variable> found;
    const DWORD connection = ConnectionOf(engine, e);
    if (connection == 0)
        return found;
    const auto nbGroup = Entry<PFN_Q2DB_GetNbGroup>("Q2DB_GetNbGroup");
    const auto groups = Entry<PFN_Q2DB_GetSortedGroups>("Q2DB_GetSortedGroups");
    const auto groupDesc = Entry<PFN_Q2DB_GetGroupDesc>("Q2DB_GetGroupDesc");
    const auto nbVar = Entry<PFN_Q2DB_GetNbVar>("Q2DB_GetNbVar");
    const auto vars = Entry<PFN_Q2DB_GetVars>("Q2DB_GetVars");
    const auto varDesc = Entry<PFN_Q2DB_GetVarDesc>("Q2DB_GetVarDesc");
    const auto typeDesc = Entry<PFN_Q2DB_GetTypeDesc>("Q2DB_GetTypeDesc");
    if (!nbGroup || !groups || !groupDesc || !nbVar || !vars || !varDesc)
        return found;
    const int count = nbGroup(connection, engine);
    if (count <= 0)
        return found;
    std::vector<DWORD> groupIds(static_cast<std::size_t>(count));
    const int got = groups(connection, engine, 0, groupIds.data(), count);
    for (int g = 0; g < got && g < count; ++g)
    {
        DWORD kind = 0, owner = 0;
        const DWORD group = groupIds[static_cast<std::size_t>(g)];
        if (groupDesc(connection, engine, group, &kind, &owner) == nullptr)
            continue;
        if (kind == Q2DB_GROUP_LOCAL && owner != program)
            continue;
        const int n = nbVar(connection, engine, group);
        if (n <= 0)
            continue;
        std::vector<DWORD> ids(static_cast<std::size_t>(n));
        const int filled = vars(connection, engine, group, ids.data(), n);
        for (int v = 0; v < filled && v < n; ++v)
        {
            DWORD type = 0;
            LPCSTR name = varDesc(connection, engine, ids[static_cast<std::size_t>(v)], &type,
                                  nullptr, nullptr);
            if (name == nullptr || name[0] == '\0')
                continue;
            Variable var{name, {}};
            if (typeDesc != nullptr && type != 0)
                if (LPCSTR typeName = typeDesc(connection, engine, type, nullptr))
                    var.type = typeName;
            found.emplace(q2is::ProgramSymbols::Upper(var.name), std::move(var));
        }
    }
    return found;
}

const q2is::ProgramSymbols* Program(DWORD engine, DWORD program)
{
    auto e = Engines().find(engine);
    if (e == Engines().end())
        return nullptr;
    auto p = e->second.programs.find(program);
    return p == e->second.programs.end() ? nullptr : &p->second;
}

template <class T, class F> T Guard(T fallback, F f)
{
    try
    {
        return f();
    }
    catch (...)
    {
        return fallback;
    }
}

} // namespace

#define Q2IS_ENTRY extern "C" __declspec(dllexport)

// Names the database connection to read the engine's project through (0:
// the one that opened it); bActive FALSE also forgets every program taken.
// Not needed: without it the engine reads through the opening connection.
Q2IS_ENTRY BOOL __cdecl Q2IS_Activate(DWORD hEngine, DWORD hConnection, BOOL bActive)
{
    return Guard<BOOL>(FALSE,
                       [&]
                       {
                           if (hEngine == 0)
                               return FALSE;
                           if (!bActive)
                           {
                               Engines().erase(hEngine);
                               return TRUE;
                           }
                           Engines()[hEngine].connection = hConnection;
                           return TRUE;
                       });
}

Q2IS_ENTRY BOOL __cdecl Q2IS_TakeProgram(DWORD hEngine, DWORD dwProgram)
{
    return Guard<BOOL>(FALSE,
                       [&]
                       {
                           if (hEngine == 0 || dwProgram == 0)
                               return FALSE;
                           Engines()[hEngine].programs[dwProgram];
                           return TRUE;
                       });
}

Q2IS_ENTRY BOOL __cdecl Q2IS_ChangeProgram(DWORD hEngine, DWORD dwProgram, DWORD, LPCSTR szText)
{
    return Guard<BOOL>(FALSE,
                       [&]
                       {
                           auto e = Engines().find(hEngine);
                           if (e == Engines().end())
                               return FALSE;
                           auto p = e->second.programs.find(dwProgram);
                           if (p == e->second.programs.end())
                               return FALSE;
                           p->second.Read(szText != nullptr ? szText : "");
                           return TRUE;
                       });
}

Q2IS_ENTRY BOOL __cdecl Q2IS_ReleaseProgram(DWORD hEngine, DWORD dwProgram, DWORD)
{
    return Guard<BOOL>(FALSE,
                       [&]
                       {
                           auto e = Engines().find(hEngine);
                           return e != Engines().end() && e->second.programs.erase(dwProgram) != 0
                                      ? TRUE
                                      : FALSE;
                       });
}

// The identifier is assigned in more than one code block of the program.
Q2IS_ENTRY BOOL __cdecl Q2IS_IsMultiAssigned(DWORD hEngine, DWORD dwProgram, LPCSTR szSymbol)
{
    return Guard<BOOL>(FALSE,
                       [&]
                       {
                           const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
                           return p != nullptr && szSymbol != nullptr &&
                                          p->AssignmentBlocks(szSymbol) > 1
                                      ? TRUE
                                      : FALSE;
                       });
}

// The name is no variable the program sees (nor a member of an instance of
// one), no symbol of its chart and no word of the language.
Q2IS_ENTRY BOOL __cdecl Q2IS_IsUndef(DWORD hEngine, DWORD dwProgram, LPCSTR szSymbol)
{
    return Guard<BOOL>(FALSE,
                       [&]
                       {
                           const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
                           if (p == nullptr || szSymbol == nullptr || szSymbol[0] == '\0')
                               return FALSE;
                           if (q2is::ProgramSymbols::IsChartSymbol(szSymbol))
                               return p->IsDeclared(szSymbol) ? FALSE : TRUE;
                           if (q2is::ProgramSymbols::IsLanguageWord(szSymbol))
                               return FALSE;
                           const auto vars = Variables(hEngine, Engines()[hEngine], dwProgram);
                           const std::string upper = q2is::ProgramSymbols::Upper(szSymbol);
                           if (vars.count(upper) != 0)
                               return FALSE;
                           // A member of an instance: "T1.Q".
                           const std::size_t dot = upper.find('.');
                           if (dot == std::string::npos)
                               return TRUE;
                           const auto instance = vars.find(upper.substr(0, dot));
                           if (instance == vars.end())
                               return TRUE;
                           for (const char* member :
                                Members(q2is::ProgramSymbols::Upper(instance->second.type)))
                               if (upper.compare(dot + 1, std::string::npos, member) == 0)
                                   return FALSE;
                           return TRUE;
                       });
}

// A step, macro step or transition symbol ("GS5", "GS5.X", "GT3") for an
// element the chart does not hold.
Q2IS_ENTRY BOOL __cdecl Q2IS_IsUnknownSyb(DWORD hEngine, DWORD dwProgram, LPCSTR szSymbol)
{
    return Guard<BOOL>(FALSE,
                       [&]
                       {
                           const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
                           return p != nullptr && szSymbol != nullptr &&
                                          p->IsUnknownChartSymbol(szSymbol)
                                      ? TRUE
                                      : FALSE;
                       });
}

// Code 1: the symbols starting with szArg (without regard to case), sorted
// without regard to case, one a line, each spelled as declared: variables
// (with the members of timer and edge-detector instances, "T1.Q"), the
// chart's steps with their .X and .T flags and transitions, and the
// identifiers its code uses. Code 2: the same and the words of the
// language (keywords, elementary types, functions). Other codes answer "".
Q2IS_ENTRY LPCSTR __cdecl Q2IS_Misc(DWORD hEngine, DWORD dwProgram, DWORD dwCode, LPCSTR szArg)
{
    return Guard<LPCSTR>(
        "",
        [&]() -> LPCSTR
        {
            const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
            if (p == nullptr || (dwCode != 1 && dwCode != 2))
                return "";
            Engine& e = Engines()[hEngine];
            // Upper-cased key, shown spelling; a declared
            // variable's spelling wins over the code's.
            std::map<std::string, std::string> all;
            for (const auto& [upper, var] : Variables(hEngine, e, dwProgram))
            {
                all.emplace(upper, var.name);
                for (const char* member : Members(q2is::ProgramSymbols::Upper(var.type)))
                    all.emplace(upper + "." + member, var.name + "." + member);
            }
            for (const auto& [upper, spelled] : p->UsedSpellings())
                all.emplace(upper, spelled);
            for (const std::string& s : p->DeclaredChartSymbols())
            {
                // A macro step runs as its body's begin step:
                // code names that one (GSn), not GMn.
                if (s[1] == 'M')
                    continue;
                all.emplace(s, s);
                if (s[1] == 'S')
                {
                    all.emplace(s + ".X", s + ".X");
                    all.emplace(s + ".T", s + ".T");
                }
            }
            if (dwCode == 2)
                for (const std::string& word : q2is::ProgramSymbols::Keywords())
                    all.emplace(word, word);
            const std::string prefix = q2is::ProgramSymbols::Upper(szArg != nullptr ? szArg : "");
            e.answer.clear();
            for (const auto& [upper, spelled] : all)
                if (upper.compare(0, prefix.size(), prefix) == 0)
                    e.answer += spelled + "\r\n";
            return e.answer.c_str();
        });
}

Q2IS_ENTRY void __cdecl Q2IS_CloseProject(DWORD hEngine)
{
    Guard<int>(0,
               [&]
               {
                   Engines().erase(hEngine);
                   return 0;
               });
}
