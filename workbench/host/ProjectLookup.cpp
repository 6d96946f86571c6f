#include "workbench/host/ProjectLookup.h"

#include "projectdb/Q2DBSrvApi.h"

namespace sfchost
{

namespace
{

template <class F> F Entry(HMODULE library, const char* name)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

} // namespace

DWORD FindProjectProgram(const std::string& folder, const std::string& program, std::string& error)
{
    HMODULE library = LoadLibraryA(Q2DBSRV_LIBRARY);
    if (library == nullptr)
    {
        error = "no " Q2DBSRV_LIBRARY " beside the host";
        return 0;
    }
    const auto connect = Entry<PFN_Q2DB_Connect>(library, "Q2DB_Connect");
    const auto disconnect = Entry<PFN_Q2DB_Disconnect>(library, "Q2DB_Disconnect");
    const auto open = Entry<PFN_Q2DB_OpenProject>(library, "Q2DB_OpenProject");
    const auto close = Entry<PFN_Q2DB_CloseProject>(library, "Q2DB_CloseProject");
    const auto find = Entry<PFN_Q2DB_FindProgram>(library, "Q2DB_FindProgram");
    const auto openError = Entry<PFN_Q2DB_GetOpenError>(library, "Q2DB_GetOpenError");
    const auto message = Entry<PFN_Q2DB_GetMessage>(library, "Q2DB_GetMessage");
    DWORD id = 0;
    if (connect == nullptr || disconnect == nullptr || open == nullptr || close == nullptr ||
        find == nullptr)
        error = "the project database library lacks an entry";
    else if (const DWORD connection = connect(nullptr, 0, Q2DB_CONNECT_READONLY, 0, "sfchost");
             connection == 0)
        error = "no connection to the project database";
    else
    {
        if (const DWORD project = open(connection, folder.c_str()); project == 0)
        {
            LPCSTR detail = nullptr;
            const DWORD code = openError != nullptr ? openError(connection, &detail) : 0;
            LPCSTR text = message != nullptr ? message(code) : nullptr;
            error = "can't open the project " + folder + ": " + (text != nullptr ? text : "") +
                    (detail != nullptr && *detail != '\0' ? std::string(" (") + detail + ")" : "");
        }
        else
        {
            id = find(connection, project, program.c_str());
            if (id == 0)
                error = "no program " + program + " in the project " + folder;
            close(connection, project);
        }
        disconnect(connection);
    }
    FreeLibrary(library);
    return id;
}

} // namespace sfchost
