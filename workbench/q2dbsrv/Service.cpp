/*
 * Keeps the process-wide registry of connections, project handles and loaded project folders, and
 * routes every change through Apply. OpenProject shares one ProjectStore per folder, keyed by the
 * upper-cased path and held in the registry only by weak pointers, so a store stays loaded only
 * while something holds a shared pointer to it, such as a handle. Apply takes the store's lock,
 * takes in what other processes saved, runs the change on the live model, commits, and puts back
 * the copy taken before on any failure. Events go to each other connection that has a handle on
 * the same store, either posted at once or held until Dispatch.
 */
#include "Service.h"

#include "ProjectText.h"

#include <algorithm>
#include <set>

namespace q2db
{

namespace
{

// Only ASCII letters change, so folder keys compare without case and other bytes pass through:
// "c:\Proj" becomes "C:\PROJ".
std::string UpperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

} // namespace

LPCSTR Session::Answer(const std::string& text) const
{
    // The text lives in the connection so the pointer answered stays valid until the next answer
    // on the same connection overwrites it.
    connection->answer = text;
    return connection->answer.c_str();
}

bool LockedByOther(const DbObject& object, const Connection& by)
{
    // An empty lock owner means unlocked; otherwise the owner is compared with the connection's
    // user through SameName.
    return !object.lockOwner.empty() && !SameName(object.lockOwner, by.user);
}

int FillList(const std::vector<uint32_t>& ids, DWORD* out, int capacity)
{
    if (out == nullptr || capacity <= 0)
        return 0;
    // Copies the first min(capacity, size) ids: 5 ids with capacity 3 writes 3 and answers 3. A
    // null buffer or a capacity of zero or less writes nothing and answers 0.
    const int n = std::min(capacity, static_cast<int>(ids.size()));
    for (int i = 0; i < n; ++i)
        out[i] = ids[static_cast<size_t>(i)];
    return n;
}

Service& Service::Instance()
{
    static Service service;
    return service;
}

DWORD Service::Connect(HWND window, UINT message, DWORD flags, LPCSTR user)
{
    char logged[256] = {};
    DWORD size = sizeof logged;
    // Without a given user name the logged-on Windows user is taken; if that lookup also fails, or
    // connection serials have passed kSerialMask, the answer is 0 and no connection is made.
    if ((user == nullptr || *user == '\0') && GetUserNameA(logged, &size))
        user = logged;
    if (user == nullptr || *user == '\0' || nextConnection > kSerialMask)
        return 0;
    const DWORD id = MakeId(Q2DB_KIND_CLIENT, nextConnection++);
    Connection& c = connections[id];
    c.window = window;
    // A message is kept only with a window; Post skips connections whose message is 0.
    c.message = window != nullptr ? message : 0;
    c.flags = flags;
    c.user = user;
    return id;
}

void Service::Disconnect(DWORD connection)
{
    // The connection's handles go before the connection itself, and a handle holding the last
    // shared pointer to its store unloads that store.
    for (auto it = handles.begin(); it != handles.end();)
        it = it->second.connection == connection ? handles.erase(it) : std::next(it);
    connections.erase(connection);
}

Connection* Service::FindConnection(DWORD connection)
{
    auto it = connections.find(connection);
    return it != connections.end() ? &it->second : nullptr;
}

DWORD Service::CreateProject(DWORD connection, LPCSTR path)
{
    Connection* c = FindConnection(connection);
    if (c == nullptr)
        return Q2DB_E_BADHANDLE;
    if ((c->flags & Q2DB_CONNECT_READONLY) != 0)
        return Q2DB_E_READONLY;
    bool tooLong = false;
    const std::string folder = ProjectStore::NormalFolder(path, &tooLong);
    // An over-long path answers Q2DB_E_LONGPATH without calling Create.
    return tooLong ? Q2DB_E_LONGPATH : ProjectStore::Create(folder);
}

DWORD Service::OpenProject(DWORD connection, LPCSTR path)
{
    Connection* c = FindConnection(connection);
    // These two failures answer 0 without setting openCode; the later ones record their reason on
    // the connection.
    if (c == nullptr || nextHandle > kSerialMask)
        return 0;
    bool tooLong = false;
    const std::string folder = ProjectStore::NormalFolder(path, &tooLong);
    if (folder.empty())
    {
        c->openCode = tooLong ? Q2DB_E_LONGPATH : Q2DB_E_BADARG;
        c->openDetail = tooLong ? "the project path is too long" : "no project folder given";
        return 0;
    }
    const std::string key = UpperAscii(folder);
    // Drops entries whose store has been released, so the lookup below either finds a live store
    // or leaves an empty entry that is filled or removed again.
    std::erase_if(stores, [](const auto& entry) { return entry.second.expired(); });
    std::shared_ptr<ProjectStore> store = stores[key].lock();
    if (store == nullptr)
    {
        unsigned long code = Q2DB_OK;
        store = ProjectStore::Load(folder, code, c->openDetail);
        if (store == nullptr)
        {
            c->openCode = code;
            stores.erase(key);
            return 0;
        }
        stores[key] = store;
    }
    else
        Sync(*store);
    const DWORD id = MakeId(Q2DB_KIND_PROJECT, nextHandle++);
    handles[id] = OpenHandle{connection, store};
    c->openCode = Q2DB_OK;
    c->openDetail.clear();
    return id;
}

void Service::CloseProject(DWORD connection, DWORD project)
{
    auto it = handles.find(project);
    // Only the connection that opened a handle can close it; any other call does nothing.
    if (it != handles.end() && it->second.connection == connection)
        handles.erase(it);
}

bool Service::Bind(DWORD connection, DWORD project, Session& session)
{
    auto it = handles.find(project);
    if (it == handles.end() || it->second.connection != connection)
        return false;
    session.connection = FindConnection(connection);
    // The raw pointer stays valid while the handle holds its shared pointer.
    session.store = it->second.store.get();
    return session.connection != nullptr;
}

DWORD Service::ConnectionOf(DWORD project) const
{
    const auto it = handles.find(project);
    return it == handles.end() ? 0 : it->second.connection;
}

int Service::KindOfObject(DWORD id) const
{
    // Connections and handles are known from their own maps; any other id counts only when a
    // loaded model has that object, and KindOf then reads its kind.
    if (connections.count(id) != 0 || handles.count(id) != 0)
        return KindOf(id);
    for (const auto& [key, weak] : stores)
        if (auto store = weak.lock(); store != nullptr && store->model.Find(id) != nullptr)
            return KindOf(id);
    return 0;
}

DWORD Service::Change(DWORD connection, DWORD project, const ChangeFn& change)
{
    Session session;
    if (!Bind(connection, project, session))
        return Q2DB_E_BADHANDLE;
    if ((session.connection->flags & Q2DB_CONNECT_READONLY) != 0)
        return Q2DB_E_READONLY;
    return Apply(*session.store, session.connection, connection, change);
}

DWORD Service::Apply(ProjectStore& store, Connection* by, DWORD from, const ChangeFn& change)
{
    ProjectStore::Lock lock(store);
    if (!lock.Held())
        return lock.Opened() ? Q2DB_E_BUSY : Q2DB_E_WRITE;
    switch (store.Refresh())
    {
    // An unreadable file stops the change before it runs; a reload is posted with from 0, so the
    // maker is told as well.
    case ProjectStore::Sync::Failed:
        return Q2DB_E_DAMAGED;
    case ProjectStore::Sync::Reloaded:
        Post(0, &store, Event{Q2DB_EVT_RELOADED, 0});
        break;
    case ProjectStore::Sync::Same:
        break;
    }
    // The copy is taken before the modified mark and date stamp, so a refused change or failed
    // commit restores those too.
    ProjectModel before = store.model;
    Event event;
    // Every saved change marks the project; SaveProject clears the mark.
    store.model.modified = true;
    ++store.model.dateStamp;
    // Changes made with no connection see a default-constructed Connection, which has an empty
    // user.
    static const Connection nobody;
    DWORD code = change(store.model, by != nullptr ? *by : nobody, event);
    if (code == Q2DB_OK)
    {
        std::string why;
        // Only Commit's code reaches the caller; its reason in why is dropped.
        code = store.Commit(why);
    }
    if (code != Q2DB_OK)
    {
        store.model = std::move(before);
        return code;
    }
    // A change that leaves the event code at 0 posts nothing.
    if (event.code != 0)
        Post(from, &store, event);
    return Q2DB_OK;
}

void Service::Sync(ProjectStore& store)
{
    if (store.Refresh() == ProjectStore::Sync::Reloaded)
        Post(0, &store, Event{Q2DB_EVT_RELOADED, 0});
}

void Service::Post(DWORD from, const ProjectStore* store, const Event& event)
{
    // told limits each connection to one message per event even when it has several handles on the
    // store.
    std::set<DWORD> told;
    for (const auto& [id, handle] : handles)
    {
        if (handle.connection == from || handle.store.get() != store ||
            !told.insert(handle.connection).second)
            continue;
        Connection* c = FindConnection(handle.connection);
        if (c == nullptr || c->window == nullptr || c->message == 0 || !IsWindow(c->window))
            continue;
        // With events off, at most kMaxHeldEvents (1000) are kept and later ones are lost.
        if (c->events)
            PostMessageA(c->window, c->message, event.code, static_cast<LPARAM>(event.param));
        else if (c->held.size() < kMaxHeldEvents)
            c->held.push_back(event);
    }
}

int Service::Dispatch(DWORD connection)
{
    Connection* c = FindConnection(connection);
    if (c == nullptr)
        return 0;
    int posted = 0;
    // Held events are cleared whether or not they were posted, so with the window gone they are
    // discarded; the answer counts only successful posts.
    if (c->window != nullptr && IsWindow(c->window))
        for (const Event& e : c->held)
            posted +=
                PostMessageA(c->window, c->message, e.code, static_cast<LPARAM>(e.param)) ? 1 : 0;
    c->held.clear();
    return posted;
}

DWORD Service::Check(DWORD connection, DWORD project, const ChangeFn& change)
{
    Session session;
    if (!Bind(connection, project, session))
        return Q2DB_E_BADHANDLE;
    if ((session.connection->flags & Q2DB_CONNECT_READONLY) != 0)
        return Q2DB_E_READONLY;
    Sync(*session.store);
    // The trial runs on a copy, so no lock is taken, nothing is saved and nothing is posted.
    ProjectModel trial = session.Model();
    Event event;
    DWORD code = change(trial, *session.connection, event);
    // The answer is the one the change would get, the read-back included.
    std::string text, why;
    if (code == Q2DB_OK && !FormatReadable(trial, text, why))
        code = Q2DB_E_UNREADABLE;
    return code;
}

DWORD Service::Reload(DWORD connection, DWORD project)
{
    Session session;
    if (!Bind(connection, project, session))
        return Q2DB_E_BADHANDLE;
    // On success the other connections are told; the caller is left out as from.
    if (!session.store->Reload())
        return Q2DB_E_DAMAGED;
    Post(connection, session.store, Event{Q2DB_EVT_RELOADED, 0});
    return Q2DB_OK;
}

std::shared_ptr<ProjectStore> Service::Loaded(const std::string& folder) const
{
    // Uses the same upper-case key as OpenProject; null when the folder isn't loaded or its store
    // was released.
    auto it = stores.find(UpperAscii(folder));
    return it != stores.end() ? it->second.lock() : nullptr;
}

std::shared_ptr<ProjectStore> Service::OnlyLoaded() const
{
    std::shared_ptr<ProjectStore> only;
    for (const auto& [key, weak] : stores)
        if (auto store = weak.lock())
        {
            // A second live store means there is no single one, so the answer is null; with none
            // it stays null too.
            if (only != nullptr)
                return nullptr;
            only = store;
        }
    return only;
}

int Service::HandlesOn(const std::string& folder) const
{
    const std::string key = UpperAscii(folder);
    auto it = stores.find(key);
    const auto store = it != stores.end() ? it->second.lock() : nullptr;
    int n = 0;
    for (const auto& [id, handle] : handles)
        n += store != nullptr && handle.store == store;
    return n;
}

} // namespace q2db
