// Comments and locks. A lock belongs to the user of the connection that took
// it and is kept in the project file, so it outlives the session; taking a
// lock one already holds succeeds, and only its owner can release it.
#include "Access.h"
#include "Entries.h"

using namespace q2db;

namespace
{

// group matters only for variables: a variable outside that group reports Q2DB_E_NOTFOUND, as does
// an id whose kind differs from kind.
DWORD SetLock(DWORD hConn, DWORD hPrj, DWORD id, int kind, DWORD group, bool lock)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbObject* o = KindOf(id) == kind ? m.Find(id) : nullptr;
        if (o == nullptr || (kind == Q2DB_KIND_VAR && m.FindVar(id)->group != group))
            return Q2DB_E_NOTFOUND;
        // Another user's lock stops both locking and unlocking; locking again what the caller
        // already holds rewrites the owner and succeeds.
        if (LockedByOther(*o, by))
            return Q2DB_E_LOCKED;
        if (lock)
            o->lockOwner = by.user;
        else if (o->lockOwner.empty())
            return Q2DB_E_NOTLOCKED;
        else
            o->lockOwner.clear();
        // The event carries the id whose lock state changed.
        e = {lock ? Q2DB_EVT_LOCKED : Q2DB_EVT_UNLOCKED, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

// Null for an unlocked object or an id of another kind; the name comes back through s.Answer.
LPCSTR Owner(DWORD hConn, DWORD hPrj, DWORD id, int kind)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        const DbObject* o = KindOf(id) == kind ? s.Model().Find(id) : nullptr;
        return o != nullptr && !o->lockOwner.empty() ? s.Answer(o->lockOwner) : nullptr;
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

} // namespace

extern "C" LPCSTR WINAPI Q2DB_GetComment(DWORD hConn, DWORD hPrj, DWORD id)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        // Works for an object of any kind; the text comes back through s.Answer.
        const DbObject* o = s.Model().Find(id);
        return o != nullptr ? s.Answer(o->comment) : nullptr;
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

extern "C" int WINAPI Q2DB_GetCommentLength(DWORD hConn, DWORD hPrj, DWORD id)
{
    const auto read = [&](Session& s)
    {
        const DbObject* o = s.Model().Find(id);
        // Length in bytes; 0 both for an unknown id and for an empty comment.
        return o != nullptr ? static_cast<int>(o->comment.size()) : 0;
    };
    return Read(hConn, hPrj, 0, read);
}

extern "C" DWORD WINAPI Q2DB_SetComment(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR text)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbObject* o = m.Find(id);
        if (o == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*o, by))
            return Q2DB_E_LOCKED;
        // A null text clears the comment.
        o->comment = text != nullptr ? text : "";
        // A variable's comment raises Q2DB_EVT_VAR_CHANGED, any other object's Q2DB_EVT_COMMENT.
        e = {KindOf(id) == Q2DB_KIND_VAR ? Q2DB_EVT_VAR_CHANGED : Q2DB_EVT_COMMENT, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

extern "C" DWORD WINAPI Q2DB_LockProgram(DWORD hConn, DWORD hPrj, DWORD id)
{
    // Group 0 is passed because SetLock uses the group only for variables.
    return SetLock(hConn, hPrj, id, Q2DB_KIND_PROGRAM, 0, true);
}

extern "C" DWORD WINAPI Q2DB_UnlockProgram(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetLock(hConn, hPrj, id, Q2DB_KIND_PROGRAM, 0, false);
}

extern "C" DWORD WINAPI Q2DB_LockGroup(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetLock(hConn, hPrj, id, Q2DB_KIND_GROUP, 0, true);
}

extern "C" DWORD WINAPI Q2DB_UnlockGroup(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetLock(hConn, hPrj, id, Q2DB_KIND_GROUP, 0, false);
}

extern "C" DWORD WINAPI Q2DB_LockVar(DWORD hConn, DWORD hPrj, DWORD group, DWORD id)
{
    return SetLock(hConn, hPrj, id, Q2DB_KIND_VAR, group, true);
}

extern "C" DWORD WINAPI Q2DB_UnlockVar(DWORD hConn, DWORD hPrj, DWORD group, DWORD id)
{
    return SetLock(hConn, hPrj, id, Q2DB_KIND_VAR, group, false);
}

extern "C" BOOL WINAPI Q2DB_IsObjectLocked(DWORD hConn, DWORD hPrj, DWORD id)
{
    const auto read = [&](Session& s) -> BOOL
    {
        const DbObject* o = s.Model().Find(id);
        // True whoever holds the lock, the caller included.
        return o != nullptr && !o->lockOwner.empty();
    };
    return Read<BOOL>(hConn, hPrj, FALSE, read);
}

extern "C" LPCSTR WINAPI Q2DB_GetProgramOwner(DWORD hConn, DWORD hPrj, DWORD id)
{
    return Owner(hConn, hPrj, id, Q2DB_KIND_PROGRAM);
}

extern "C" LPCSTR WINAPI Q2DB_GetGroupOwner(DWORD hConn, DWORD hPrj, DWORD id)
{
    return Owner(hConn, hPrj, id, Q2DB_KIND_GROUP);
}

extern "C" LPCSTR WINAPI Q2DB_GetVarOwner(DWORD hConn, DWORD hPrj, DWORD id)
{
    return Owner(hConn, hPrj, id, Q2DB_KIND_VAR);
}

extern "C" DWORD WINAPI Q2DB_LockFile(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetLock(hConn, hPrj, id, Q2DB_KIND_FILE, 0, true);
}

extern "C" DWORD WINAPI Q2DB_UnlockFile(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetLock(hConn, hPrj, id, Q2DB_KIND_FILE, 0, false);
}

namespace
{

// The extended group lock takes the group with every variable in it, or
// nothing when another user holds one of them.
DWORD SetGroupLockEx(DWORD hConn, DWORD hPrj, DWORD id, bool lock)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbGroup* g = m.FindGroup(id);
        if (g == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*g, by))
            return Q2DB_E_LOCKED;
        // Every variable is checked before anything is set, so one held by another user leaves the
        // group and all its variables unchanged.
        for (const auto& v : m.vars)
            if (v.group == id && LockedByOther(v, by))
                return Q2DB_E_LOCKED;
        // Unlocking needs the group itself locked; locked variables in an unlocked group still
        // give Q2DB_E_NOTLOCKED.
        if (!lock && g->lockOwner.empty())
            return Q2DB_E_NOTLOCKED;
        g->lockOwner = lock ? by.user : "";
        // On unlock every variable of the group is cleared too, including locks the caller took on
        // them one by one.
        for (auto& v : m.vars)
            if (v.group == id)
                v.lockOwner = lock ? by.user : "";
        e = {lock ? Q2DB_EVT_LOCKED : Q2DB_EVT_UNLOCKED, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

} // namespace

extern "C" DWORD WINAPI Q2DB_LockGroupEx(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetGroupLockEx(hConn, hPrj, id, true);
}

extern "C" DWORD WINAPI Q2DB_UnlockGroupEx(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetGroupLockEx(hConn, hPrj, id, false);
}
