// A connection of the shared dialogs to the project database stand-in,
// open for the life of one dialog.
#pragma once

#include "projectdb/Q2DBSrvApi.h"

#include <string>

namespace r8res
{

// Finds an entry of the project database library, loading the library if it is not yet in the
// process; null when the library or the entry is missing.
template <class F> F DbEntry(const char* name)
{
    HMODULE db = GetModuleHandleA(Q2DBSRV_LIBRARY);
    if (db == nullptr)
        db = LoadLibraryA(Q2DBSRV_LIBRARY); // kept while this library is loaded
    return db != nullptr ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(db, name))) : nullptr;
}

class ProjectSession
{
public:
    ProjectSession(const char* path, bool readOnly)
    {
        const auto connect = DbEntry<PFN_Q2DB_Connect>("Q2DB_Connect");
        const auto open = DbEntry<PFN_Q2DB_OpenProject>("Q2DB_OpenProject");
        // A missing entry or an empty path leaves conn and prj at 0, so IsOpen is false.
        if (connect == nullptr || open == nullptr || path == nullptr || path[0] == '\0')
            return;
        char user[256] = "";
        DWORD size = sizeof user;
        // When the user name cannot be read, a fixed name is sent instead.
        if (!GetUserNameA(user, &size))
            lstrcpyA(user, "R8EditRes");
        conn = connect(nullptr, 0, readOnly ? static_cast<DWORD>(Q2DB_CONNECT_READONLY) : DWORD{0}, 0, user);
        // The project is opened only over a live connection; 0 from either call marks failure.
        if (conn != 0)
            prj = open(conn, path);
    }
    ~ProjectSession()
    {
        if (conn == 0)
            return;
        // The project is closed before the connection it belongs to is dropped.
        if (const auto close = DbEntry<PFN_Q2DB_CloseProject>("Q2DB_CloseProject"); close && prj != 0)
            close(conn, prj);
        if (const auto disconnect = DbEntry<PFN_Q2DB_Disconnect>("Q2DB_Disconnect"))
            disconnect(conn);
    }
    // A copy would close the same project and connection a second time.
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    bool IsOpen() const { return prj != 0; }

    DWORD conn = 0;
    DWORD prj = 0;
};

inline std::string Copy(LPCSTR text)
{
    // Copies the text into a std::string; null gives an empty string.
    return text != nullptr ? text : "";
}

} // namespace r8res
