/*
 * Opens a project folder read-only through a database library loaded at run time, and answers two
 * questions from it: the id of a named program, and the project's variables with their type names
 * and initial values. Each call builds a ProjectSession that loads the library, connects and opens
 * the project, and on destruction closes, disconnects and frees in the reverse order. Every entry
 * point is looked up by name, and a missing one makes the call return zero or an empty list. Lists
 * from the service are read with a count call followed by a fill call.
 */
#include "workbench/host/ProjectLookup.h"

#include "projectdb/Q2DBSrvApi.h"

#include <functional>

namespace sfchost
{

namespace
{

template <class F> F Entry(HMODULE library, const char* name)
{
    // The address goes through void* to the typed function pointer; it is null when the entry is
    // absent.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// The project of a folder opened read-only through the database library
// beside the host, for as long as the object lives.
class ProjectSession
{
public:
    // The constructor stops at the first failure, leaving error set and the later handles zero, so
    // the destructor releases only what was acquired.
    explicit ProjectSession(const std::string& folder) : library(LoadLibraryA(Q2DBSRV_LIBRARY))
    {
        if (library == nullptr)
        {
            error = "no " Q2DBSRV_LIBRARY " beside the host";
            return;
        }
        const auto connect = Get<PFN_Q2DB_Connect>("Q2DB_Connect");
        const auto open = Get<PFN_Q2DB_OpenProject>("Q2DB_OpenProject");
        disconnect = Get<PFN_Q2DB_Disconnect>("Q2DB_Disconnect");
        close = Get<PFN_Q2DB_CloseProject>("Q2DB_CloseProject");
        if (connect == nullptr || disconnect == nullptr || open == nullptr || close == nullptr)
        {
            error = "the project database library lacks an entry";
            return;
        }
        // The connection is read-only.
        connection = connect(nullptr, 0, Q2DB_CONNECT_READONLY, 0, "sfchost");
        if (connection == 0)
        {
            error = "no connection to the project database";
            return;
        }
        project = open(connection, folder.c_str());
        if (project == 0)
        {
            // These entries are looked up only after a failed open, and each is optional: a
            // missing one just leaves its part of the message empty.
            const auto openError = Get<PFN_Q2DB_GetOpenError>("Q2DB_GetOpenError");
            const auto message = Get<PFN_Q2DB_GetMessage>("Q2DB_GetMessage");
            LPCSTR detail = nullptr;
            const DWORD code = openError != nullptr ? openError(connection, &detail) : 0;
            LPCSTR text = message != nullptr ? message(code) : nullptr;
            // The reason text comes first; the detail is added in parentheses only when it is
            // non-empty.
            error = "can't open the project " + folder + ": " + (text != nullptr ? text : "") +
                    (detail != nullptr && *detail != '\0' ? std::string(" (") + detail + ")" : "");
        }
    }
    // Releases in reverse order of acquisition: project, then connection, then library.
    ~ProjectSession()
    {
        if (project != 0)
            close(connection, project);
        if (connection != 0)
            disconnect(connection);
        if (library != nullptr)
            FreeLibrary(library);
    }
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // Callers look up the entries they need themselves, through the session's loaded library.
    template <class F> F Get(const char* name) const { return Entry<F>(library, name); }

    HMODULE library = nullptr;
    DWORD connection = 0;
    DWORD project = 0;
    std::string error;

private:
    PFN_Q2DB_Disconnect disconnect = nullptr;
    PFN_Q2DB_CloseProject close = nullptr;
};

// Each answer of the service is valid until its next call.
std::string Text(LPCSTR text)
{
    return text != nullptr ? text : "";
}

// A list as the service fills it: a count first, then at most that many.
std::vector<DWORD> List(int count, const std::function<int(DWORD*, int)>& fill)
{
    // A count outside 1 to 999999 is treated as an empty list, and the fill call is then skipped.
    std::vector<DWORD> ids(count > 0 && count < 1000000 ? static_cast<std::size_t>(count) : 0);
    const int got = ids.empty() ? 0 : fill(ids.data(), static_cast<int>(ids.size()));
    // The number filled must lie between 1 and the space given: a count of 5 with 3 filled keeps 3
    // ids, and any other answer gives an empty list.
    ids.resize(got > 0 && got <= static_cast<int>(ids.size()) ? static_cast<std::size_t>(got) : 0);
    return ids;
}

} // namespace

DWORD FindProjectProgram(const std::string& folder, const std::string& program, std::string& error)
{
    ProjectSession session(folder);
    const auto find = session.Get<PFN_Q2DB_FindProgram>("Q2DB_FindProgram");
    if (session.project == 0 || find == nullptr)
    {
        // A session that opened but lacks Q2DB_FindProgram has no error of its own, so the missing
        // entry is named.
        error = session.error.empty() ? "the project database library lacks an entry" : session.error;
        return 0;
    }
    const DWORD id = find(session.connection, session.project, program.c_str());
    // An id of 0 means the program was not found.
    if (id == 0)
        error = "no program " + program + " in the project " + folder;
    return id;
}

std::vector<R8SFCVariable> ProjectVariables(const std::string& folder)
{
    std::vector<R8SFCVariable> variables;
    // An empty folder returns at once without loading the library.
    if (folder.empty())
        return variables;
    ProjectSession session(folder);
    const auto nbGroup = session.Get<PFN_Q2DB_GetNbGroup>("Q2DB_GetNbGroup");
    const auto groups = session.Get<PFN_Q2DB_GetSortedGroups>("Q2DB_GetSortedGroups");
    const auto nbVar = session.Get<PFN_Q2DB_GetNbVar>("Q2DB_GetNbVar");
    const auto vars = session.Get<PFN_Q2DB_GetVars>("Q2DB_GetVars");
    const auto varDesc = session.Get<PFN_Q2DB_GetVarDesc>("Q2DB_GetVarDesc");
    const auto typeDesc = session.Get<PFN_Q2DB_GetTypeDesc>("Q2DB_GetTypeDesc");
    const auto initValue = session.Get<PFN_Q2DB_TextId>("Q2DB_GetVarInitValue");
    // Any failure here gives an empty list without a message.
    if (session.project == 0 || !nbGroup || !groups || !nbVar || !vars || !varDesc || !typeDesc || !initValue)
        return variables;
    const DWORD c = session.connection;
    const DWORD p = session.project;
    // Groups come sorted by name; variables in each group come in the order the service fills
    // them.
    for (DWORD group : List(nbGroup(c, p), [&](DWORD* ids, int n) { return groups(c, p, Q2DB_SORT_BY_NAME, ids, n); }))
        for (DWORD var : List(nbVar(c, p, group), [&](DWORD* ids, int n) { return vars(c, p, group, ids, n); }))
        {
            DWORD type = 0;
            // Each answer is copied into a std::string at once, since the next call to the service
            // invalidates it.
            const std::string name = Text(varDesc(c, p, var, &type, nullptr, nullptr));
            const std::string typeName = Text(typeDesc(c, p, type, nullptr));
            // Variables without a name or a type name are skipped.
            if (!name.empty() && !typeName.empty())
                variables.push_back({name, typeName, Text(initValue(c, p, var))});
        }
    return variables;
}

} // namespace sfchost
