// Folders and files of the project tree, and the children of a node. A
// folder holds folders, programs and files; the top level is folder 0.
// Files are the project's other documents, known by their file name.
#include "Access.h"
#include "Entries.h"

#include <algorithm>
#include <cstring>

using namespace q2db;

namespace
{

// Upper-cases ASCII letters only; every other byte, including non-ASCII, compares by its raw char
// value.
char UpperChar(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Case-insensitive order for Q2DB_SORT_BY_NAME: "apple" sorts before "Banana" although 'B' < 'a'
// in ASCII, and "ab" before "ABC" because the shorter equal prefix comes first.
bool NameLess(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return UpperChar(x) < UpperChar(y); });
}

bool IsValidFileName(const char* name)
{
    if (name == nullptr || *name == '\0' || std::strlen(name) > 200)
        return false;
    const std::string n(name);
    return n.find_first_of("\\/:*?\"<>|") == std::string::npos && n != "." && n != "..";
}

// Id 0 is the top level and always exists, though no DbFolder holds it.
bool FolderExists(ProjectModel& m, DWORD folder)
{
    return folder == 0 || m.FindFolder(folder) != nullptr;
}

// True when `inside` is `folder` or lies below it.
bool Within(ProjectModel& m, DWORD inside, DWORD folder)
{
    // Walks parent links upward from inside, stopping at 0 or at an id with no folder. With folder
    // 7 in folder 5 at top level, Within(7, 5) visits 7 then 5 and is true, while Within(5, 7)
    // visits 5 then 0 and is false; with folder 0 it is always false, since the loop ends before
    // comparing 0.
    for (DWORD up = inside; up != 0;)
    {
        if (up == folder)
            return true;
        const DbFolder* f = m.FindFolder(up);
        up = f != nullptr ? f->parent : 0;
    }
    return false;
}

// Ids come out in the list's storage order.
template <class T> std::vector<uint32_t> Ids(const std::vector<T>& list)
{
    std::vector<uint32_t> ids;
    for (const auto& o : list)
        ids.push_back(o.id);
    return ids;
}

// Children of a folder (0: the top level): folders, programs, files; of a
// group: its variables.
std::vector<uint32_t> Children(ProjectModel& m, DWORD parent, DWORD option)
{
    // Each name is kept beside its id only for sorting and dropped afterwards.
    std::vector<std::pair<std::string, uint32_t>> found;
    // Chosen by the kind of the id, so a group id that matches no group yields an empty list.
    if (KindOf(parent) == Q2DB_KIND_GROUP)
    {
        for (const auto& v : m.vars)
            if (v.group == parent)
                found.emplace_back(v.name, v.id);
    }
    else if (parent == 0 || m.FindFolder(parent) != nullptr)
    {
        // Folders first, then programs, then files, each in storage order; an id that is neither a
        // group, nor 0, nor a known folder yields an empty list.
        for (const auto& f : m.folders)
            if (f.parent == parent)
                found.emplace_back(f.name, f.id);
        for (const auto& p : m.programs)
            if (p.folder == parent)
                found.emplace_back(p.name, p.id);
        for (const auto& f : m.files)
            if (f.folder == parent)
                found.emplace_back(f.name, f.id);
    }
    // stable_sort keeps that collection order among names equal apart from case, so a folder and a
    // program both named "Main" stay folder first; any other option leaves the unsorted order.
    if (option == Q2DB_SORT_BY_NAME)
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return NameLess(a.first, b.first); });
    std::vector<uint32_t> ids;
    for (const auto& [name, id] : found)
        ids.push_back(id);
    return ids;
}

// The folder is not checked for existence: an unknown id yields an empty list and 0 yields the
// top-level programs.
std::vector<uint32_t> ProgramsIn(ProjectModel& m, DWORD folder)
{
    std::vector<uint32_t> ids;
    for (const auto& p : m.programs)
        if (p.folder == folder)
            ids.push_back(p.id);
    return ids;
}

// Folder names need be unique only among children of the same parent; the Connection argument
// isn't used.
DWORD NewFolder(ProjectModel& m, const Connection&, DWORD parent, LPCSTR name, DWORD* newId)
{
    if (!FolderExists(m, parent))
        return Q2DB_E_NOTFOUND;
    if (name == nullptr || !IsValidName(name))
        return Q2DB_E_BADNAME;
    for (const auto& f : m.folders)
        if (f.parent == parent && SameName(f.name, name))
            return Q2DB_E_EXISTS;
    DbFolder f;
    f.id = m.NewId(Q2DB_KIND_FOLDER);
    // An id whose serial bits are all zero is refused before the folder is stored.
    if ((f.id & kSerialMask) == 0)
        return Q2DB_E_REFUSED;
    f.name = name;
    f.parent = parent;
    m.folders.push_back(f);
    if (newId != nullptr)
        *newId = f.id;
    return Q2DB_OK;
}

// File names are unique across the whole project: FindFileByName takes no folder, so "a.txt" in
// one folder blocks "a.txt" in any other.
DWORD NewFile(ProjectModel& m, DWORD folder, LPCSTR name, DWORD* newId)
{
    if (!FolderExists(m, folder))
        return Q2DB_E_NOTFOUND;
    if (!IsValidFileName(name))
        return Q2DB_E_BADNAME;
    if (m.FindFileByName(name) != nullptr)
        return Q2DB_E_EXISTS;
    DbFile f;
    f.id = m.NewId(Q2DB_KIND_FILE);
    // An id whose serial bits are all zero is refused before the file is stored.
    if ((f.id & kSerialMask) == 0)
        return Q2DB_E_REFUSED;
    f.name = name;
    f.folder = folder;
    m.files.push_back(f);
    if (newId != nullptr)
        *newId = f.id;
    return Q2DB_OK;
}

// Checks run in the order existence, lock, cycle, sibling name, so a locked folder reports
// Q2DB_E_LOCKED even when the move would also be a cycle.
DWORD MoveFolderTo(ProjectModel& m, const Connection& by, DWORD id, DWORD parent)
{
    DbFolder* f = m.FindFolder(id);
    if (f == nullptr || !FolderExists(m, parent))
        return Q2DB_E_NOTFOUND;
    if (LockedByOther(*f, by))
        return Q2DB_E_LOCKED;
    // True when parent is the folder itself or any folder below it, e.g. moving 5 into 7 while 7
    // lies in 5; the top level never qualifies.
    if (Within(m, parent, id))
        return Q2DB_E_REFUSED; // into itself or below
    // The folder itself is skipped, so moving it to its current parent succeeds; only the new
    // siblings can clash.
    for (const auto& other : m.folders)
        if (other.id != id && other.parent == parent && SameName(other.name, f->name))
            return Q2DB_E_EXISTS;
    f->parent = parent;
    return Q2DB_OK;
}

// Only existence and lock are checked; no name test is made in the target folder.
DWORD MoveProgramTo(ProjectModel& m, const Connection& by, DWORD id, DWORD folder)
{
    DbProgram* p = m.FindProgram(id);
    if (p == nullptr || !FolderExists(m, folder))
        return Q2DB_E_NOTFOUND;
    if (LockedByOther(*p, by))
        return Q2DB_E_LOCKED;
    p->folder = folder;
    return Q2DB_OK;
}

// Wraps a folder body as a change that raises Q2DB_EVT_FOLDERS with id 0. The Can... entries pass
// check as true to run the same body through Checked instead of Changed, so a "can" answer and the
// real call share one set of rules.
DWORD FolderEvent(DWORD hConn, DWORD hPrj,
                  const std::function<DWORD(ProjectModel&, const Connection&)>& body, bool check)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        // The event is set before the body runs, whatever the body returns.
        e = {Q2DB_EVT_FOLDERS, 0};
        return body(m, by);
    };
    return check ? Checked(hConn, hPrj, change) : Changed(hConn, hPrj, change);
}

} // namespace

extern "C" int WINAPI Q2DB_GetNbFolder(DWORD hConn, DWORD hPrj)
{
    // Count and fill share one lambda, so for an unchanged project Q2DB_GetNbFolder gives the
    // number of ids Q2DB_GetFolders fills.
    return CountList(hConn, hPrj, [](Session& s) { return Ids(s.Model().folders); });
}

extern "C" int WINAPI Q2DB_GetFolders(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity)
{
    return FillList(hConn, hPrj, ids, capacity, [](Session& s) { return Ids(s.Model().folders); });
}

extern "C" int WINAPI Q2DB_GetNbFolderProg(DWORD hConn, DWORD hPrj, DWORD folder)
{
    // Same pairing as the folder count: the same ProgramsIn call backs Q2DB_GetFolderProgs.
    return CountList(hConn, hPrj, [&](Session& s) { return ProgramsIn(s.Model(), folder); });
}

extern "C" int WINAPI Q2DB_GetFolderProgs(DWORD hConn, DWORD hPrj, DWORD folder, DWORD* ids,
                                          int capacity)
{
    return FillList(hConn, hPrj, ids, capacity,
                    [&](Session& s) { return ProgramsIn(s.Model(), folder); });
}

extern "C" int WINAPI Q2DB_GetNbFile(DWORD hConn, DWORD hPrj)
{
    return CountList(hConn, hPrj, [](Session& s) { return Ids(s.Model().files); });
}

extern "C" int WINAPI Q2DB_GetFiles(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity)
{
    return FillList(hConn, hPrj, ids, capacity, [](Session& s) { return Ids(s.Model().files); });
}

extern "C" int WINAPI Q2DB_GetNbChildren(DWORD hConn, DWORD hPrj, DWORD parent)
{
    // Counts with option 0; order doesn't change the count, so it matches Q2DB_GetSortedChildren
    // for any option.
    return CountList(hConn, hPrj, [&](Session& s) { return Children(s.Model(), parent, 0); });
}

extern "C" int WINAPI Q2DB_GetSortedChildren(DWORD hConn, DWORD hPrj, DWORD parent, DWORD option,
                                             DWORD* ids, int capacity)
{
    return FillList(hConn, hPrj, ids, capacity,
                    [&](Session& s) { return Children(s.Model(), parent, option); });
}

extern "C" DWORD WINAPI Q2DB_FindFile(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    // 0 for a null name or when no file has that name.
    return Read<DWORD>(hConn, hPrj, 0,
                       [&](Session& s) -> DWORD
                       {
                           const DbFile* f =
                               name != nullptr ? s.Model().FindFileByName(name) : nullptr;
                           return f != nullptr ? f->id : 0;
                       });
}

extern "C" LPCSTR WINAPI Q2DB_GetFolderDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD* parent)
{
    // parent is written only when the folder is found; otherwise the body returns false and the
    // caller gets ReadText's failure result.
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbFolder* f = s.Model().FindFolder(id);
                        if (f == nullptr)
                            return false;
                        if (parent != nullptr)
                            *parent = f->parent;
                        text = f->name;
                        return true;
                    });
}

extern "C" LPCSTR WINAPI Q2DB_GetFileDesc(DWORD hConn, DWORD hPrj, DWORD id, DWORD* folder)
{
    // folder is written only when the file is found, as with the folder description above.
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbFile* f = s.Model().FindFile(id);
                        if (f == nullptr)
                            return false;
                        if (folder != nullptr)
                            *folder = f->folder;
                        text = f->name;
                        return true;
                    });
}

extern "C" DWORD WINAPI Q2DB_GetProgramFolder(DWORD hConn, DWORD hPrj, DWORD id)
{
    // Gives 0 both for an unknown program and for one at the top level, so this value alone can't
    // tell them apart.
    return Read<DWORD>(hConn, hPrj, 0,
                       [&](Session& s) -> DWORD
                       {
                           const DbProgram* p = s.Model().FindProgram(id);
                           return p != nullptr ? p->folder : 0;
                       });
}

extern "C" DWORD WINAPI Q2DB_CreateFolder(DWORD hConn, DWORD hPrj, DWORD parent, LPCSTR name,
                                          DWORD* newId)
{
    // Zeroed so any failure leaves 0; NewFolder writes the id only on success.
    if (newId != nullptr)
        *newId = 0;
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by)
        { return NewFolder(m, by, parent, name, newId); },
        false);
}

// Only an empty folder goes: its programs and files are never dropped.
extern "C" DWORD WINAPI Q2DB_DeleteFolder(DWORD hConn, DWORD hPrj, DWORD id)
{
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) -> DWORD
        {
            const DbFolder* f = m.FindFolder(id);
            if (f == nullptr)
                return Q2DB_E_NOTFOUND;
            if (LockedByOther(*f, by))
                return Q2DB_E_LOCKED;
            // Empty means no child folder, program or file; option 0 suffices because only
            // emptiness matters.
            if (!Children(m, id, 0).empty())
                return Q2DB_E_NOTEMPTY;
            // Since no folder, program or file has this folder as parent, removing it leaves
            // nothing pointing at a missing folder.
            std::erase_if(m.folders, [&](const DbFolder& x) { return x.id == id; });
            return Q2DB_OK;
        },
        false);
}

extern "C" DWORD WINAPI Q2DB_RenameFolder(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name)
{
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) -> DWORD
        {
            DbFolder* f = m.FindFolder(id);
            if (f == nullptr)
                return Q2DB_E_NOTFOUND;
            if (LockedByOther(*f, by))
                return Q2DB_E_LOCKED;
            // The name is checked after the lock, so a locked folder reports Q2DB_E_LOCKED even
            // for a bad name.
            if (name == nullptr || !IsValidName(name))
                return Q2DB_E_BADNAME;
            // The folder itself is skipped, so renaming it to a name it already matches is
            // allowed.
            for (const auto& other : m.folders)
                if (other.id != id && other.parent == f->parent && SameName(other.name, name))
                    return Q2DB_E_EXISTS;
            f->name = name;
            return Q2DB_OK;
        },
        false);
}

extern "C" DWORD WINAPI Q2DB_MoveFolder(DWORD hConn, DWORD hPrj, DWORD id, DWORD parent)
{
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) { return MoveFolderTo(m, by, id, parent); },
        false);
}

extern "C" DWORD WINAPI Q2DB_CanMoveFolder(DWORD hConn, DWORD hPrj, DWORD id, DWORD parent)
{
    // Same body as Q2DB_MoveFolder, run through Checked.
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) { return MoveFolderTo(m, by, id, parent); },
        true);
}

extern "C" DWORD WINAPI Q2DB_MoveProgramToFolder(DWORD hConn, DWORD hPrj, DWORD id, DWORD folder)
{
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) { return MoveProgramTo(m, by, id, folder); },
        false);
}

extern "C" DWORD WINAPI Q2DB_CanMoveProgramToFolder(DWORD hConn, DWORD hPrj, DWORD id, DWORD folder)
{
    // Same body as Q2DB_MoveProgramToFolder, run through Checked.
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) { return MoveProgramTo(m, by, id, folder); },
        true);
}

extern "C" DWORD WINAPI Q2DB_CreateFile(DWORD hConn, DWORD hPrj, DWORD folder, LPCSTR name,
                                        DWORD* newId)
{
    if (newId != nullptr)
        *newId = 0;
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection&) { return NewFile(m, folder, name, newId); }, false);
}

extern "C" DWORD WINAPI Q2DB_CanCreateFile(DWORD hConn, DWORD hPrj, DWORD folder, LPCSTR name)
{
    // Same checks as Q2DB_CreateFile; null is passed because no id is handed back.
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection&) { return NewFile(m, folder, name, nullptr); },
        true);
}

extern "C" DWORD WINAPI Q2DB_RenameFile(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name)
{
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) -> DWORD
        {
            DbFile* f = m.FindFile(id);
            if (f == nullptr)
                return Q2DB_E_NOTFOUND;
            if (LockedByOther(*f, by))
                return Q2DB_E_LOCKED;
            if (!IsValidFileName(name))
                return Q2DB_E_BADNAME;
            // Another file with the name blocks the rename; the file matching its own name does
            // not.
            const DbFile* other = m.FindFileByName(name);
            if (other != nullptr && other->id != id)
                return Q2DB_E_EXISTS;
            f->name = name;
            return Q2DB_OK;
        },
        false);
}

extern "C" DWORD WINAPI Q2DB_CopyFile(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name, DWORD* newId)
{
    if (newId != nullptr)
        *newId = 0;
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection&) -> DWORD
        {
            const DbFile* f = m.FindFile(id);
            if (f == nullptr)
                return Q2DB_E_NOTFOUND;
            // The source is copied into a local value before NewFile adds to m.files, so its
            // fields are read independently of that addition.
            const DbFile source = *f;
            DWORD made = 0;
            // The copy lands in the source's folder, and NewFile's project-wide name check means
            // it can't reuse the source's name.
            const DWORD code = NewFile(m, source.folder, name, &made);
            if (code == Q2DB_OK)
            {
                // Looked up again by id, after NewFile has stored it.
                DbFile* copy = m.FindFile(made);
                // Comment and properties are carried over; the lock owner is not, so the copy
                // starts unlocked.
                copy->comment = source.comment;
                copy->properties = source.properties;
                if (newId != nullptr)
                    *newId = made;
            }
            return code;
        },
        false);
}

extern "C" DWORD WINAPI Q2DB_DeleteFile(DWORD hConn, DWORD hPrj, DWORD id)
{
    return FolderEvent(
        hConn, hPrj,
        [&](ProjectModel& m, const Connection& by) -> DWORD
        {
            const DbFile* f = m.FindFile(id);
            if (f == nullptr)
                return Q2DB_E_NOTFOUND;
            if (LockedByOther(*f, by))
                return Q2DB_E_LOCKED;
            std::erase_if(m.files, [&](const DbFile& x) { return x.id == id; });
            return Q2DB_OK;
        },
        false);
}
