// Texts of the result codes, shown to the user by the workbench.
#include "Entries.h"

namespace
{

// Pairs one result code with the text shown for it; kMessages holds one such pair for each code
// that has a text.
struct Message
{
    DWORD code;
    const char* text;
};

// Searched from the top by Q2DB_GetMessage, so if a code appeared twice only its first text would
// ever be returned.
const Message kMessages[] = {
    {Q2DB_E_REFUSED, "The operation is not available."},
    {Q2DB_E_BADHANDLE, "The project is not open on this connection."},
    {Q2DB_E_BADARG, "A required argument is missing."},
    {Q2DB_E_NOTFOUND, "The object does not exist in the project."},
    {Q2DB_E_EXISTS, "The name is already used in the project."},
    {Q2DB_E_BADNAME, "The name is not a valid identifier."},
    {Q2DB_E_LOCKED, "The object is locked by another user."},
    {Q2DB_E_NOTLOCKED, "The object is not locked."},
    {Q2DB_E_WRITE, "The project file could not be written."},
    {Q2DB_E_READONLY, "The project is open for reading only."},
    {Q2DB_E_PROJECTEXISTS, "The folder already holds a project."},
    {Q2DB_E_FOLDER, "The project folder could not be created."},
    {Q2DB_E_DAMAGED, "The project file was changed outside and can't be read."},
    {Q2DB_E_MALFORMED, "The project file is not a project this service can read."},
    {Q2DB_E_BADVALUE, "The value does not fit the type."},
    {Q2DB_E_NOTEMPTY, "The folder or group is not empty."},
    {Q2DB_E_INUSE, "The object is still used in the project."},
    {Q2DB_E_BADTYPE, "The base type must be a whole number type of 8, 16 or 32 bits."},
    {Q2DB_E_NOBUFFER, "There are no copied variables to paste."},
    {Q2DB_E_FILE, "The exchange file could not be read or written."},
    {Q2DB_E_NOPROJECT, "The folder holds no project."},
    {Q2DB_E_UNREADABLE, "The change was refused: the project could not be read back after it."},
    {Q2DB_E_BUSY, "The project is being changed by another program; try again."},
    {Q2DB_E_LONGPATH, "The project path is too long."},
    {Q2DB_E_BADKIND, "This kind of object cannot be locked."},
    {Q2DB_E_UNAVAILABLE, "The project database service is not available."},
};

} // namespace

// Finds the text of a result code by a linear scan of kMessages. Example: Q2DB_E_LOCKED returns
// "The object is locked by another user.".
extern "C" LPCSTR WINAPI Q2DB_GetMessage(DWORD code)
{
    for (const Message& m : kMessages)
        if (m.code == code)
            return m.text;
    // Success has no entry: Q2DB_OK yields an empty string, while any other code missing from the
    // table yields nullptr, so callers can tell "no error" from "unknown code".
    return code == Q2DB_OK ? "" : nullptr;
}
