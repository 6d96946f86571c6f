// Programs: lists, lookups, descriptions and changes. A program owns a local
// group of the same name holding its variables; a program flagged as a user
// block is also declared as a type of that name, so blocks can use it.
#include "Access.h"
#include "Entries.h"

#include <algorithm>

using namespace q2db;

namespace
{

// Returns the type standing for a user block of the given name, or nullptr when no type has that
// name or the type found lacks Q2DB_TYPE_USERBLOCK. The name comparison is case-insensitive
// through FindTypeByName. The const_cast lets rename and delete change or remove the type that the
// read-only lookup found.
DbType* UserBlockType(ProjectModel& m, const std::string& name)
{
    auto* t = const_cast<DbType*>(m.FindTypeByName(name));
    return t != nullptr && (t->flags & Q2DB_TYPE_USERBLOCK) != 0 ? t : nullptr;
}

} // namespace

// Counts every program, user blocks included, since all of them live in the one programs list.
extern "C" int WINAPI Q2DB_GetNbProgram(DWORD hConn, DWORD hPrj)
{
    return Read(hConn, hPrj, 0,
                [](Session& s) { return static_cast<int>(s.Model().programs.size()); });
}

// Collects the program ids in the model's list order and hands them to FillList with the caller's
// buffer and capacity.
extern "C" int WINAPI Q2DB_GetPrograms(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity)
{
    const auto read = [&](Session& s)
    {
        std::vector<uint32_t> list;
        for (const auto& p : s.Model().programs)
            list.push_back(p.id);
        return FillList(list, ids, capacity);
    };
    return Read(hConn, hPrj, 0, read);
}

// Case-insensitive lookup by name; a null name or an unknown name gives 0.
extern "C" DWORD WINAPI Q2DB_FindProgram(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    const auto read = [&](Session& s) -> DWORD
    {
        const DbProgram* p = name != nullptr ? s.Model().FindProgramByName(name) : nullptr;
        return p != nullptr ? p->id : 0;
    };
    return Read<DWORD>(hConn, hPrj, 0, read);
}

// Only the out-pointers that are given are filled; for an unknown id none of them is touched and
// the answer is nullptr. The name comes back through Session::Answer.
extern "C" LPCSTR WINAPI Q2DB_GetProgramDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD* language,
                                             DWORD* flags, DWORD* group)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        const DbProgram* p = s.Model().FindProgram(id);
        if (p == nullptr)
            return nullptr;
        if (language != nullptr)
            *language = p->language;
        if (flags != nullptr)
            *flags = p->flags;
        if (group != nullptr)
            *group = p->group;
        return s.Answer(p->name);
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

// A program is created together with its local group of the same name, and a user block also with
// a type of that name, so the name must be free among programs, groups and, for a block, types.
// Example: with a type "Valve" present, a user-block program "VALVE" is refused with
// Q2DB_E_EXISTS, while a plain program "VALVE" is accepted if no program or group has that name.
extern "C" DWORD WINAPI Q2DB_CreateProgram(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD language,
                                           DWORD flags, DWORD* newId)
{
    if (newId != nullptr)
        *newId = 0;
    const auto change = [&](ProjectModel& m, const Connection&, Event& e) -> DWORD
    {
        if (name == nullptr || !IsValidName(name))
            return Q2DB_E_BADNAME;
        const bool userBlock = (flags & Q2DB_PROG_USERBLOCK) != 0;
        if (m.FindProgramByName(name) != nullptr || m.FindGroupByName(name) != nullptr ||
            (userBlock && m.FindTypeByName(name) != nullptr))
            return Q2DB_E_EXISTS;
        DbProgram p;
        p.id = m.NewId(Q2DB_KIND_PROGRAM);
        DbGroup g;
        g.id = m.NewId(Q2DB_KIND_GROUP);
        DbType t;
        // A type identifier is drawn only for a user block; for any other program t is never
        // stored.
        t.id = userBlock ? m.NewId(Q2DB_KIND_TYPE) : 1;
        // All identifiers are drawn before this check, so a refusal here happens before any list
        // of the model is changed.
        if (KindOf(p.id) != Q2DB_KIND_PROGRAM || (p.id & kSerialMask) == 0 ||
            (g.id & kSerialMask) == 0 || (t.id & kSerialMask) == 0)
            return Q2DB_E_REFUSED; // identifiers exhausted
        p.name = g.name = name;
        p.language = language;
        p.flags = flags;
        // The program and its group point at each other, p.group naming the group and g.owner the
        // program, which is what Validate requires of every program.
        p.group = g.id;
        g.kind = Q2DB_GROUP_LOCAL;
        g.owner = p.id;
        m.programs.push_back(p);
        m.groups.push_back(g);
        if (userBlock)
        {
            t.name = name;
            t.flags = Q2DB_TYPE_USERBLOCK;
            m.types.push_back(t);
        }
        if (newId != nullptr)
            *newId = p.id;
        // The event names the new program; Changed receives it through e.
        e = {Q2DB_EVT_PROGRAMS, p.id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

// Keeps the program, its local group and, for a user block, its type under one name. The new name
// may equal the program's own name, group or type in any case, so "Pump" to "PUMP" passes; it
// collides only with another program, another group or, for a block, another type.
extern "C" DWORD WINAPI Q2DB_RenameProgram(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbProgram* p = m.FindProgram(id);
        if (p == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*p, by))
            return Q2DB_E_LOCKED;
        if (name == nullptr || !IsValidName(name))
            return Q2DB_E_BADNAME;
        const DbProgram* other = m.FindProgramByName(name);
        const DbGroup* group = m.FindGroupByName(name);
        // Looked up under the old name, before anything is renamed.
        DbType* type = UserBlockType(m, p->name);
        const DbType* otherType = m.FindTypeByName(name);
        if ((other != nullptr && other != p) || (group != nullptr && group->id != p->group) ||
            (type != nullptr && otherType != nullptr && otherType != type))
            return Q2DB_E_EXISTS;
        if (type != nullptr)
            type->name = name;
        if (DbGroup* local = m.FindGroup(p->group))
            local->name = name;
        p->name = name;
        e = {Q2DB_EVT_PROGRAM_RENAMED, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

// A user block can't be deleted while any variable, in any group, has its type; the refusal comes
// before anything is removed.
extern "C" DWORD WINAPI Q2DB_DeleteProgram(DWORD hConn, DWORD hPrj, DWORD id)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbProgram* p = m.FindProgram(id);
        if (p == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*p, by))
            return Q2DB_E_LOCKED;
        if (DbType* type = UserBlockType(m, p->name))
        {
            const uint32_t typeId = type->id;
            for (const auto& v : m.vars)
                if (v.type == typeId)
                    return Q2DB_E_REFUSED; // still used as a variable's type
            // The block's type goes first; RemoveProgram then drops the local variables, the local
            // group, the program and its hot-track entry.
            std::erase_if(m.types, [&](const DbType& t) { return t.id == typeId; });
        }
        m.RemoveProgram(id);
        e = {Q2DB_EVT_PROGRAMS, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

// Changes nothing in the model: it checks that the program exists and is not locked by another
// connection, then raises Q2DB_EVT_PROGRAM_CHANGED through Changed.
extern "C" DWORD WINAPI Q2DB_SaveProgramChanges(DWORD hConn, DWORD hPrj, DWORD id)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbProgram* p = m.FindProgram(id);
        if (p == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*p, by))
            return Q2DB_E_LOCKED;
        e = {Q2DB_EVT_PROGRAM_CHANGED, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

// Inputs and outputs of a user block, given as its program or its type: the
// flagged variables of the program's local group.
extern "C" DWORD WINAPI Q2DB_GetUDFBNbIO(DWORD hConn, DWORD hPrj, DWORD id, int* nbIn, int* nbOut)
{
    // Counts are zeroed first, so callers read 0 on every failure, whatever step fails.
    if (nbIn != nullptr)
        *nbIn = 0;
    if (nbOut != nullptr)
        *nbOut = 0;
    const auto read = [&](Session& s) -> DWORD
    {
        ProjectModel& m = s.Model();
        const DbProgram* p = m.FindProgram(id);
        // A user-block type id is mapped to the program of the same name; any other id is tried as
        // a program id.
        if (const DbType* t = m.FindType(id); t != nullptr && (t->flags & Q2DB_TYPE_USERBLOCK) != 0)
            p = m.FindProgramByName(t->name);
        // Only programs flagged Q2DB_PROG_USERBLOCK have inputs and outputs; any other program is
        // reported as not found.
        if (p == nullptr || (p->flags & Q2DB_PROG_USERBLOCK) == 0)
            return Q2DB_E_NOTFOUND;
        int in = 0, out = 0;
        // A variable flagged both input and output is counted in both totals. Example: three
        // locals flagged input, output and input|output give in 2 and out 2.
        for (const auto& v : m.vars)
            if (v.group == p->group)
            {
                in += (v.flags & Q2DB_VAR_INPUT) != 0;
                out += (v.flags & Q2DB_VAR_OUTPUT) != 0;
            }
        if (nbIn != nullptr)
            *nbIn = in;
        if (nbOut != nullptr)
            *nbOut = out;
        return Q2DB_OK;
    };
    return Read<DWORD>(hConn, hPrj, Q2DB_E_BADHANDLE, read);
}

namespace
{

// The rules of a new program, shared by creating it, its "can" check and
// copying one.
DWORD AddProgram(ProjectModel& m, LPCSTR name, DWORD language, DWORD flags, DWORD folder,
                 DWORD* newId)
{
    if (name == nullptr || !IsValidName(name))
        return Q2DB_E_BADNAME;
    // Folder 0 means no folder; any other value must name an existing folder.
    if (folder != 0 && m.FindFolder(folder) == nullptr)
        return Q2DB_E_NOTFOUND;
    const bool userBlock = (flags & Q2DB_PROG_USERBLOCK) != 0;
    // The same uniqueness rule as Q2DB_CreateProgram: the local group takes the name too, and a
    // block's type as well.
    if (m.FindProgramByName(name) != nullptr || m.FindGroupByName(name) != nullptr ||
        (userBlock && m.FindTypeByName(name) != nullptr))
        return Q2DB_E_EXISTS;
    DbProgram p;
    p.id = m.NewId(Q2DB_KIND_PROGRAM);
    DbGroup g;
    g.id = m.NewId(Q2DB_KIND_GROUP);
    DbType t;
    t.id = userBlock ? m.NewId(Q2DB_KIND_TYPE) : 1;
    // A zero serial means the identifiers have run out; the check comes before any list is
    // touched, so a refusal leaves the lists as they were.
    if ((p.id & kSerialMask) == 0 || (g.id & kSerialMask) == 0 || (t.id & kSerialMask) == 0)
        return Q2DB_E_REFUSED;
    p.name = g.name = name;
    p.language = language;
    p.flags = flags;
    p.group = g.id;
    p.folder = folder;
    g.kind = Q2DB_GROUP_LOCAL;
    g.owner = p.id;
    m.programs.push_back(p);
    m.groups.push_back(g);
    if (userBlock)
    {
        t.name = name;
        t.flags = Q2DB_TYPE_USERBLOCK;
        m.types.push_back(t);
    }
    // newId is optional: Q2DB_CanCreateProgram passes nullptr because it only wants the result
    // code.
    if (newId != nullptr)
        *newId = p.id;
    return Q2DB_OK;
}

// Shared frame of the single-program edits. It finds the program, refuses one locked by another
// connection, fills the event with the given kind and the id, and then lets body change the found
// program and decide the result.
DWORD ChangeProgram(DWORD hConn, DWORD hPrj, DWORD id, DWORD event,
                    const std::function<DWORD(ProjectModel&, DbProgram&)>& body)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbProgram* p = m.FindProgram(id);
        if (p == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*p, by))
            return Q2DB_E_LOCKED;
        // The event is filled before body runs, so it is set even when body returns an error; what
        // Changed does with it then is up to Changed.
        e = {event, id};
        return body(m, *p);
    };
    return Changed(hConn, hPrj, change);
}

} // namespace

// Like Q2DB_CreateProgram, but places the program in a folder, through AddProgram.
extern "C" DWORD WINAPI Q2DB_CreateProgramEx(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD language,
                                             DWORD flags, DWORD folder, DWORD* newId)
{
    if (newId != nullptr)
        *newId = 0;
    const auto change = [&](ProjectModel& m, const Connection&, Event& e) -> DWORD
    {
        DWORD made = 0;
        const DWORD code = AddProgram(m, name, language, flags, folder, &made);
        if (newId != nullptr)
            *newId = code == Q2DB_OK ? made : 0;
        // When AddProgram fails, made stays 0, so the event names no program.
        e = {Q2DB_EVT_PROGRAMS, made};
        return code;
    };
    const DWORD code = Changed(hConn, hPrj, change);
    // newId is cleared once more for any failure that Changed reports, including one that comes
    // after the body succeeded.
    if (code != Q2DB_OK && newId != nullptr)
        *newId = 0;
    return code;
}

// Runs AddProgram's rules with folder 0 through Checked rather than Changed, with no newId since
// nothing is handed back.
extern "C" DWORD WINAPI Q2DB_CanCreateProgram(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD language,
                                              DWORD flags)
{
    return Checked(hConn, hPrj,
                   [&](ProjectModel& m, const Connection&, Event&)
                   { return AddProgram(m, name, language, flags, 0, nullptr); });
}

// A copy has the source's language, flags, folder, comment and local
// variables.
extern "C" DWORD WINAPI Q2DB_CopyProgram(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name,
                                         DWORD* newId)
{
    if (newId != nullptr)
        *newId = 0;
    const auto change = [&](ProjectModel& m, const Connection&, Event& e) -> DWORD
    {
        const DbProgram* source = m.FindProgram(id);
        if (source == nullptr)
            return Q2DB_E_NOTFOUND;
        // Copied by value because AddProgram appends to m.programs, which can reallocate the
        // vector and leave source dangling.
        const DbProgram from = *source;
        DWORD made = 0;
        if (const DWORD code = AddProgram(m, name, from.language, from.flags, from.folder, &made);
            code != Q2DB_OK)
            return code;
        // Fetched again by id for the same reason; AddProgram succeeded, so it is found.
        DbProgram* copy = m.FindProgram(made);
        copy->comment = from.comment;
        copy->schedule = from.schedule;
        copy->onCall = from.onCall;
        copy->properties = from.properties;
        // The id list is taken first because the loop appends to m.vars, and the new copies,
        // already in the new group, must not be visited.
        const std::vector<uint32_t> locals = m.VarsOf(from.group);
        for (uint32_t v : locals)
        {
            // Copied out before push_back, which can move the vector and invalidate the pointer
            // from FindVar.
            DbVar var = *m.FindVar(v);
            var.id = m.NewId(Q2DB_KIND_VAR);
            var.group = copy->group;
            // The copy carries neither the source's lock owner nor its prevName.
            var.lockOwner.clear();
            var.prevName.clear();
            // An I/O alias names one variable of the project: the copy goes
            // without, as a pasted variable does.
            var.alias.clear();
            m.vars.push_back(var);
        }
        if (newId != nullptr)
            *newId = made;
        e = {Q2DB_EVT_PROGRAMS, made};
        return Q2DB_OK;
    };
    const DWORD code = Changed(hConn, hPrj, change);
    if (code != Q2DB_OK && newId != nullptr)
        *newId = 0;
    return code;
}

// Moves a program before another one in the project's order (0: to the end).
extern "C" DWORD WINAPI Q2DB_MoveProgram(DWORD hConn, DWORD hPrj, DWORD id, DWORD before)
{
    // Example: with the order A, B, C, moving C before A erases C to leave A, B and then inserts
    // it before A, giving C, A, B. Moving a program before itself is accepted and changes nothing.
    return ChangeProgram(
        hConn, hPrj, id, Q2DB_EVT_PROGRAMS,
        [&](ProjectModel& m, DbProgram& p) -> DWORD
        {
            if (before == id || (before != 0 && m.FindProgram(before) == nullptr))
                return before == id ? Q2DB_OK : Q2DB_E_NOTFOUND;
            const DbProgram moved = p;
            // moved is a copy taken above, because erasing from m.programs invalidates p.
            std::erase_if(m.programs, [&](const DbProgram& x) { return x.id == id; });
            // Validate allows no id with serial 0, so before 0 matches no program, find_if returns
            // end() and the program goes last.
            auto at = std::find_if(m.programs.begin(), m.programs.end(),
                                   [&](const DbProgram& x) { return x.id == before; });
            m.programs.insert(at, moved);
            return Q2DB_OK;
        });
}

// Language 0 is refused; the change raises Q2DB_EVT_PROGRAM_RENAMED, the same event as schedule
// and on-call changes.
extern "C" DWORD WINAPI Q2DB_ChangeProgramLanguage(DWORD hConn, DWORD hPrj, DWORD id,
                                                   DWORD language)
{
    return ChangeProgram(hConn, hPrj, id, Q2DB_EVT_PROGRAM_RENAMED,
                         [&](ProjectModel&, DbProgram& p) -> DWORD
                         {
                             if (language == 0)
                                 return Q2DB_E_BADARG;
                             p.language = language;
                             return Q2DB_OK;
                         });
}

// A zero period is refused with Q2DB_E_BADARG.
extern "C" DWORD WINAPI Q2DB_SetProgramSchedule(DWORD hConn, DWORD hPrj, DWORD id, DWORD period)
{
    return ChangeProgram(hConn, hPrj, id, Q2DB_EVT_PROGRAM_RENAMED,
                         [&](ProjectModel&, DbProgram& p) -> DWORD
                         {
                             if (period == 0)
                                 return Q2DB_E_BADARG;
                             p.schedule = period;
                             return Q2DB_OK;
                         });
}

// Any nonzero BOOL counts as true; the comma expression stores the flag and then yields Q2DB_OK.
extern "C" DWORD WINAPI Q2DB_SetProgramOnCallFlag(DWORD hConn, DWORD hPrj, DWORD id, BOOL onCall)
{
    return ChangeProgram(hConn, hPrj, id, Q2DB_EVT_PROGRAM_RENAMED,
                         [&](ProjectModel&, DbProgram& p)
                         { return p.onCall = onCall != FALSE, DWORD{Q2DB_OK}; });
}

// An unknown program gives 0, a period that Q2DB_SetProgramSchedule never stores.
extern "C" DWORD WINAPI Q2DB_GetProgramSchedule(DWORD hConn, DWORD hPrj, DWORD id)
{
    return Read<DWORD>(hConn, hPrj, 0,
                       [&](Session& s) -> DWORD
                       {
                           const DbProgram* p = s.Model().FindProgram(id);
                           return p != nullptr ? p->schedule : 0;
                       });
}

// Answers 1 or 0 from the stored bool; an unknown program also gives 0.
extern "C" DWORD WINAPI Q2DB_GetProgramOnCallFlag(DWORD hConn, DWORD hPrj, DWORD id)
{
    return Read<DWORD>(hConn, hPrj, 0,
                       [&](Session& s) -> DWORD
                       {
                           const DbProgram* p = s.Model().FindProgram(id);
                           return p != nullptr && p->onCall;
                       });
}
