// Third level: reading objects. Text queries fill the caller's string and
// answer TRUE when the service gave a non-empty text, else empty it and
// answer FALSE.
#pragma once

#include "projectdb/Q2DBWrapEnum.h"

class CQ2DBWrapR : public CQ2DBWrapEnum
{
public:
    ~CQ2DBWrapR() override = default;

    // The name by the object's kind; FALSE with an empty text for kinds
    // without a name.
    BOOL GetObjectName(DWORD id, std::string& name);
    // TRUE when the object is locked; owner is the service's name for the
    // holder, or "anonymous" when it gives none or can't say for that kind.
    BOOL GetLockOwner(DWORD id, std::string& owner);
    BOOL IsLocked(DWORD id) { return Ask<Q2DB_(Q2DB_IsObjectLocked)>(FALSE, id) != FALSE; }
    BOOL GetComment(DWORD id, std::string& comment);
    int GetCommentLength(DWORD id) { return Ask<Q2DB_(Q2DB_GetCommentLength)>(0, id); }

    BOOL GetProjectPath(std::string& path) { return Text<Q2DB_(Q2DB_GetProjectPath)>(path); }
    BOOL GetProgramPath(DWORD id, std::string& path)
    {
        return Text<Q2DB_(Q2DB_GetProgramPath)>(path, id);
    }
    BOOL GetGlobalFilePath(std::string& path) { return Text<Q2DB_(Q2DB_GetGlobalFilePath)>(path); }
    BOOL GetEqvPath(std::string& path) { return Text<Q2DB_(Q2DB_GetEqvPath)>(path); }
    BOOL GetHistoryPath(std::string& path) { return Text<Q2DB_(Q2DB_GetHistoryPath)>(path); }
    BOOL GetFolderProgramPath(DWORD folder, std::string& path)
    {
        return Text<Q2DB_(Q2DB_GetFolderProgramPath)>(path, folder);
    }

    BOOL GetProgramDesc(DWORD id, std::string& name, DWORD* language = nullptr,
                        DWORD* flags = nullptr, DWORD* group = nullptr)
    {
        return Text<Q2DB_(Q2DB_GetProgramDesc)>(name, id, language, flags, group);
    }
    BOOL GetTypeDesc(DWORD id, std::string& name, DWORD* flags = nullptr)
    {
        return Text<Q2DB_(Q2DB_GetTypeDesc)>(name, id, flags);
    }
    BOOL GetGroupDesc(DWORD id, std::string& name, DWORD* kind = nullptr, DWORD* owner = nullptr)
    {
        return Text<Q2DB_(Q2DB_GetGroupDesc)>(name, id, kind, owner);
    }
    BOOL GetVarDesc(DWORD id, std::string& name, DWORD* type = nullptr, DWORD* flags = nullptr,
                    DWORD* group = nullptr)
    {
        return Text<Q2DB_(Q2DB_GetVarDesc)>(name, id, type, flags, group);
    }
    BOOL GetFolderDesc(DWORD id, std::string& name, DWORD* parent = nullptr)
    {
        return Text<Q2DB_(Q2DB_GetFolderDesc)>(name, id, parent);
    }
    BOOL GetFileDesc(DWORD id, std::string& name, DWORD* folder = nullptr)
    {
        return Text<Q2DB_(Q2DB_GetFileDesc)>(name, id, folder);
    }

    DWORD GetVarGroup(DWORD id) { return Ask<Q2DB_(Q2DB_GetVarGroup)>(DWORD{0}, id); }
    BOOL GetVarInitValue(DWORD id, std::string& value)
    {
        return Text<Q2DB_(Q2DB_GetVarInitValue)>(value, id);
    }
    BOOL GetVarIOAlias(DWORD id, std::string& alias)
    {
        return Text<Q2DB_(Q2DB_GetVarIOAlias)>(alias, id);
    }
    BOOL GetVarPrevName(DWORD id, std::string& name)
    {
        return Text<Q2DB_(Q2DB_GetVarPrevName)>(name, id);
    }

    DWORD GetProgramSchedule(DWORD id) { return Ask<Q2DB_(Q2DB_GetProgramSchedule)>(DWORD{0}, id); }
    BOOL GetProgramOnCallFlag(DWORD id)
    {
        return Ask<Q2DB_(Q2DB_GetProgramOnCallFlag)>(DWORD{0}, id) != 0;
    }
    DWORD GetProgramFolder(DWORD id) { return Ask<Q2DB_(Q2DB_GetProgramFolder)>(DWORD{0}, id); }

    BOOL GetCmpType(DWORD type, std::string& name)
    {
        return Text<Q2DB_(Q2DB_GetCmpType)>(name, type);
    }
    // Pin counts of a user block (its program or its type).
    BOOL GetUDFBNbIO(DWORD id, int* nbIn, int* nbOut);
    BOOL GetEnumTypeValues(DWORD type, std::string& values)
    {
        return Text<Q2DB_(Q2DB_GetEnumTypeValues)>(values, type);
    }
    BOOL GetBitFieldType(DWORD type, std::string& base)
    {
        return Text<Q2DB_(Q2DB_GetBitFieldType)>(base, type);
    }
    // Width of a bit-field type's base: 8, 16, 32, or 0.
    int GetBitFieldWidth(DWORD type);
    static int GetBitFieldBaseWidth(LPCSTR baseName);
    // The base types a bit-field type may have, in their order.
    static const char* const* GetBitFieldBaseNames(int* count);

    BOOL GetUserGroups(std::string& names) { return Text<Q2DB_(Q2DB_SerUserGroups)>(names); }
    DWORD GetProjectDateStamp() { return Ask<Q2DB_(Q2DB_GetProjectDateStamp)>(DWORD{0}); }
    BOOL IsHotEnabled() { return Ask<Q2DB_(Q2DB_IsHotEnabled)>(DWORD{0}) != 0; }
    BOOL GetHotSettings(std::string& settings, DWORD* sizing = nullptr)
    {
        return Text<Q2DB_(Q2DB_GetHotSettings)>(settings, sizing);
    }

    BOOL GetProperty(DWORD object, int number, std::string& value)
    {
        return Text<Q2DB_(Q2DB_GetProperty)>(value, object, number);
    }
    long GetPropertyNumber(DWORD object, int number);

    // Each check puts the message of its code into message (when given)
    // and answers TRUE when the code is 0.
    BOOL CheckSymbol(LPCSTR name, std::string* message = nullptr)
    {
        return Checked(Ask<Q2DB_(Q2DB_CheckSymbol)>(DWORD{Q2DB_E_UNAVAILABLE}, name), message);
    }
    BOOL CheckValue(DWORD type, LPCSTR value, std::string* message = nullptr)
    {
        return Checked(Ask<Q2DB_(Q2DB_CheckValue)>(DWORD{Q2DB_E_UNAVAILABLE}, type, value),
                       message);
    }
    BOOL CheckVarInitValue(DWORD var, LPCSTR value, std::string* message = nullptr)
    {
        return Checked(Ask<Q2DB_(Q2DB_CheckVarInitValue)>(DWORD{Q2DB_E_UNAVAILABLE}, var, value),
                       message);
    }

    BOOL IsEqv(LPCSTR name) { return Ask<Q2DB_(Q2DB_IsEqv)>(DWORD{0}, name) != 0; }
    BOOL GetGhostName(DWORD var, std::string& name)
    {
        return Text<Q2DB_(Q2DB_GetGhostName)>(name, var);
    }
    BOOL GetEventName(DWORD event, std::string& name)
    {
        return Text<Q2DB_(Q2DB_GetEventName)>(name, event);
    }
    BOOL GetEventDesc(DWORD event, std::string& text)
    {
        return Text<Q2DB_(Q2DB_GetEventDesc)>(text, event);
    }
    DWORD GetSCState(DWORD id) { return Ask<Q2DB_(Q2DB_GetSCState)>(DWORD{0}, id); }

    // The HTML help of a user block (its type or program): name, comment,
    // inputs and outputs. FALSE with an empty text when it is none.
    BOOL GetUserBlockHelp(DWORD id, std::string& html);

private:
    static BOOL Checked(DWORD code, std::string* message);
};
