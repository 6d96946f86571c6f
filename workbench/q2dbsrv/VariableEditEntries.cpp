// Variables beyond their description: sorted lists, lookups from a program,
// initial values, I/O aliases (the project's equivalences), renaming and
// moving with their "can" checks, and the groups' extra settings.
#include "Access.h"
#include "Entries.h"

#include <algorithm>

using namespace q2db;

namespace
{

// Folds only ASCII a to z; every other byte, including those above 127, compares as it is.
char UpperChar(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Case-blind ASCII order, with a shorter prefix first: "abc" sorts before "ABD" because 'C' < 'D',
// and "ab" sorts before "AbC" because it runs out first.
bool NameLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return UpperChar(x) < UpperChar(y); });
}

// Returns one group's variable ids ordered by the chosen key. stable_sort keeps the model's order
// among equal keys, and any other option value returns the model's order unchanged.
std::vector<uint32_t> SortedVars(ProjectModel& m, DWORD group, DWORD option)
{
    // These pointers into m.vars are used only within this call, while nothing changes the vector.
    std::vector<const DbVar*> vars;
    for (const auto& v : m.vars)
        if (v.group == group)
            vars.push_back(&v);
    // A variable whose type isn't found sorts under an empty type name, so it comes ahead of every
    // named type.
    auto typeName = [&](const DbVar* v)
    {
        const DbType* t = m.FindType(v->type);
        return t != nullptr ? t->name : std::string();
    };
    if (option == Q2DB_SORT_BY_NAME)
        std::stable_sort(vars.begin(), vars.end(),
                         [](const DbVar* a, const DbVar* b) { return NameLess(a->name, b->name); });
    else if (option == Q2DB_SORT_BY_TYPE)
        std::stable_sort(vars.begin(), vars.end(),
                         [&](const DbVar* a, const DbVar* b)
                         { return NameLess(typeName(a), typeName(b)); });
    else if (option == Q2DB_SORT_BY_ALIAS)
        std::stable_sort(vars.begin(), vars.end(),
                         [](const DbVar* a, const DbVar* b)
                         { return NameLess(a->alias, b->alias); });
    std::vector<uint32_t> ids;
    for (const DbVar* v : vars)
        ids.push_back(v->id);
    return ids;
}

// Compares aliases case-blind across every variable of the project, whatever its group. It skips
// the id given as except, so a variable keeping its own alias isn't counted against itself.
bool AliasTaken(const ProjectModel& m, const std::string& alias, DWORD except)
{
    for (const auto& v : m.vars)
        if (v.id != except && SameName(v.alias, alias))
            return true;
    return false;
}

using VarBody = std::function<DWORD(ProjectModel&, DbVar&)>;

// A change of one variable, which neither it nor its group may have locked
// by someone else; `check` answers without changing.
DWORD ChangeVar(DWORD hConn, DWORD hPrj, DWORD id, bool check, const VarBody& body)
{
    // Existence and lock checks run before body, so body only sees a variable that no other
    // connection holds. A variable whose group isn't found is judged by its own lock alone.
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbVar* v = m.FindVar(id);
        if (v == nullptr)
            return Q2DB_E_NOTFOUND;
        const DbGroup* g = m.FindGroup(v->group);
        if (LockedByOther(*v, by) || (g != nullptr && LockedByOther(*g, by)))
            return Q2DB_E_LOCKED;
        // The event is filled in before body runs, whatever body then answers.
        e = {Q2DB_EVT_VAR_CHANGED, id};
        return body(m, *v);
    };
    // Each Can entry passes its setter's own body here, so a check and the later change apply
    // identical rules.
    return check ? Checked(hConn, hPrj, change) : Changed(hConn, hPrj, change);
}

// name is captured as a pointer and read when ChangeVar runs the body, still within the caller's
// call.
VarBody Rename(LPCSTR name)
{
    return [name](ProjectModel& m, DbVar& v) -> DWORD
    {
        if (name == nullptr || !IsValidName(name))
            return Q2DB_E_BADNAME;
        // The id comparison lets a variable match itself. Renaming to its current name, or to a
        // spelling the group lookup takes as the same, is then not a clash.
        const DbVar* other = m.FindVarInGroup(v.group, name);
        if (other != nullptr && other->id != v.id)
            return Q2DB_E_EXISTS;
        // The comparison is case-sensitive, and prevName is set only on a real change. "abc" to
        // "ABC" records "abc", while "abc" to "abc" keeps an earlier prevName.
        if (v.name != name)
            v.prevName = v.name;
        v.name = name;
        return Q2DB_OK;
    };
}

VarBody SetAlias(LPCSTR alias)
{
    // An empty or null alias clears the field and skips both the name and clash checks, so any
    // number of variables may have no alias.
    return [alias](ProjectModel& m, DbVar& v) -> DWORD
    {
        const std::string text = alias != nullptr ? alias : "";
        if (!text.empty() && !IsValidName(text))
            return Q2DB_E_BADNAME;
        if (!text.empty() && AliasTaken(m, text, v.id))
            return Q2DB_E_EXISTS;
        v.alias = text;
        return Q2DB_OK;
    };
}

VarBody SetDesc(DWORD type, DWORD flags)
{
    return [type, flags](ProjectModel& m, DbVar& v) -> DWORD
    {
        // The type must exist and the current initial value must fit it before either field
        // changes. On failure, type and flags stay as they were.
        if (m.FindType(type) == nullptr)
            return Q2DB_E_NOTFOUND;
        if (!FitsType(m, type, v.initValue))
            return Q2DB_E_BADVALUE; // the initial value would no longer fit
        v.type = type;
        v.flags = flags;
        return Q2DB_OK;
    };
}

} // namespace

// SortedVars builds the ids from the session's model, and FillList gets them with the caller's
// buffer and capacity.
extern "C" int WINAPI Q2DB_GetSortedVars(DWORD hConn, DWORD hPrj, DWORD group, DWORD option,
                                         DWORD* ids, int capacity)
{
    return FillList(hConn, hPrj, ids, capacity,
                    [&](Session& s) { return SortedVars(s.Model(), group, option); });
}

// A name as a program sees it: its own variables first, then the global and
// I/O groups.
extern "C" DWORD WINAPI Q2DB_FindProgramVar(DWORD hConn, DWORD hPrj, DWORD program, LPCSTR name)
{
    // Answers 0 for a null name or when no group searched holds the name.
    const auto read = [&](Session& s) -> DWORD
    {
        if (name == nullptr)
            return 0;
        ProjectModel& m = s.Model();
        // For an unknown program, the local group is skipped and the search goes straight to the
        // global and I/O groups. Because the program's own group is searched first, its names
        // shadow same-named global ones.
        if (const DbProgram* p = m.FindProgram(program))
            if (const DbVar* v = m.FindVarInGroup(p->group, name))
                return v->id;
        // Non-local groups are tried in the model's order, and the first one holding the name
        // wins.
        for (const auto& g : m.groups)
            if (g.kind != Q2DB_GROUP_LOCAL)
                if (const DbVar* v = m.FindVarInGroup(g.id, name))
                    return v->id;
        return 0;
    };
    return Read<DWORD>(hConn, hPrj, 0, read);
}

extern "C" DWORD WINAPI Q2DB_GetVarGroup(DWORD hConn, DWORD hPrj, DWORD id)
{
    return Read<DWORD>(hConn, hPrj, 0,
                       [&](Session& s) -> DWORD
                       {
                           const DbVar* v = s.Model().FindVar(id);
                           // Answers 0 for an unknown id.
                           return v != nullptr ? v->group : 0;
                       });
}

namespace
{

// field points to a DbVar string member and is copied into text inside the test. An empty field
// therefore answers the same as an unknown variable.
template <class Field> LPCSTR VarText(DWORD hConn, DWORD hPrj, DWORD id, Field field)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbVar* v = s.Model().FindVar(id);
                        return v != nullptr && !(text = v->*field).empty();
                    });
}

} // namespace

extern "C" LPCSTR WINAPI Q2DB_GetVarInitValue(DWORD hConn, DWORD hPrj, DWORD id)
{
    return VarText(hConn, hPrj, id, &DbVar::initValue);
}

extern "C" LPCSTR WINAPI Q2DB_GetVarIOAlias(DWORD hConn, DWORD hPrj, DWORD id)
{
    return VarText(hConn, hPrj, id, &DbVar::alias);
}

extern "C" LPCSTR WINAPI Q2DB_GetVarPrevName(DWORD hConn, DWORD hPrj, DWORD id)
{
    return VarText(hConn, hPrj, id, &DbVar::prevName);
}

// The name the variable has in the controller's image: group and name.
extern "C" LPCSTR WINAPI Q2DB_GetGhostName(DWORD hConn, DWORD hPrj, DWORD id)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbVar* v = s.Model().FindVar(id);
                        const DbGroup* g = v != nullptr ? s.Model().FindGroup(v->group) : nullptr;
                        if (g == nullptr)
                            return false;
                        // Variable "Start" in group "IO1" reads "IO1.Start". There is no text when
                        // the variable or its group isn't found.
                        text = g->name + "." + v->name;
                        return true;
                    });
}

// Non-zero when the name is an equivalence (an I/O alias) of the project.
extern "C" DWORD WINAPI Q2DB_IsEqv(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    return Read<DWORD>(hConn, hPrj, 0,
                       [&](Session& s) -> DWORD {
                           // An empty name is refused first, because variables without an alias
                           // hold an empty alias and would match it. Passing 0 as the excluded id
                           // leaves out no id that Q2DB_CreateVar hands out, since it refuses ids
                           // whose serial part is zero.
                           return name != nullptr && *name != '\0' &&
                                  AliasTaken(s.Model(), name, 0);
                       });
}

extern "C" DWORD WINAPI Q2DB_RenameVar(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name)
{
    return ChangeVar(hConn, hPrj, id, false, Rename(name));
}

extern "C" DWORD WINAPI Q2DB_CanRenameVar(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name)
{
    return ChangeVar(hConn, hPrj, id, true, Rename(name));
}

extern "C" DWORD WINAPI Q2DB_MoveVar(DWORD hConn, DWORD hPrj, DWORD id, DWORD group)
{
    return ChangeVar(hConn, hPrj, id, false,
                     [&](ProjectModel& m, DbVar& v) -> DWORD
                     {
                         // The target group must exist; its kind is not looked at.
                         const DbGroup* g = m.FindGroup(group);
                         if (g == nullptr)
                             return Q2DB_E_NOTFOUND;
                         // Moving into its current group finds the variable itself and is allowed.
                         // A same-named variable already in the target group gives Q2DB_E_EXISTS.
                         const DbVar* other = m.FindVarInGroup(group, v.name);
                         if (other != nullptr && other->id != v.id)
                             return Q2DB_E_EXISTS;
                         v.group = group;
                         return Q2DB_OK;
                     });
}

extern "C" DWORD WINAPI Q2DB_CanSetVarDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD type,
                                           DWORD flags)
{
    return ChangeVar(hConn, hPrj, id, true, SetDesc(type, flags));
}

extern "C" DWORD WINAPI Q2DB_SetVarInitValue(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR value)
{
    return ChangeVar(hConn, hPrj, id, false,
                     [&](ProjectModel& m, DbVar& v) -> DWORD
                     {
                         // A null value is stored as an empty string, but only when FitsType
                         // accepts an empty value for the variable's type.
                         const std::string text = value != nullptr ? value : "";
                         if (!FitsType(m, v.type, text))
                             return Q2DB_E_BADVALUE;
                         v.initValue = text;
                         return Q2DB_OK;
                     });
}

extern "C" DWORD WINAPI Q2DB_SetVarIOAlias(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR alias)
{
    return ChangeVar(hConn, hPrj, id, false, SetAlias(alias));
}

extern "C" DWORD WINAPI Q2DB_CanSetVarIOAlias(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR alias)
{
    return ChangeVar(hConn, hPrj, id, true, SetAlias(alias));
}

// Asks to edit a variable: granted while nobody else holds it or its group.
extern "C" DWORD WINAPI Q2DB_WantVarEdit(DWORD hConn, DWORD hPrj, DWORD id)
{
    // The body changes nothing, so the answer is ChangeVar's own check: Q2DB_E_NOTFOUND,
    // Q2DB_E_LOCKED or Q2DB_OK.
    return ChangeVar(hConn, hPrj, id, true, [](ProjectModel&, DbVar&) { return DWORD{Q2DB_OK}; });
}

// Only an I/O group is deleted this way, with its variables.
extern "C" DWORD WINAPI Q2DB_DeleteIOGroup(DWORD hConn, DWORD hPrj, DWORD id)
{
    // Kind is checked before locks, so any group not of the I/O kind answers Q2DB_E_REFUSED even
    // when it is locked.
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        const DbGroup* g = m.FindGroup(id);
        if (g == nullptr)
            return Q2DB_E_NOTFOUND;
        if (g->kind != Q2DB_GROUP_IO)
            return Q2DB_E_REFUSED;
        if (LockedByOther(*g, by))
            return Q2DB_E_LOCKED;
        // Every variable's lock is checked before anything is erased. The group goes with all its
        // variables, or nothing changes.
        for (const auto& v : m.vars)
            if (v.group == id && LockedByOther(v, by))
                return Q2DB_E_LOCKED;
        // Variables are erased first and the group last; g points into m.groups and isn't used
        // once erasing begins. One Q2DB_EVT_GROUPS event stands for the whole deletion.
        std::erase_if(m.vars, [&](const DbVar& v) { return v.group == id; });
        std::erase_if(m.groups, [&](const DbGroup& x) { return x.id == id; });
        e = {Q2DB_EVT_GROUPS, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

// Marks a group to be left out when the declarations are copied out.
extern "C" DWORD WINAPI Q2DB_OmitGroupSaving(DWORD hConn, DWORD hPrj, DWORD id, BOOL omit)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbGroup* g = m.FindGroup(id);
        if (g == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*g, by))
            return Q2DB_E_LOCKED;
        // Any non-zero BOOL counts as omit. Only the group's own lock is checked, not its
        // variables'.
        g->omitSaving = omit != FALSE;
        e = {Q2DB_EVT_GROUPS, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}
