// The project as a whole: deleting it, copying its declarations, the open
// error, events, auxiliary stores, languages, object properties, paths,
// settings and marks, the configuration lock, source control and the
// files that appeared in the folder.
#include "Access.h"
#include "Entries.h"
#include "ProjectFile.h"
#include "workbench/q2rtc/TargetConfig.h"

#include <algorithm>
#include <set>

using namespace q2db;

namespace
{

// The mask Q2DB_LgAvail answers when no project folder is at hand, or when its target
// configuration file can't be read or parsed; a parsed configuration instead gives only the bits
// it supports, which may be 0.
constexpr DWORD kAllLanguages = 0x1FF;

// Every path this file builds starts here: the bound store's folder, then a backslash and a name.
std::string Folder(const Session& s)
{
    return s.store->Folder();
}

// Turns a body that edits the model into a full change function, so that each setter below needs
// only its edit. Its answer is the body's, or Changed's fallback Q2DB_E_REFUSED.
DWORD SetMark(DWORD hConn, DWORD hPrj, DWORD code,
              const std::function<DWORD(ProjectModel&, const Connection&)>& body)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        // The event is filled in before the body runs, with the given code and object 0, whatever
        // the body then answers.
        e = {code, 0};
        return body(m, by);
    };
    return Changed(hConn, hPrj, change);
}

// Names of the files the service itself keeps in a project folder.
bool OwnFile(const std::string& name)
{
    // The project file with its .tmp and .lock companions, and the target configuration file with
    // its .tmp. SameName compares them, as it does the other names of this file.
    static const char* const kOwn[] = {Q2DBSRV_PROJECT_FILE, Q2DBSRV_PROJECT_FILE ".tmp",
                                       Q2DBSRV_PROJECT_FILE ".lock", Q2RTC_CONFIG_FILE,
                                       Q2RTC_CONFIG_FILE ".tmp"};
    for (const char* own : kOwn)
        if (SameName(name, own))
            return true;
    // Any name ending in ".q2xs", the side files Q2DB_OpenXS makes, counts as the service's own
    // too. The size test keeps substr in range. For example, "Log.q2xs" has size 8, so substr(3)
    // gives ".q2xs"; a file named just ".q2xs" has size 5 and is not counted.
    return name.size() > 5 && SameName(name.substr(name.size() - 5), ".q2xs");
}

// Copies the declarations the target lacks by name (see CopyProjectDCL).
void CopyDeclarations(const ProjectModel& from, ProjectModel& target)
{
    // Maps a source type id to the id of the target type that stands for it. A variable is copied
    // only when its type has an entry here.
    std::map<uint32_t, uint32_t> typeMap;
    for (const auto& t : from.types)
    {
        // A type the target already has by name maps onto that type and is not copied. Of the
        // rest, only enum and bitfield types are copied, each with a fresh id and no lock owner.
        // Any other missing type gets no entry, so variables of that type are left out.
        if (const DbType* there = target.FindTypeByName(t.name))
            typeMap[t.id] = there->id;
        else if ((t.flags & (Q2DB_TYPE_ENUM | Q2DB_TYPE_BITFIELD)) != 0)
        {
            DbType copy = t;
            copy.id = target.NewId(Q2DB_KIND_TYPE);
            copy.lockOwner.clear();
            target.types.push_back(copy);
            typeMap[t.id] = copy.id;
        }
    }
    // Local groups and groups marked omitSaving are skipped, and so are their variables. A group
    // the target has by name is reused, and variables are merged into it.
    for (const auto& g : from.groups)
    {
        if (g.kind == Q2DB_GROUP_LOCAL || g.omitSaving)
            continue;
        uint32_t groupId = 0;
        if (const DbGroup* there = target.FindGroupByName(g.name))
            groupId = there->id;
        else
        {
            DbGroup copy = g;
            copy.id = groupId = target.NewId(Q2DB_KIND_GROUP);
            copy.lockOwner.clear();
            target.groups.push_back(copy);
        }
        // Scans every source variable once for each group. A variable is added only if the target
        // group has no variable of the same name.
        for (const auto& v : from.vars)
            if (v.group == g.id && typeMap.count(v.type) != 0 &&
                target.FindVarInGroup(groupId, v.name) == nullptr)
            {
                DbVar copy = v;
                copy.id = target.NewId(Q2DB_KIND_VAR);
                copy.group = groupId;
                // The copy points at the target's type id, never the source's.
                copy.type = typeMap[v.type];
                copy.lockOwner.clear();
                target.vars.push_back(copy);
            }
    }
}

} // namespace

extern "C" DWORD WINAPI Q2DB_DeleteProject(DWORD hConn, LPCSTR path)
{
    // The checks run in this order: the connection, write access, a usable folder, no open handles
    // on it, and the project file present. Each one answers with its own code.
    return Guard<DWORD>(Q2DB_E_REFUSED,
                        [&]() -> DWORD
                        {
                            Connection* c = Service::Instance().FindConnection(hConn);
                            if (c == nullptr)
                                return Q2DB_E_BADHANDLE;
                            if ((c->flags & Q2DB_CONNECT_READONLY) != 0)
                                return Q2DB_E_READONLY;
                            const std::string folder = ProjectStore::NormalFolder(path);
                            if (folder.empty())
                                return Q2DB_E_BADARG;
                            // Any handle still open on the folder refuses the delete, whichever
                            // connection holds it.
                            if (Service::Instance().HandlesOn(folder) != 0)
                                return Q2DB_E_LOCKED; // still open somewhere
                            const std::string file = folder + "\\" Q2DBSRV_PROJECT_FILE;
                            // Testing first lets a missing project answer Q2DB_E_NOTFOUND apart
                            // from a failed delete, Q2DB_E_WRITE.
                            if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES)
                                return Q2DB_E_NOTFOUND;
                            // The project file goes first. If it can't be deleted, nothing else is
                            // touched.
                            if (!DeleteFileA(file.c_str()))
                                return Q2DB_E_WRITE;
                            // The results of these deletes are ignored: either file may be absent.
                            // RemoveDirectoryA fails while the folder still holds anything, so
                            // other files keep it.
                            DeleteFileA((folder + "\\" Q2RTC_CONFIG_FILE).c_str());
                            DeleteFileA((folder + "\\" Q2DBSRV_PROJECT_FILE ".lock").c_str());
                            RemoveDirectoryA(folder.c_str()); // only when nothing else is left
                            return Q2DB_OK;
                        });
}

// Copies the declarations (types that are not elementary, global and I/O
// groups with their variables) into another project, leaving out what it
// already has by name and the groups omitted from saving.
extern "C" DWORD WINAPI Q2DB_CopyProjectDCL(DWORD hConn, DWORD hPrj, LPCSTR destination)
{
    const auto read = [&](Session& s) -> DWORD
    {
        // A destination that normalises to an empty folder is a bad argument. One equal to the
        // source folder answers Q2DB_E_EXISTS.
        const std::string folder = ProjectStore::NormalFolder(destination);
        if (folder.empty())
            return Q2DB_E_BADARG;
        if (SameName(folder, Folder(s)))
            return Q2DB_E_EXISTS;
        // A project open here is changed in memory too, so its readers see
        // the copy at once; either way the copy takes the road of every
        // change: under the lock, checked before it is written.
        std::shared_ptr<ProjectStore> target = Service::Instance().Loaded(folder);
        if (target == nullptr)
        {
            // The load's code and error text are dropped; any failure to load answers
            // Q2DB_E_NOTFOUND.
            unsigned long code = Q2DB_OK;
            std::string error;
            target = ProjectStore::Load(folder, code, error);
            if (target == nullptr)
                return Q2DB_E_NOTFOUND;
        }
        // A copy of the source model is taken before the target's change runs, so the copy
        // function reads this snapshot and never the live source.
        const ProjectModel from = s.Model();
        const auto copy = [&](ProjectModel& to, const Connection&, Event&) -> DWORD
        {
            CopyDeclarations(from, to);
            return Q2DB_OK;
        };
        return Service::Instance().Apply(*target, s.connection, 0, copy);
    };
    // Q2DB_E_BADHANDLE is the answer when the connection and project handles don't bind.
    return Read<DWORD>(hConn, hPrj, Q2DB_E_BADHANDLE, read);
}

extern "C" DWORD WINAPI Q2DB_GetOpenError(DWORD hConn, LPCSTR* detail)
{
    // No Guard here. The detail points into the connection's openDetail, so it stays valid only
    // while that connection and its string are unchanged.
    Connection* c = Service::Instance().FindConnection(hConn);
    if (detail != nullptr)
        *detail = c != nullptr ? c->openDetail.c_str() : nullptr;
    return c != nullptr ? c->openCode : Q2DB_E_BADHANDLE;
}

extern "C" int WINAPI Q2DB_DispatchEvent(DWORD hConn)
{
    // Answers whatever Dispatch answers, and 0 when Guard falls back.
    return Guard(0, [&] { return Service::Instance().Dispatch(hConn); });
}

// An auxiliary store is a side file "<name>.q2xs" in the project folder,
// made when it is missing.
extern "C" DWORD WINAPI Q2DB_OpenXS(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    const auto read = [&](Session& s) -> DWORD
    {
        // A single counter for all connections and projects, raised only by a successful open.
        // Once it passes kSerialMask, every open answers 0.
        static DWORD next = 1;
        if (name == nullptr || !IsValidName(name) || next > kSerialMask)
            return 0;
        const std::string path = Folder(s) + "\\" + name + ".q2xs";
        // OPEN_ALWAYS makes the file when it is missing. The handle is closed at once; only the
        // path is kept, under the new id.
        HANDLE f = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE)
            return 0;
        CloseHandle(f);
        // Opening the same name twice gives two ids that name one path.
        const DWORD id = MakeId(Q2DB_KIND_STORE, next++);
        s.connection->auxStores[id] = path;
        return id;
    };
    return Read<DWORD>(hConn, hPrj, 0, read);
}

// The project handle is ignored: a store id is looked up only in its connection's map.
extern "C" DWORD WINAPI Q2DB_CloseXS(DWORD hConn, DWORD, DWORD hStore)
{
    // A store belongs to its connection and goes when the connection does.
    Connection* c = Service::Instance().FindConnection(hConn);
    if (c == nullptr || c->auxStores.erase(hStore) == 0)
        return Q2DB_E_BADHANDLE;
    return Q2DB_OK;
}

extern "C" DWORD WINAPI Q2DB_LgAvail(DWORD hConn, DWORD hPrj)
{
    return Guard<DWORD>(kAllLanguages,
                        [&]() -> DWORD
                        {
                            Session s;
                            std::shared_ptr<ProjectStore> only;
                            std::string folder;
                            // When the handles don't bind, the folder of the only loaded project
                            // is used, if there is one.
                            if (Service::Instance().Bind(hConn, hPrj, s))
                                folder = s.store->Folder();
                            else if ((only = Service::Instance().OnlyLoaded()) != nullptr)
                                folder = only->Folder();
                            std::string text, error;
                            q2rtc::TargetConfig config;
                            if (folder.empty() ||
                                !ReadWholeFile(folder + "\\" Q2RTC_CONFIG_FILE, text) ||
                                !q2rtc::ParseConfig(text, config, error))
                                return kAllLanguages;
                            DWORD mask = 0;
                            // Tests the values 1, 2, 4 up to 1024, eleven in all, and sets
                            // Q2DB_LANGUAGE_BIT of each one the configuration supports.
                            for (DWORD language = 1; language <= 1024; language <<= 1)
                                if (config.IsLanguageSupported(language))
                                    mask |= Q2DB_LANGUAGE_BIT(language);
                            return mask;
                        });
}

extern "C" DWORD WINAPI Q2DB_RemoveProperties(DWORD hConn, DWORD hPrj, DWORD id)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        // An id of 0 or the project handle itself means the project's own properties. These need
        // no lock check, unlike an object's.
        if (id == 0 || id == hPrj)
            m.properties.clear();
        else if (DbObject* o = m.Find(id))
        {
            if (LockedByOther(*o, by))
                return Q2DB_E_LOCKED;
            o->properties.clear();
        }
        else
            return Q2DB_E_NOTFOUND;
        // The event carries the id as given, so for the project it may be 0 or hPrj.
        e = {Q2DB_EVT_PROPERTIES, id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

namespace
{

std::vector<uint32_t> PropertyNumbers(Session& s, DWORD object, DWORD hPrj)
{
    std::vector<uint32_t> numbers;
    const DbObject* o = s.Model().Find(object);
    // Object 0 or the project handle reads the project's properties. An unknown object reads an
    // empty map, which gives an empty list rather than an error.
    const auto& props = object == 0 || object == hPrj
                            ? s.Model().properties
                            : (o != nullptr ? o->properties : std::map<int, std::string>{});
    // Numbers come out in the map's ascending key order.
    for (const auto& [number, value] : props)
        numbers.push_back(static_cast<uint32_t>(number));
    return numbers;
}

} // namespace

extern "C" int WINAPI Q2DB_GetNbProp(DWORD hConn, DWORD hPrj, DWORD object)
{
    // The count and the fill share PropertyNumbers, so they agree as long as nothing changes
    // between the two calls.
    return CountList(hConn, hPrj, [&](Session& s) { return PropertyNumbers(s, object, hPrj); });
}

extern "C" int WINAPI Q2DB_GetProps(DWORD hConn, DWORD hPrj, DWORD object, DWORD* ids, int capacity)
{
    return FillList(hConn, hPrj, ids, capacity,
                    [&](Session& s) { return PropertyNumbers(s, object, hPrj); });
}

// Paths of the project's files: a program's source beside the project file,
// the global declarations, the equivalences and the history folder.
extern "C" LPCSTR WINAPI Q2DB_GetProgramPath(DWORD hConn, DWORD hPrj, DWORD id)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbProgram* p = s.Model().FindProgram(id);
                        if (p == nullptr)
                            return false;
                        // For example, a program "Main" in SFC gives "<folder>\Main.sfc"; any
                        // other language gives "<folder>\Main.src".
                        text = Folder(s) + "\\" + p->name +
                               (p->language == Q2DB_LANG_SFC ? ".sfc" : ".src");
                        return true;
                    });
}

extern "C" LPCSTR WINAPI Q2DB_GetGlobalFilePath(DWORD hConn, DWORD hPrj)
{
    // The body answers true each time, so the path is null only when the handles don't bind. The
    // same holds for the two paths below.
    return ReadText(hConn, hPrj,
                    [](Session& s, std::string& text)
                    { return text = Folder(s) + "\\Global.dcl", true; });
}

extern "C" LPCSTR WINAPI Q2DB_GetEqvPath(DWORD hConn, DWORD hPrj)
{
    return ReadText(hConn, hPrj,
                    [](Session& s, std::string& text)
                    { return text = Folder(s) + "\\Global.eqv", true; });
}

extern "C" LPCSTR WINAPI Q2DB_GetHistoryPath(DWORD hConn, DWORD hPrj)
{
    // Ends in a backslash, unlike the two file paths above.
    return ReadText(hConn, hPrj,
                    [](Session& s, std::string& text)
                    { return text = Folder(s) + "\\History\\", true; });
}

// A folder's path below the project folder, parents first.
extern "C" LPCSTR WINAPI Q2DB_GetFolderProgramPath(DWORD hConn, DWORD hPrj, DWORD id)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        std::string path;
                        // Walks the parent links up to 0, putting each name in front. For example,
                        // folder 7 "B" with parent 3 "A", whose parent is 0, gives "A\B\": the
                        // path keeps a trailing backslash.
                        for (DWORD up = id; up != 0;)
                        {
                            const DbFolder* f = s.Model().FindFolder(up);
                            // An id that leads to a missing folder anywhere on the chain answers
                            // null.
                            if (f == nullptr)
                                return false;
                            path = f->name + "\\" + path;
                            up = f->parent;
                        }
                        text = Folder(s) + "\\" + path;
                        // Id 0 skips the loop and answers null.
                        return id != 0;
                    });
}

// The groups a user made (global and I/O), one name a line.
extern "C" LPCSTR WINAPI Q2DB_SerUserGroups(DWORD hConn, DWORD hPrj)
{
    return ReadText(hConn, hPrj,
                    [](Session& s, std::string& text)
                    {
                        // Each name is followed by "\r\n". The answer is null when there are only
                        // local groups.
                        for (const auto& g : s.Model().groups)
                            if (g.kind != Q2DB_GROUP_LOCAL)
                                text += g.name + "\r\n";
                        return !text.empty();
                    });
}

extern "C" DWORD WINAPI Q2DB_GetProjectDateStamp(DWORD hConn, DWORD hPrj)
{
    // 0 both for a bad handle and for a stamp that really is 0. The same holds for the hot flag
    // below.
    return Read<DWORD>(hConn, hPrj, 0, [](Session& s) -> DWORD { return s.Model().dateStamp; });
}

extern "C" DWORD WINAPI Q2DB_IsHotEnabled(DWORD hConn, DWORD hPrj)
{
    return Read<DWORD>(hConn, hPrj, 0, [](Session& s) -> DWORD { return s.Model().hotEnabled; });
}

extern "C" LPCSTR WINAPI Q2DB_GetHotSettings(DWORD hConn, DWORD hPrj, DWORD* sizing)
{
    // Set to 0 first, so a caller whose handles don't bind still reads a defined size.
    if (sizing != nullptr)
        *sizing = 0;
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        // The size is written even when the settings text is empty and the answer
                        // is null.
                        if (sizing != nullptr)
                            *sizing = s.Model().hotSizing;
                        text = s.Model().hotSettings;
                        return !text.empty();
                    });
}

extern "C" DWORD WINAPI Q2DB_PutHotSettings(DWORD hConn, DWORD hPrj, LPCSTR text)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [&](ProjectModel& m, const Connection&)
                   { return m.hotSettings = text != nullptr ? text : "", DWORD{Q2DB_OK}; });
}

extern "C" DWORD WINAPI Q2DB_SetHotSizing(DWORD hConn, DWORD hPrj, DWORD kilobytes)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [&](ProjectModel& m, const Connection&)
                   { return m.hotSizing = kilobytes, DWORD{Q2DB_OK}; });
}

extern "C" DWORD WINAPI Q2DB_EnableHot(DWORD hConn, DWORD hPrj)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [](ProjectModel& m, const Connection&)
                   { return m.hotEnabled = true, DWORD{Q2DB_OK}; });
}

extern "C" DWORD WINAPI Q2DB_DisableHot(DWORD hConn, DWORD hPrj)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [](ProjectModel& m, const Connection&)
                   { return m.hotEnabled = false, DWORD{Q2DB_OK}; });
}

extern "C" DWORD WINAPI Q2DB_CleanHotTracks(DWORD hConn, DWORD hPrj)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [](ProjectModel& m, const Connection&)
                   { return m.hotTracks.clear(), DWORD{Q2DB_OK}; });
}

// The configuration lock: one holder, in mode 1 (editing) or 5 (building).
extern "C" DWORD WINAPI Q2DB_LockConfig(DWORD hConn, DWORD hPrj, DWORD mode)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_CONFIG,
                   [&](ProjectModel& m, const Connection& by) -> DWORD
                   {
                       if (mode != Q2DB_CONFIG_EDIT && mode != Q2DB_CONFIG_BUILD)
                           return Q2DB_E_BADARG;
                       // The holder is matched by user name, not by connection. So the same user
                       // on another connection may lock again, and doing so replaces the mode.
                       if (!m.configOwner.empty() && !SameName(m.configOwner, by.user))
                           return Q2DB_E_LOCKED;
                       m.configOwner = by.user;
                       m.configMode = mode;
                       return Q2DB_OK;
                   });
}

extern "C" DWORD WINAPI Q2DB_UnlockConfig(DWORD hConn, DWORD hPrj, DWORD mode)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_CONFIG,
                   [&](ProjectModel& m, const Connection& by) -> DWORD
                   {
                       // A mode other than the held one answers Q2DB_E_NOTLOCKED before the holder
                       // is checked.
                       if (m.configOwner.empty() || m.configMode != mode)
                           return Q2DB_E_NOTLOCKED;
                       if (!SameName(m.configOwner, by.user))
                           return Q2DB_E_LOCKED;
                       m.configOwner.clear();
                       m.configMode = 0;
                       return Q2DB_OK;
                   });
}

extern "C" DWORD WINAPI Q2DB_SaveConfigChanges(DWORD hConn, DWORD hPrj)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_CONFIG,
                   [](ProjectModel& m, const Connection& by) -> DWORD
                   {
                       // Changes nothing. It only checks that this user holds the lock, and on
                       // that path the CONFIG event is still filled in.
                       if (m.configOwner.empty())
                           return Q2DB_E_NOTLOCKED;
                       return SameName(m.configOwner, by.user) ? Q2DB_OK : Q2DB_E_LOCKED;
                   });
}

extern "C" DWORD WINAPI Q2DB_SaveFileChanges(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_FOLDERS,
                   [&](ProjectModel& m, const Connection& by) -> DWORD
                   {
                       const DbFile* f = m.FindFile(id);
                       if (f == nullptr)
                           return Q2DB_E_NOTFOUND;
                       // Also changes nothing. It checks that the file exists and isn't locked by
                       // someone else, and the FOLDERS event is filled in.
                       return LockedByOther(*f, by) ? Q2DB_E_LOCKED : Q2DB_OK;
                   });
}

// Writes the project and clears its modified marks.
extern "C" DWORD WINAPI Q2DB_SaveProject(DWORD hConn, DWORD hPrj)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [](ProjectModel& m, const Connection&)
                   {
                       // Clears the project's mark and each program's mark. Q2DB_ResetModifMark
                       // clears only the project's.
                       m.modified = false;
                       for (auto& p : m.programs)
                           p.modified = false;
                       return DWORD{Q2DB_OK};
                   });
}

extern "C" DWORD WINAPI Q2DB_RegisterProgramChanges(DWORD hConn, DWORD hPrj, DWORD id)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROGRAM_CHANGED,
                   [&](ProjectModel& m, const Connection& by) -> DWORD
                   {
                       DbProgram* p = m.FindProgram(id);
                       if (p == nullptr)
                           return Q2DB_E_NOTFOUND;
                       if (LockedByOther(*p, by))
                           return Q2DB_E_LOCKED;
                       p->modified = true;
                       // While hot mode is on, each program id is tracked once; std::find keeps
                       // repeated registrations from adding it twice.
                       if (m.hotEnabled && std::find(m.hotTracks.begin(), m.hotTracks.end(), id) ==
                                               m.hotTracks.end())
                           m.hotTracks.push_back(id);
                       return Q2DB_OK;
                   });
}

extern "C" DWORD WINAPI Q2DB_SetProjectModified(DWORD hConn, DWORD hPrj)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [](ProjectModel& m, const Connection&)
                   { return m.modified = true, DWORD{Q2DB_OK}; });
}

extern "C" DWORD WINAPI Q2DB_ResetModifMark(DWORD hConn, DWORD hPrj)
{
    // The programs' marks are left as they are.
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [](ProjectModel& m, const Connection&)
                   { return m.modified = false, DWORD{Q2DB_OK}; });
}

namespace
{

std::vector<uint32_t> EventNumbers(Session& s)
{
    std::vector<uint32_t> numbers;
    // Numbers come in the model's own event order.
    for (const auto& e : s.Model().events)
        numbers.push_back(e.number);
    return numbers;
}

} // namespace

extern "C" int WINAPI Q2DB_GetEventListSize(DWORD hConn, DWORD hPrj)
{
    return CountList(hConn, hPrj, EventNumbers);
}

extern "C" int WINAPI Q2DB_GetEventList(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity)
{
    return FillList(hConn, hPrj, ids, capacity, EventNumbers);
}

extern "C" LPCSTR WINAPI Q2DB_GetEventName(DWORD hConn, DWORD hPrj, DWORD number)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbEvent* e = s.Model().FindEvent(number);
                        // An event with an empty name answers null, the same as a missing event.
                        // The description below works the same way.
                        return e != nullptr && !(text = e->name).empty();
                    });
}

extern "C" LPCSTR WINAPI Q2DB_GetEventDesc(DWORD hConn, DWORD hPrj, DWORD number)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbEvent* e = s.Model().FindEvent(number);
                        return e != nullptr && !(text = e->description).empty();
                    });
}

extern "C" DWORD WINAPI Q2DB_GetSCState(DWORD hConn, DWORD hPrj, DWORD id)
{
    return Read<DWORD>(hConn, hPrj, 0,
                       [&](Session& s) -> DWORD
                       {
                           const DbObject* o = s.Model().Find(id);
                           // 0 both for a missing object and for handles that don't bind.
                           return o != nullptr ? o->scState : 0;
                       });
}

extern "C" DWORD WINAPI Q2DB_SetSCState(DWORD hConn, DWORD hPrj, DWORD id, DWORD state)
{
    return SetMark(hConn, hPrj, Q2DB_EVT_PROJECT,
                   [&](ProjectModel& m, const Connection&) -> DWORD
                   {
                       DbObject* o = m.Find(id);
                       // Existence is checked before the state. So an unknown id with a state out
                       // of range answers Q2DB_E_NOTFOUND.
                       if (o == nullptr)
                           return Q2DB_E_NOTFOUND;
                       if (state > Q2DB_SC_CHECKEDOUT)
                           return Q2DB_E_BADARG;
                       o->scState = state;
                       return Q2DB_OK;
                   });
}

// Source control put another version of the file in place: read it again.
extern "C" DWORD WINAPI Q2DB_SCReloaded(DWORD hConn, DWORD hPrj)
{
    // Reload decides the answer; only Guard's fallback comes from here.
    return Guard<DWORD>(Q2DB_E_REFUSED, [&] { return Service::Instance().Reload(hConn, hPrj); });
}

// Registers the files of the project folder that the project doesn't list
// yet (not the service's own), at the top level.
extern "C" DWORD WINAPI Q2DB_LookForNewFiles(DWORD hConn, DWORD hPrj, int* found)
{
    // Set to 0 first, and given the count only when the change answers Q2DB_OK.
    if (found != nullptr)
        *found = 0;
    std::vector<std::string> names;
    int added = 0;
    // The folder is listed in a read, outside the change. Its answer is ignored: if the handles
    // don't bind, names stays empty and Changed reports the error.
    Read<int>(hConn, hPrj, 0,
              [&](Session& s)
              {
                  WIN32_FIND_DATAA data;
                  HANDLE h = FindFirstFileA((Folder(s) + "\\*").c_str(), &data);
                  if (h == INVALID_HANDLE_VALUE)
                      return 0;
                  do
                      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
                          !OwnFile(data.cFileName) &&
                          s.Model().FindFileByName(data.cFileName) == nullptr)
                          names.push_back(data.cFileName);
                  while (FindNextFileA(h, &data));
                  FindClose(h);
                  return 0;
              });
    const auto change = [&](ProjectModel& m, const Connection&, Event& e) -> DWORD
    {
        // Names compare without regard to case, as in Windows: of two files
        // whose names differ only so (a case-sensitive disk), the first is
        // registered and the other left for the caller to rename.
        added = 0;
        for (const auto& name : names)
        {
            // Checked again here because the model may have gained the name between the listing
            // and the change.
            if (m.FindFileByName(name) != nullptr)
                continue;
            DbFile f;
            f.id = m.NewId(Q2DB_KIND_FILE);
            f.name = name;
            m.files.push_back(f);
            ++added;
        }
        // Event code 0 when nothing was added, otherwise FOLDERS.
        e = {added == 0 ? 0u : DWORD{Q2DB_EVT_FOLDERS}, 0};
        return Q2DB_OK;
    };
    const DWORD code = Changed(hConn, hPrj, change);
    if (code == Q2DB_OK && found != nullptr)
        *found = added;
    return code;
}
