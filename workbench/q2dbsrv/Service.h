// The service's state for the process: connections, open project handles
// and the loaded project folders they share. Every change goes through
// Apply(): under the project's lock it takes in what other processes saved,
// runs the change, writes the project file only when it reads back as the
// same project, restores the previous content when it doesn't or the write
// fails, and posts the change event to the other connections of the same
// project. Reads first take in what other processes saved (Sync). Single-
// threaded, like the workbench's user interface that calls it.
#pragma once

#include "ProjectStore.h"
#include "projectdb/Q2DBSrvApi.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace q2db
{

// What a change reports to the other connections.
struct Event
{
    DWORD code = 0;
    DWORD param = 0;
};

struct Connection
{
    HWND window = nullptr;
    UINT message = 0;
    DWORD flags = 0;
    std::string user;
    bool events = true;
    std::string answer; // storage of the last text answered on this connection
    DWORD openCode = 0; // why the last open failed, with the file's line
    std::string openDetail;
    std::vector<Event> held; // events that came while events were off
    std::string serBuffer;   // serialised variables, for a paste
    // Auxiliary stores open on this connection, by handle: their paths.
    std::map<DWORD, std::string> auxStores;
};

// The connection and project an open project handle stands for.
struct Session
{
    Connection* connection = nullptr;
    ProjectStore* store = nullptr;
    ProjectModel& Model() const { return store->model; }
    // Keeps the text in the connection's storage and answers it.
    LPCSTR Answer(const std::string& text) const;
};

using ChangeFn = std::function<DWORD(ProjectModel& model, const Connection& by, Event& event)>;

class Service
{
public:
    static Service& Instance();

    DWORD Connect(HWND window, UINT message, DWORD flags, LPCSTR user);
    void Disconnect(DWORD connection);
    Connection* FindConnection(DWORD connection);
    DWORD CreateProject(DWORD connection, LPCSTR path);
    DWORD OpenProject(DWORD connection, LPCSTR path);
    void CloseProject(DWORD connection, DWORD project);

    // Finds the open project handle of that connection.
    bool Bind(DWORD connection, DWORD project, Session& session);
    // The connection that opened the project handle; 0 for none.
    DWORD ConnectionOf(DWORD project) const;
    // Takes in what another process saved since the store last read or
    // wrote the file, and tells this process's connections of it.
    void Sync(ProjectStore& store);
    // The kind of a handle or of an object of any loaded project; 0 when
    // there is none.
    int KindOfObject(DWORD id) const;

    DWORD Change(DWORD connection, DWORD project, const ChangeFn& change);
    // The one road of every change to a store (from: the connection that
    // makes it, not told of its own change; 0 for none).
    DWORD Apply(ProjectStore& store, Connection* by, DWORD from, const ChangeFn& change);
    // Runs the change on a copy of the project: the code it would answer,
    // with nothing changed.
    DWORD Check(DWORD connection, DWORD project, const ChangeFn& change);
    // Reads the project's file again and tells the other connections.
    DWORD Reload(DWORD connection, DWORD project);
    // Posts the events held while the connection's events were off.
    int Dispatch(DWORD connection);
    // The project of that folder when some handle has it loaded.
    std::shared_ptr<ProjectStore> Loaded(const std::string& folder) const;
    // The project loaded in this process when there is exactly one.
    std::shared_ptr<ProjectStore> OnlyLoaded() const;
    // How many handles have the project of that folder open.
    int HandlesOn(const std::string& folder) const;

private:
    struct OpenHandle
    {
        DWORD connection = 0;
        std::shared_ptr<ProjectStore> store;
    };

    void Post(DWORD from, const ProjectStore* store, const Event& event);

    static constexpr size_t kMaxHeldEvents = 1000;

    std::map<DWORD, Connection> connections;
    std::map<DWORD, OpenHandle> handles;
    std::map<std::string, std::weak_ptr<ProjectStore>> stores; // by upper-cased folder
    DWORD nextConnection = 1;
    DWORD nextHandle = 1;
};

// True when the object is locked by someone other than that user.
bool LockedByOther(const DbObject& object, const Connection& by);

// The fill half of a list pair: writes at most capacity identifiers.
int FillList(const std::vector<uint32_t>& ids, DWORD* out, int capacity);

// Runs an entry point's body; anything thrown becomes the fallback answer,
// since nothing may cross the library boundary.
template <class R, class F> R Guard(R fallback, F&& body)
{
    try
    {
        return body();
    }
    catch (...)
    {
        return fallback;
    }
}

} // namespace q2db
