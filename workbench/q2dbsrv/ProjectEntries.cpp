// Connections, projects, kinds and properties.
#include "Access.h"
#include "Entries.h"

using namespace q2db;

namespace
{

// For the entries that answer nothing.
template <class F> void Quietly(F&& body)
{
    // Guard gets 0 and a lambda that runs body and then yields 0, so entries returning void can
    // share the wrapper the others use.
    Guard(0, [&] { return body(), 0; });
}

} // namespace

extern "C" DWORD WINAPI Q2DB_Connect(HWND hNotify, UINT msg, DWORD flags, DWORD, LPCSTR user)
{
    // The fourth argument is unnamed and never read.
    return Guard<DWORD>(0, [&] { return Service::Instance().Connect(hNotify, msg, flags, user); });
}

extern "C" void WINAPI Q2DB_Disconnect(DWORD hConn)
{
    Quietly([&] { Service::Instance().Disconnect(hConn); });
}

extern "C" DWORD WINAPI Q2DB_CreateProject(DWORD hConn, LPCSTR path)
{
    // Unlike the other entries, this one gives Guard a result code, Q2DB_E_REFUSED, instead of 0.
    return Guard<DWORD>(Q2DB_E_REFUSED,
                        [&] { return Service::Instance().CreateProject(hConn, path); });
}

extern "C" DWORD WINAPI Q2DB_OpenProject(DWORD hConn, LPCSTR path)
{
    return Guard<DWORD>(0, [&] { return Service::Instance().OpenProject(hConn, path); });
}

extern "C" void WINAPI Q2DB_CloseProject(DWORD hConn, DWORD hPrj)
{
    Quietly([&] { Service::Instance().CloseProject(hConn, hPrj); });
}

extern "C" LPCSTR WINAPI Q2DB_GetClientName(DWORD hConn)
{
    // Not wrapped in Guard; the pointer returned points into the connection's stored user name.
    Connection* c = Service::Instance().FindConnection(hConn);
    return c != nullptr ? c->user.c_str() : nullptr;
}

extern "C" LPCSTR WINAPI Q2DB_GetProjectPath(DWORD hConn, DWORD hPrj)
{
    // The project folder comes from the store, not from the model.
    const auto read = [&](Session& s) { return s.Answer(s.store->Folder()); };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

extern "C" void WINAPI Q2DB_EnableEvents(DWORD hConn, BOOL enable)
{
    // An unknown handle is ignored; the BOOL is reduced to true or false.
    if (Connection* c = Service::Instance().FindConnection(hConn))
        c->events = enable != FALSE;
}

extern "C" int WINAPI Q2DB_GetKindOfObject(DWORD id)
{
    // Id 0 answers 0 without asking the service.
    return Guard(0, [&] { return id == 0 ? 0 : Service::Instance().KindOfObject(id); });
}

// The connection that opened a project handle, so a library of this process
// that is handed only the project (the code-completion engine) reads it as
// that connection does; 0 for a handle that is not open.
extern "C" DWORD WINAPI Q2DB_GetProjectConnection(DWORD hPrj)
{
    return Guard<DWORD>(0, [&]
                        { return hPrj == 0 ? DWORD{0} : Service::Instance().ConnectionOf(hPrj); });
}

// Object 0 or the project handle stands for the project itself.
extern "C" LPCSTR WINAPI Q2DB_GetProperty(DWORD hConn, DWORD hPrj, DWORD object, int prop)
{
    const auto read = [&](Session& s) -> LPCSTR
    {
        // Object 0 or hPrj selects the project's own property map; any other id must name an
        // object, otherwise the answer is nullptr.
        const DbObject* o = object != 0 && object != hPrj ? s.Model().Find(object) : nullptr;
        if (object != 0 && object != hPrj && o == nullptr)
            return nullptr;
        const auto& props = o != nullptr ? o->properties : s.Model().properties;
        auto it = props.find(prop);
        // A property that was never set, or was erased, gives nullptr.
        return it != props.end() ? s.Answer(it->second) : nullptr;
    };
    return Read<LPCSTR>(hConn, hPrj, nullptr, read);
}

extern "C" DWORD WINAPI Q2DB_SetProperty(DWORD hConn, DWORD hPrj, DWORD object, int prop,
                                         LPCSTR value)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        // Properties are numbered from 0: the file keeps no other.
        if (prop < 0)
            return Q2DB_E_BADARG;
        DbObject* o = object != 0 && object != hPrj ? m.Find(object) : nullptr;
        if (object != 0 && object != hPrj && o == nullptr)
            return Q2DB_E_NOTFOUND;
        // Only an object's properties are guarded by locks; the project's own map has no lock
        // check.
        if (o != nullptr && LockedByOther(*o, by))
            return Q2DB_E_LOCKED;
        auto& props = o != nullptr ? o->properties : m.properties;
        // A null or empty value erases the property instead of storing an empty text, so reading
        // it back gives nullptr.
        if (value == nullptr || *value == '\0')
            props.erase(prop);
        else
            props[prop] = value;
        // The event carries the property number, not the object id.
        e = {Q2DB_EVT_PROPERTIES, static_cast<DWORD>(prop)};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}
