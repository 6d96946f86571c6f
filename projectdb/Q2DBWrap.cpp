/*
 * Wraps one connection and project handle pair on the database service. ConnectAndOpen connects,
 * then opens a path, and keeps a failure code and text for GetOpenError. Close releases only the
 * handles this object owns. Borrow takes another wrapper's handles without owning them, and
 * GiveBack forgets them without closing. IsLanguageAvailable checks an editor library file and the
 * service's language mask.
 */
#include "projectdb/Q2DBWrap.h"

#include "support/Q2RTLFolders.h"

// Null or empty text clears out and answers FALSE, so callers can treat an empty answer as
// missing.
BOOL Q2DBTakeText(LPCSTR text, std::string& out)
{
    if (text == nullptr || *text == '\0')
    {
        out.clear();
        return FALSE;
    }
    out = text;
    return TRUE;
}

CQ2DBWrap::~CQ2DBWrap()
{
    CQ2DBWrap::Close();
}

// A failed call, for example a name longer than the 256-byte buffer, gives an empty string.
std::string CQ2DBWrap::LoggedOnUser()
{
    char name[256] = {};
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string();
}

BOOL CQ2DBWrap::ConnectAndOpen(HWND hNotify, UINT msg, LPCSTR path, LPCSTR user, DWORD flag,
                               DWORD* outConnection, DWORD* outProject)
{
    // Earlier handles are released first, so a failed attempt leaves the wrapper holding none.
    Close();
    std::string who = user != nullptr ? user : "";
    // A null or empty user is replaced by the Windows logon name.
    if (who.empty())
        who = LoggedOnUser();
    connection = Call<Q2DB_(Q2DB_Connect)>(DWORD{0}, hNotify, msg, flag, DWORD{0}, who.c_str());
    if (connection == 0)
    {
        // Not an earlier open's reason: this attempt never got as far.
        openCode =
            Api().Q2DB_Connect == nullptr ? DWORD{Q2DB_E_UNAVAILABLE} : DWORD{Q2DB_E_REFUSED};
        openDetail = "no connection to the project database";
        return FALSE;
    }
    project = Call<Q2DB_(Q2DB_OpenProject)>(DWORD{0}, connection, path);
    if (project == 0)
    {
        // Keep why it failed for GetOpenError before the connection goes.
        LPCSTR openText = nullptr;
        openCode = Call<Q2DB_(Q2DB_GetOpenError)>(DWORD{Q2DB_E_UNAVAILABLE}, connection, &openText);
        openDetail = openText != nullptr ? openText : "";
        if (Api().Q2DB_Disconnect != nullptr)
            Api().Q2DB_Disconnect(connection);
        connection = 0;
        return FALSE;
    }
    // Success clears any reason kept from an earlier failed open.
    openCode = Q2DB_OK;
    openDetail.clear();
    if (outConnection != nullptr)
        *outConnection = connection;
    if (outProject != nullptr)
        *outProject = project;
    return IsProjectOpen();
}

BOOL CQ2DBWrap::OpenByPath(LPCSTR path, LPCSTR user)
{
    // No notification window or message, and flag 0.
    return ConnectAndOpen(nullptr, 0, path, user, 0);
}

void CQ2DBWrap::Close()
{
    // Borrowed handles belong to their lender, so only owned ones are closed. The project is
    // closed before its connection goes.
    if (borrowed == 0)
    {
        if (project != 0 && Api().Q2DB_CloseProject != nullptr)
            Api().Q2DB_CloseProject(connection, project);
        if (connection != 0 && Api().Q2DB_Disconnect != nullptr)
            Api().Q2DB_Disconnect(connection);
    }
    // Every path ends with all three fields zero, which also ends any borrow.
    connection = project = borrowed = 0;
}

DWORD CQ2DBWrap::CreateProject(LPCSTR path)
{
    if (Api().Q2DB_CreateProject == nullptr)
        return Q2DB_E_UNAVAILABLE;
    // The open connection is reused when there is one. Otherwise a temporary connection under the
    // logon name serves only this create and is dropped afterwards.
    if (connection != 0)
        return Api().Q2DB_CreateProject(connection, path);
    const DWORD passing = Call<Q2DB_(Q2DB_Connect)>(DWORD{0}, HWND{}, UINT{0}, DWORD{0}, DWORD{0},
                                                    LoggedOnUser().c_str());
    if (passing == 0)
        return Q2DB_E_UNAVAILABLE;
    const DWORD code = Api().Q2DB_CreateProject(passing, path);
    if (Api().Q2DB_Disconnect != nullptr)
        Api().Q2DB_Disconnect(passing);
    return code;
}

DWORD CQ2DBWrap::DeleteProject()
{
    // A borrowing wrapper may not delete its lender's project.
    if (borrowed != 0 || project == 0)
        return Q2DB_E_REFUSED;
    std::string path;
    // The path is taken while the project is still open. A missing or empty path stops before
    // anything is closed.
    if (!Q2DBTakeText(Ask<Q2DB_(Q2DB_GetProjectPath)>(LPCSTR{nullptr}), path))
        return Q2DB_E_NOTFOUND;
    // The project is closed and zeroed here, so Close below only disconnects.
    Call<Q2DB_(Q2DB_CloseProject)>(0, connection, project);
    project = 0;
    const DWORD code =
        Call<Q2DB_(Q2DB_DeleteProject)>(DWORD{Q2DB_E_UNAVAILABLE}, connection, path.c_str());
    Close();
    return code;
}

void CQ2DBWrap::Borrow(const CQ2DBWrap& lender)
{
    // Borrowing from itself is skipped, because Close in the other overload would close this
    // object's own handles and then keep them as borrowed.
    if (&lender != this)
        Borrow(lender.connection, lender.project);
}

void CQ2DBWrap::Borrow(DWORD hConnection, DWORD hProject)
{
    // Owned handles are released first. From here on, Close and DeleteProject leave the lender's
    // handles alone.
    Close();
    connection = hConnection;
    project = hProject;
    borrowed = 1;
}

void CQ2DBWrap::GiveBack()
{
    // An owning wrapper is left untouched; only Close releases its handles.
    if (borrowed != 0)
        connection = project = borrowed = 0;
}

void CQ2DBWrap::GetHandles(DWORD* outConnection, DWORD* outProject) const
{
    if (outConnection != nullptr)
        *outConnection = connection;
    if (outProject != nullptr)
        *outProject = project;
}

BOOL CQ2DBWrap::HasProperty(int number)
{
    std::string value;
    // With no project open, the service is not asked.
    return project != 0 && Text<Q2DB_(Q2DB_GetProperty)>(value, DWORD{0}, number);
}

void CQ2DBWrap::EnableEvents(BOOL enable)
{
    // Sent with the current connection, which is zero when nothing is open.
    if (Api().Q2DB_EnableEvents != nullptr)
        Api().Q2DB_EnableEvents(connection, enable);
}

std::string CQ2DBWrap::GetMessageText(DWORD code)
{
    std::string text;
    // A missing entry or a null or empty answer yields an empty string.
    Q2DBTakeText(Call<Q2DB_(Q2DB_GetMessage)>(LPCSTR{nullptr}, code), text);
    return text;
}

DWORD CQ2DBWrap::GetOpenError(std::string& detail)
{
    // Close does not touch this reason, so it still answers after the handles are gone.
    detail = openDetail;
    return openCode;
}

namespace
{

// Ties a language number to its bit in the service's availability mask and to an editor library
// that must also be present.
struct LanguageRow
{
    int language;
    // Not always equal to the language: language 16 uses bit 2, and 128 uses bit 256.
    DWORD maskBit;
    const char* editor; // library file required in the root folder, or null
    const char* extension;
};

// Every editor library is looked for with its ".dll": a bare name would
// never match the file an installation holds.
const LanguageRow kLanguages[] = {
    {1, 16, "R8EditSFC", ".dll"}, {2, 1, nullptr, nullptr},       {4, 4, nullptr, nullptr},
    {8, 8, nullptr, nullptr},     {16, 2, nullptr, nullptr},      {32, 32, "R8EditFF", ".dll"},
    {64, 64, "R8EditFF", ".dll"}, {128, 256, "R8EditFF", ".dll"}, {1024, 128, "R8EditFFLD", ".dll"},
};

} // namespace

BOOL CQ2DBWrap::IsLanguageAvailable(int language)
{
    // The first row with the language decides; an unknown language answers FALSE.
    for (const LanguageRow& row : kLanguages)
    {
        if (row.language != language)
            continue;
        if (row.editor != nullptr)
        {
            // For example, language 32 needs R8EditFF.dll in the root folder before the mask is
            // asked.
            const std::string path = r8::MakeRootPath(row.editor, row.extension);
            if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
                return FALSE;
        }
        // The mask is fetched on every call; language 128 counts as available only when bit 256 is
        // set.
        return (Call<Q2DB_(Q2DB_LgAvail)>(DWORD{0}, DWORD{0}, DWORD{0}) & row.maskBit) != 0;
    }
    return FALSE;
}
