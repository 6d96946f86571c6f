/*
 * Holds the shared steps of the change level. Store keeps each code as the last result, and
 * SetLock routes a lock or unlock by the object's kind. The document helpers turn a kind and a
 * base name into a project file name. The serialization buffer calls pass the connection only.
 */
#include "projectdb/Q2DBWrapRWBase.h"

#include <iterator>

BOOL CQ2DBWrapRWBase::Store(DWORD code)
{
    lastResult = code;
    return code == Q2DB_OK;
}

BOOL CQ2DBWrapRWBase::SetLock(DWORD id, bool lock, bool extended)
{
    switch (GetKindOfObject(id))
    {
    case Q2DB_KIND_PROGRAM:
        return lock ? Act<Q2DB_(Q2DB_LockProgram)>(id) : Act<Q2DB_(Q2DB_UnlockProgram)>(id);
    case Q2DB_KIND_GROUP:
        if (extended)
            return lock ? Act<Q2DB_(Q2DB_LockGroupEx)>(id) : Act<Q2DB_(Q2DB_UnlockGroupEx)>(id);
        return lock ? Act<Q2DB_(Q2DB_LockGroup)>(id) : Act<Q2DB_(Q2DB_UnlockGroup)>(id);
    case Q2DB_KIND_VAR:
    {
        // A variable's lock call needs its group, which is read from the variable first.
        const DWORD group = GetVarGroup(id);
        return lock ? Act<Q2DB_(Q2DB_LockVar)>(group, id) : Act<Q2DB_(Q2DB_UnlockVar)>(group, id);
    }
    case Q2DB_KIND_FILE:
        return lock ? Act<Q2DB_(Q2DB_LockFile)>(id) : Act<Q2DB_(Q2DB_UnlockFile)>(id);
    default:
        // Kinds that can't be locked still set the last result, so GetLastResult explains the
        // FALSE.
        return Store(Q2DB_E_BADKIND);
    }
}

BOOL CQ2DBWrapRWBase::GetSerBuffer(std::string& text)
{
    DWORD size = 0;
    return Q2DBTakeText(Call<Q2DB_(Q2DB_GetSerBuffer)>(LPCSTR{nullptr}, connection, &size), text);
}

void CQ2DBWrapRWBase::ReleaseSerBuffer()
{
    Call<Q2DB_(Q2DB_RealeaseSerBuffer)>(0, connection);
}

const char* CQ2DBWrapRWBase::DocExtension(Q2DBDocKind kind)
{
    static const char* const kExtensions[] = {".txt", ".scr", ".rcp", ".spy", ".trd"};
    const auto index = static_cast<size_t>(kind);
    // Indexed by the enum's order, so this table must follow Q2DBDocKind; a value out of range
    // gives no extension.
    return index < std::size(kExtensions) ? kExtensions[index] : "";
}

std::string CQ2DBWrapRWBase::DocName(Q2DBDocKind kind, LPCSTR base)
{
    return std::string(base != nullptr ? base : "") + DocExtension(kind);
}

BOOL CQ2DBWrapRWBase::DeleteDocument(Q2DBDocKind kind, LPCSTR base)
{
    const DWORD id = FindFile(DocName(kind, base).c_str());
    // A missing file stores Q2DB_E_NOTFOUND, so callers read a code just as after a failed delete.
    return id != 0 ? DeleteProjectFile(id) : Store(Q2DB_E_NOTFOUND);
}
