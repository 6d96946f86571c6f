// The code-completion engine: keeps the text of every program an editor
// takes, reads its symbols, and answers questions on a symbol together with
// the variables of the project database. An engine is named by the handle
// of an open project; Q2IS_Activate tells it the database connection that
// opened the project, so the variables can be read (without it only the
// chart's own symbols are known). Every entry uses the C calling convention.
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
    return db != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(db, name))) : nullptr;
}

// The names of the variables a program sees: global and I/O groups and its
// own local group. Upper-cased.
std::set<std::string> Variables(DWORD engine, const Engine& e, DWORD program)
{
    std::set<std::string> names;
    if (e.connection == 0)
        return names;
    const auto nbGroup = Entry<PFN_Q2DB_GetNbGroup>("Q2DB_GetNbGroup");
    const auto groups = Entry<PFN_Q2DB_GetSortedGroups>("Q2DB_GetSortedGroups");
    const auto groupDesc = Entry<PFN_Q2DB_GetGroupDesc>("Q2DB_GetGroupDesc");
    const auto nbVar = Entry<PFN_Q2DB_GetNbVar>("Q2DB_GetNbVar");
    const auto vars = Entry<PFN_Q2DB_GetVars>("Q2DB_GetVars");
    const auto varDesc = Entry<PFN_Q2DB_GetVarDesc>("Q2DB_GetVarDesc");
    if (!nbGroup || !groups || !groupDesc || !nbVar || !vars || !varDesc)
        return names;
    const int count = nbGroup(e.connection, engine);
    if (count <= 0)
        return names;
    std::vector<DWORD> groupIds(static_cast<std::size_t>(count));
    const int got = groups(e.connection, engine, 0, groupIds.data(), count);
    for (int g = 0; g < got && g < count; ++g)
    {
        DWORD kind = 0, owner = 0;
        if (groupDesc(e.connection, engine, groupIds[static_cast<std::size_t>(g)], &kind, &owner) == nullptr)
            continue;
        if (kind == Q2DB_GROUP_LOCAL && owner != program)
            continue;
        const DWORD group = groupIds[static_cast<std::size_t>(g)];
        const int n = nbVar(e.connection, engine, group);
        if (n <= 0)
            continue;
        std::vector<DWORD> ids(static_cast<std::size_t>(n));
        const int filled = vars(e.connection, engine, group, ids.data(), n);
        for (int v = 0; v < filled && v < n; ++v)
            if (LPCSTR name = varDesc(e.connection, engine, ids[static_cast<std::size_t>(v)], nullptr, nullptr, nullptr))
                names.insert(q2is::ProgramSymbols::Upper(name));
    }
    return names;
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

// Names the database connection of the engine's project (0 forgets it);
// bActive FALSE also forgets every program taken.
Q2IS_ENTRY BOOL __cdecl Q2IS_Activate(DWORD hEngine, DWORD hConnection, BOOL bActive)
{
    return Guard<BOOL>(FALSE, [&]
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
    return Guard<BOOL>(FALSE, [&]
                       {
                           if (hEngine == 0 || dwProgram == 0)
                               return FALSE;
                           Engines()[hEngine].programs[dwProgram];
                           return TRUE;
                       });
}

Q2IS_ENTRY BOOL __cdecl Q2IS_ChangeProgram(DWORD hEngine, DWORD dwProgram, DWORD, LPCSTR szText)
{
    return Guard<BOOL>(FALSE, [&]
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
    return Guard<BOOL>(FALSE, [&]
                       {
                           auto e = Engines().find(hEngine);
                           return e != Engines().end() && e->second.programs.erase(dwProgram) != 0 ? TRUE : FALSE;
                       });
}

// The identifier is assigned in more than one code block of the program.
Q2IS_ENTRY BOOL __cdecl Q2IS_IsMultiAssigned(DWORD hEngine, DWORD dwProgram, LPCSTR szSymbol)
{
    return Guard<BOOL>(FALSE, [&]
                       {
                           const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
                           return p != nullptr && szSymbol != nullptr && p->AssignmentBlocks(szSymbol) > 1 ? TRUE
                                                                                                            : FALSE;
                       });
}

// The name is no variable the program sees and no symbol of its chart.
Q2IS_ENTRY BOOL __cdecl Q2IS_IsUndef(DWORD hEngine, DWORD dwProgram, LPCSTR szSymbol)
{
    return Guard<BOOL>(FALSE, [&]
                       {
                           const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
                           if (p == nullptr || szSymbol == nullptr || szSymbol[0] == '\0')
                               return FALSE;
                           if (q2is::ProgramSymbols::IsChartSymbol(szSymbol))
                               return p->IsDeclared(szSymbol) ? FALSE : TRUE;
                           const auto vars = Variables(hEngine, Engines()[hEngine], dwProgram);
                           return vars.count(q2is::ProgramSymbols::Upper(szSymbol)) != 0 ? FALSE : TRUE;
                       });
}

// A step, macro step or transition symbol ("GS5", "GS5.X", "GT3") for an
// element the chart does not hold.
Q2IS_ENTRY BOOL __cdecl Q2IS_IsUnknownSyb(DWORD hEngine, DWORD dwProgram, LPCSTR szSymbol)
{
    return Guard<BOOL>(FALSE, [&]
                       {
                           const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
                           return p != nullptr && szSymbol != nullptr && p->IsUnknownChartSymbol(szSymbol) ? TRUE
                                                                                                          : FALSE;
                       });
}

// Code 1: the symbols starting with szArg (without regard to case), sorted,
// one a line: variables, the chart's steps with their .X and .T flags and
// transitions, and the identifiers its code uses. Other codes answer "".
Q2IS_ENTRY LPCSTR __cdecl Q2IS_Misc(DWORD hEngine, DWORD dwProgram, DWORD dwCode, LPCSTR szArg)
{
    return Guard<LPCSTR>("", [&]() -> LPCSTR
                         {
                             const q2is::ProgramSymbols* p = Program(hEngine, dwProgram);
                             if (p == nullptr || dwCode != 1)
                                 return "";
                             Engine& e = Engines()[hEngine];
                             std::set<std::string> all = Variables(hEngine, e, dwProgram);
                             all.insert(p->UsedIdentifiers().begin(), p->UsedIdentifiers().end());
                             for (const std::string& s : p->DeclaredChartSymbols())
                             {
                                 all.insert(s);
                                 if (s[1] == 'S')
                                 {
                                     all.insert(s + ".X");
                                     all.insert(s + ".T");
                                 }
                             }
                             const std::string prefix = q2is::ProgramSymbols::Upper(szArg != nullptr ? szArg : "");
                             e.answer.clear();
                             for (const std::string& s : all)
                                 if (s.compare(0, prefix.size(), prefix) == 0)
                                     e.answer += s + "\r\n";
                             return e.answer.c_str();
                         });
}

Q2IS_ENTRY void __cdecl Q2IS_CloseProject(DWORD hEngine)
{
    Guard<int>(0, [&]
               {
                   Engines().erase(hEngine);
                   return 0;
               });
}
