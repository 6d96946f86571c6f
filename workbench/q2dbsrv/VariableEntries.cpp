// Groups, variables and types.
#include "Access.h"
#include "Entries.h"

#include <algorithm>

using namespace q2db;

namespace
{

// Same ASCII-only folding as in the edit entries: bytes outside a to z compare unchanged.
char UpperChar(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Collects the id of each element in list order, for any element type with an id member.
template <class T> std::vector<uint32_t> Ids(const std::vector<T>& list)
{
    std::vector<uint32_t> ids;
    for (const auto& o : list)
        ids.push_back(o.id);
    return ids;
}

} // namespace

// Counts every group of the project, local ones included, regardless of what a program can see.
extern "C" int WINAPI Q2DB_GetNbGroup(DWORD hConn, DWORD hPrj)
{
    return Read(hConn, hPrj, 0,
                [](Session& s) { return static_cast<int>(s.Model().groups.size()); });
}

extern "C" int WINAPI Q2DB_GetSortedGroups(DWORD hConn, DWORD hPrj, DWORD option, DWORD* ids,
                                           int capacity)
{
    const auto read = [&](Session& s)
    {
        // Works on a copy, so filtering and sorting never reorder the model's own list.
        std::vector<DbGroup> groups = s.Model().groups;
        // With the top bit, the rest is a local group: the groups its
        // program sees (global, I/O and that one).
        if ((option & Q2DB_GROUPS_OF_PROGRAM) != 0)
        {
            // If option is the top bit plus 0x25, this keeps every non-local group and the local
            // group 0x25, and drops the other local groups.
            const uint32_t local = option & ~DWORD{Q2DB_GROUPS_OF_PROGRAM};
            std::erase_if(groups, [&](const DbGroup& g)
                          { return g.kind == Q2DB_GROUP_LOCAL && g.id != local; });
        }
        // Sorts only when option is exactly 1, case-blind by name. Any other value keeps the
        // model's order, including a program-filtered one, since its top bit is set.
        if (option == 1)
            std::stable_sort(groups.begin(), groups.end(),
                             [](const DbGroup& a, const DbGroup& b)
                             {
                                 return std::lexicographical_compare(
                                     a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                     [](char x, char y) { return UpperChar(x) < UpperChar(y); });
                             });
        return FillList(Ids(groups), ids, capacity);
    };
    return Read(hConn, hPrj, 0, read);
}

extern "C" DWORD WINAPI Q2DB_FindGroup(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    const auto read = [&](Session& s) -> DWORD
    {
        // A null name answers 0 without a lookup, as does a name no group has.
        const DbGroup* g = name != nullptr ? s.Model().FindGroupByName(name) : nullptr;
        return g != nullptr ? g->id : 0;
    };
    return Read<DWORD>(hConn, hPrj, 0, read);
}

extern "C" LPCSTR WINAPI Q2DB_GetGroupDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD* kind,
                                           DWORD* owner)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        const DbGroup* g = s.Model().FindGroup(id);
        if (g == nullptr)
            return nullptr;
        // Each out pointer is optional. For an unknown id, nothing is written to them and the
        // result is null.
        if (kind != nullptr)
            *kind = g->kind;
        if (owner != nullptr)
            *owner = g->owner;
        return s.Answer(g->name);
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

extern "C" DWORD WINAPI Q2DB_CreateIOGroup(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD* newId)
{
    // Cleared before the change, so the caller reads 0 whenever no group is created.
    if (newId != nullptr)
        *newId = 0;
    const auto change = [&](ProjectModel& m, const Connection&, Event& e) -> DWORD
    {
        // Name checks come before NewId, so a refused name draws no id. Group names must be unique
        // across all kinds.
        if (name == nullptr || !IsValidName(name))
            return Q2DB_E_BADNAME;
        if (m.FindGroupByName(name) != nullptr)
            return Q2DB_E_EXISTS;
        DbGroup g;
        g.id = m.NewId(Q2DB_KIND_GROUP);
        // An id whose serial part is zero is refused, and no group is added.
        if ((g.id & kSerialMask) == 0)
            return Q2DB_E_REFUSED;
        g.name = name;
        g.kind = Q2DB_GROUP_IO;
        m.groups.push_back(g);
        if (newId != nullptr)
            *newId = g.id;
        e = {Q2DB_EVT_GROUPS, g.id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

extern "C" int WINAPI Q2DB_GetNbVar(DWORD hConn, DWORD hPrj, DWORD group)
{
    return Read(hConn, hPrj, 0,
                [&](Session& s) { return static_cast<int>(s.Model().VarsOf(group).size()); });
}

// Ids come in the order VarsOf gives them; Q2DB_GetSortedVars is the sorted form.
extern "C" int WINAPI Q2DB_GetVars(DWORD hConn, DWORD hPrj, DWORD group, DWORD* ids, int capacity)
{
    return Read(hConn, hPrj, 0,
                [&](Session& s) { return FillList(s.Model().VarsOf(group), ids, capacity); });
}

extern "C" DWORD WINAPI Q2DB_FindVar(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    const auto read = [&](Session& s) -> DWORD
    {
        if (name == nullptr)
            return 0;
        // Only global and I/O groups are searched, and the first in model order wins. Variables of
        // local groups are found only through Q2DB_FindVarInGroup or Q2DB_FindProgramVar.
        for (const auto& g : s.Model().groups)
            if (g.kind != Q2DB_GROUP_LOCAL)
                if (const DbVar* v = s.Model().FindVarInGroup(g.id, name))
                    return v->id;
        return 0;
    };
    return Read<DWORD>(hConn, hPrj, 0, read);
}

extern "C" DWORD WINAPI Q2DB_FindVarInGroup(DWORD hConn, DWORD hPrj, DWORD group, LPCSTR name)
{
    const auto read = [&](Session& s) -> DWORD
    {
        const DbVar* v = name != nullptr ? s.Model().FindVarInGroup(group, name) : nullptr;
        return v != nullptr ? v->id : 0;
    };
    return Read<DWORD>(hConn, hPrj, 0, read);
}

extern "C" LPCSTR WINAPI Q2DB_GetVarDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD* type,
                                         DWORD* flags, DWORD* group)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        const DbVar* v = s.Model().FindVar(id);
        if (v == nullptr)
            return nullptr;
        if (type != nullptr)
            *type = v->type;
        if (flags != nullptr)
            *flags = v->flags;
        if (group != nullptr)
            *group = v->group;
        return s.Answer(v->name);
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

extern "C" DWORD WINAPI Q2DB_CreateVar(DWORD hConn, DWORD hPrj, DWORD group, LPCSTR name,
                                       DWORD type, DWORD flags, DWORD* newId)
{
    if (newId != nullptr)
        *newId = 0;
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        // The check order decides which error is reported: missing group or type, then the group's
        // lock, then name validity, then a clash within this group only. The same name may exist
        // in other groups.
        const DbGroup* g = m.FindGroup(group);
        if (g == nullptr || m.FindType(type) == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*g, by))
            return Q2DB_E_LOCKED;
        if (name == nullptr || !IsValidName(name))
            return Q2DB_E_BADNAME;
        if (m.FindVarInGroup(group, name) != nullptr)
            return Q2DB_E_EXISTS;
        // Only name, group, type and flags are set; initial value, alias and previous name keep
        // DbVar's defaults.
        DbVar v;
        v.id = m.NewId(Q2DB_KIND_VAR);
        if ((v.id & kSerialMask) == 0)
            return Q2DB_E_REFUSED;
        v.name = name;
        v.group = group;
        v.type = type;
        v.flags = flags;
        m.vars.push_back(v);
        if (newId != nullptr)
            *newId = v.id;
        e = {Q2DB_EVT_VAR_CREATED, v.id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

extern "C" DWORD WINAPI Q2DB_DeleteVar(DWORD hConn, DWORD hPrj, DWORD id)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        const DbVar* v = m.FindVar(id);
        if (v == nullptr)
            return Q2DB_E_NOTFOUND;
        const DbGroup* g = m.FindGroup(v->group);
        // Same lock rule as ChangeVar: neither the variable nor, when found, its group may be held
        // by another connection.
        if (LockedByOther(*v, by) || (g != nullptr && LockedByOther(*g, by)))
            return Q2DB_E_LOCKED;
        m.RemoveVar(id);
        e = {Q2DB_EVT_VAR_DELETED, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

extern "C" DWORD WINAPI Q2DB_SetVarDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD type, DWORD flags)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbVar* v = m.FindVar(id);
        // A missing variable and a missing type both answer Q2DB_E_NOTFOUND.
        if (v == nullptr || m.FindType(type) == nullptr)
            return Q2DB_E_NOTFOUND;
        // Only the variable's own lock is consulted here.
        if (LockedByOther(*v, by))
            return Q2DB_E_LOCKED;
        v->type = type;
        v->flags = flags;
        e = {Q2DB_EVT_VAR_CHANGED, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

extern "C" int WINAPI Q2DB_GetNbType(DWORD hConn, DWORD hPrj)
{
    return Read(hConn, hPrj, 0,
                [](Session& s) { return static_cast<int>(s.Model().types.size()); });
}

extern "C" int WINAPI Q2DB_GetTypes(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity)
{
    // Type ids are returned in the model's order.
    return Read(hConn, hPrj, 0,
                [&](Session& s) { return FillList(Ids(s.Model().types), ids, capacity); });
}

extern "C" DWORD WINAPI Q2DB_FindType(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    const auto read = [&](Session& s) -> DWORD
    {
        // Answers 0 for a null or unknown name.
        const DbType* t = name != nullptr ? s.Model().FindTypeByName(name) : nullptr;
        return t != nullptr ? t->id : 0;
    };
    return Read<DWORD>(hConn, hPrj, 0, read);
}

extern "C" LPCSTR WINAPI Q2DB_GetTypeDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD* flags)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        const DbType* t = s.Model().FindType(id);
        if (t == nullptr)
            return nullptr;
        // flags is optional; for an unknown id it is left untouched and the result is null.
        if (flags != nullptr)
            *flags = t->flags;
        return s.Answer(t->name);
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}
