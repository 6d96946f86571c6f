// Fourth level: changes. Each stores the service's code as the last result
// and answers TRUE when it is 0; GetMessageText turns the code into the
// text shown to the user. The "Can..." forms ask whether the change would
// be accepted, without making it, and store their code the same way.
#pragma once

#include "projectdb/Q2DBWrapR.h"

// The kinds of documents kept as project files, each with its extension.
enum class Q2DBDocKind
{
    Text,   // ".txt"
    Screen, // ".scr"
    Recipe, // ".rcp"
    Watch,  // ".spy"
    Trend,  // ".trd"
};

class CQ2DBWrapRWBase : public CQ2DBWrapR
{
public:
    ~CQ2DBWrapRWBase() override = default;

    DWORD GetLastResult() const { return lastResult; }

    // By the object's kind: a program, a group (with its variables when
    // extended), a variable (in its group) or a file; any other kind fails
    // with code 43.
    BOOL Lock(DWORD id, BOOL extended = FALSE) { return SetLock(id, true, extended != FALSE); }
    BOOL Unlock(DWORD id, BOOL extended = FALSE) { return SetLock(id, false, extended != FALSE); }

    BOOL SetProperty(DWORD object, int number, LPCSTR value)
    {
        return Act<Q2DB_(Q2DB_SetProperty)>(object, number, value);
    }
    BOOL RemoveProperties(DWORD object) { return Act<Q2DB_(Q2DB_RemoveProperties)>(object); }

    // The configuration lock, for editing (mode 1) or building (mode 5).
    BOOL LockConfig() { return Act<Q2DB_(Q2DB_LockConfig)>(DWORD{Q2DB_CONFIG_EDIT}); }
    BOOL LockConfigForBuild() { return Act<Q2DB_(Q2DB_LockConfig)>(DWORD{Q2DB_CONFIG_BUILD}); }
    // Kept for its place in the table; never grants anything.
    BOOL LockConfigReserved() { return Store(Q2DB_E_REFUSED); }
    BOOL UnlockConfig() { return Act<Q2DB_(Q2DB_UnlockConfig)>(DWORD{Q2DB_CONFIG_EDIT}); }
    BOOL UnlockConfigForBuild() { return Act<Q2DB_(Q2DB_UnlockConfig)>(DWORD{Q2DB_CONFIG_BUILD}); }
    BOOL UnlockConfigReserved() { return Store(Q2DB_E_REFUSED); }

    BOOL SaveConfigChanges() { return Act<Q2DB_(Q2DB_SaveConfigChanges)>(); }
    BOOL SaveProject() { return Act<Q2DB_(Q2DB_SaveProject)>(); }
    // Tells the other connections that the program's content changed.
    BOOL SaveProgramChanges(DWORD id) { return Act<Q2DB_(Q2DB_SaveProgramChanges)>(id); }
    BOOL SaveFileChanges(DWORD id) { return Act<Q2DB_(Q2DB_SaveFileChanges)>(id); }
    BOOL RegisterProgramChanges(DWORD id) { return Act<Q2DB_(Q2DB_RegisterProgramChanges)>(id); }
    BOOL SetProjectModified() { return Act<Q2DB_(Q2DB_SetProjectModified)>(); }
    BOOL ResetModifMark() { return Act<Q2DB_(Q2DB_ResetModifMark)>(); }
    BOOL SetComment(DWORD id, LPCSTR text) { return Act<Q2DB_(Q2DB_SetComment)>(id, text); }

    BOOL PutHotSettings(LPCSTR settings) { return Act<Q2DB_(Q2DB_PutHotSettings)>(settings); }
    BOOL SetHotSizing(DWORD kilobytes) { return Act<Q2DB_(Q2DB_SetHotSizing)>(kilobytes); }
    BOOL EnableHot(BOOL enable)
    {
        return enable ? Act<Q2DB_(Q2DB_EnableHot)>() : Act<Q2DB_(Q2DB_DisableHot)>();
    }
    BOOL CleanHotTracks() { return Act<Q2DB_(Q2DB_CleanHotTracks)>(); }
    BOOL OmitGroupSaving(DWORD group, BOOL omit)
    {
        return Act<Q2DB_(Q2DB_OmitGroupSaving)>(group, omit);
    }

    BOOL CreateProgram(LPCSTR name, DWORD language, DWORD flags, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateProgram)>(newId, name, language, flags);
    }
    BOOL CreateProgramEx(LPCSTR name, DWORD language, DWORD flags, DWORD folder,
                         DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateProgramEx)>(newId, name, language, flags, folder);
    }
    BOOL CanCreateProgram(LPCSTR name, DWORD language, DWORD flags)
    {
        return Act<Q2DB_(Q2DB_CanCreateProgram)>(name, language, flags);
    }
    BOOL CopyProgram(DWORD id, LPCSTR name, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CopyProgram)>(newId, id, name);
    }
    BOOL RenameProgram(DWORD id, LPCSTR name) { return Act<Q2DB_(Q2DB_RenameProgram)>(id, name); }
    BOOL DeleteProgram(DWORD id) { return Act<Q2DB_(Q2DB_DeleteProgram)>(id); }
    // Before another program in the project's order; 0: to the end.
    BOOL MoveProgram(DWORD id, DWORD before) { return Act<Q2DB_(Q2DB_MoveProgram)>(id, before); }
    BOOL ChangeProgramLanguage(DWORD id, DWORD language)
    {
        return Act<Q2DB_(Q2DB_ChangeProgramLanguage)>(id, language);
    }
    BOOL SetProgramSchedule(DWORD id, DWORD period)
    {
        return Act<Q2DB_(Q2DB_SetProgramSchedule)>(id, period);
    }
    BOOL SetProgramOnCallFlag(DWORD id, BOOL onCall)
    {
        return Act<Q2DB_(Q2DB_SetProgramOnCallFlag)>(id, onCall);
    }

    BOOL CreateEnumType(LPCSTR name, LPCSTR values, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateEnumType)>(newId, name, values);
    }
    BOOL CreateBitFieldType(LPCSTR name, LPCSTR base, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateBitFieldType)>(newId, name, base);
    }
    BOOL RenameType(DWORD id, LPCSTR name) { return Act<Q2DB_(Q2DB_RenameType)>(id, name); }
    BOOL DeleteType(DWORD id) { return Act<Q2DB_(Q2DB_DeleteType)>(id); }
    BOOL SetEnumTypeValues(DWORD id, LPCSTR values)
    {
        return Act<Q2DB_(Q2DB_SetEnumTypeValues)>(id, values);
    }
    BOOL SetBitFieldType(DWORD id, LPCSTR base)
    {
        return Act<Q2DB_(Q2DB_SetBitFieldType)>(id, base);
    }

    BOOL CreateIOGroup(LPCSTR name, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateIOGroup)>(newId, name);
    }
    BOOL DeleteIOGroup(DWORD id) { return Act<Q2DB_(Q2DB_DeleteIOGroup)>(id); }

    BOOL CreateVar(DWORD group, LPCSTR name, DWORD type, DWORD flags, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateVar)>(newId, group, name, type, flags);
    }
    BOOL DeleteVar(DWORD id) { return Act<Q2DB_(Q2DB_DeleteVar)>(id); }
    BOOL RenameVar(DWORD id, LPCSTR name) { return Act<Q2DB_(Q2DB_RenameVar)>(id, name); }
    BOOL CanRenameVar(DWORD id, LPCSTR name) { return Act<Q2DB_(Q2DB_CanRenameVar)>(id, name); }
    BOOL MoveVar(DWORD id, DWORD group) { return Act<Q2DB_(Q2DB_MoveVar)>(id, group); }
    BOOL SetVarDesc(DWORD id, DWORD type, DWORD flags)
    {
        return Act<Q2DB_(Q2DB_SetVarDesc)>(id, type, flags);
    }
    BOOL CanSetVarDesc(DWORD id, DWORD type, DWORD flags)
    {
        return Act<Q2DB_(Q2DB_CanSetVarDesc)>(id, type, flags);
    }
    BOOL SetVarInitValue(DWORD id, LPCSTR value)
    {
        return Act<Q2DB_(Q2DB_SetVarInitValue)>(id, value);
    }
    BOOL SetVarIOAlias(DWORD id, LPCSTR alias) { return Act<Q2DB_(Q2DB_SetVarIOAlias)>(id, alias); }
    BOOL CanSetVarIOAlias(DWORD id, LPCSTR alias)
    {
        return Act<Q2DB_(Q2DB_CanSetVarIOAlias)>(id, alias);
    }

    // Copies a variable into the connection's buffer (after those already
    // there); pasting adds them all to a group.
    BOOL SerializeVar(DWORD id) { return Act<Q2DB_(Q2DB_SerializeVar)>(id); }
    BOOL PasteSerializedVars(DWORD group, int* pasted = nullptr)
    {
        return Act<Q2DB_(Q2DB_PasteSerializedVar)>(group, pasted);
    }
    BOOL GetSerBuffer(std::string& text);
    BOOL SetSerBuffer(LPCSTR text)
    {
        return Store(Call<Q2DB_(Q2DB_SetSerBuffer)>(DWORD{Q2DB_E_UNAVAILABLE}, connection, text));
    }
    void ReleaseSerBuffer();
    // Whether the user may edit the variable now.
    BOOL WantVarEdit(DWORD id) { return Act<Q2DB_(Q2DB_WantVarEdit)>(id); }

    BOOL ExportProgram(DWORD id, LPCSTR file) { return Act<Q2DB_(Q2DB_ExportProgram)>(id, file); }
    BOOL ExportHiddenUDFB(DWORD id, LPCSTR file)
    {
        return Act<Q2DB_(Q2DB_ExportHiddenUDFB)>(id, file);
    }
    BOOL ImportProgram(LPCSTR file, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_ImportProgram)>(newId, file);
    }
    BOOL GetImportProgramName(LPCSTR file, std::string& name)
    {
        return Q2DBTakeText(
            Call<Q2DB_(Q2DB_GetImportProgramName)>(LPCSTR{nullptr}, connection, file), name);
    }

    BOOL CreateFolder(DWORD parent, LPCSTR name, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateFolder)>(newId, parent, name);
    }
    BOOL DeleteFolder(DWORD id) { return Act<Q2DB_(Q2DB_DeleteFolder)>(id); }
    BOOL RenameFolder(DWORD id, LPCSTR name) { return Act<Q2DB_(Q2DB_RenameFolder)>(id, name); }
    BOOL MoveFolder(DWORD id, DWORD parent) { return Act<Q2DB_(Q2DB_MoveFolder)>(id, parent); }
    BOOL CanMoveFolder(DWORD id, DWORD parent)
    {
        return Act<Q2DB_(Q2DB_CanMoveFolder)>(id, parent);
    }
    BOOL MoveProgramToFolder(DWORD id, DWORD folder)
    {
        return Act<Q2DB_(Q2DB_MoveProgramToFolder)>(id, folder);
    }
    BOOL CanMoveProgramToFolder(DWORD id, DWORD folder)
    {
        return Act<Q2DB_(Q2DB_CanMoveProgramToFolder)>(id, folder);
    }

    BOOL CreateProjectFile(DWORD folder, LPCSTR name, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CreateFile)>(newId, folder, name);
    }
    BOOL CanCreateProjectFile(DWORD folder, LPCSTR name)
    {
        return Act<Q2DB_(Q2DB_CanCreateFile)>(folder, name);
    }
    BOOL RenameProjectFile(DWORD id, LPCSTR name) { return Act<Q2DB_(Q2DB_RenameFile)>(id, name); }
    BOOL CopyProjectFile(DWORD id, LPCSTR name, DWORD* newId = nullptr)
    {
        return Make<Q2DB_(Q2DB_CopyFile)>(newId, id, name);
    }
    BOOL DeleteProjectFile(DWORD id) { return Act<Q2DB_(Q2DB_DeleteFile)>(id); }
    // The same for one kind of document: base name + the kind's extension.
    static const char* DocExtension(Q2DBDocKind kind);
    BOOL CreateDocument(Q2DBDocKind kind, DWORD folder, LPCSTR base, DWORD* newId = nullptr)
    {
        return CreateProjectFile(folder, DocName(kind, base).c_str(), newId);
    }
    BOOL RenameDocument(Q2DBDocKind kind, DWORD id, LPCSTR base)
    {
        return RenameProjectFile(id, DocName(kind, base).c_str());
    }
    BOOL CopyDocument(Q2DBDocKind kind, DWORD id, LPCSTR base, DWORD* newId = nullptr)
    {
        return CopyProjectFile(id, DocName(kind, base).c_str(), newId);
    }
    BOOL DeleteDocument(Q2DBDocKind kind, LPCSTR base);
    // Adds the files of the project folder the project doesn't list yet.
    BOOL LookForNewFiles(int* found = nullptr) { return Act<Q2DB_(Q2DB_LookForNewFiles)>(found); }

protected:
    BOOL Store(DWORD code);
    // A change: the service's code, stored.
    template <auto Entry, class... A> BOOL Act(A... args)
    {
        return Store(Ask<Entry>(DWORD{Q2DB_E_UNAVAILABLE}, args...));
    }
    // A change that makes an object: its identifier through newId, 0 on
    // failure.
    template <auto Entry, class... A> BOOL Make(DWORD* newId, A... args)
    {
        DWORD id = 0;
        const BOOL ok = Act<Entry>(args..., &id);
        if (newId != nullptr)
            *newId = ok ? id : 0;
        return ok;
    }

    DWORD lastResult = 0;

private:
    BOOL SetLock(DWORD id, bool lock, bool extended);
    static std::string DocName(Q2DBDocKind kind, LPCSTR base);
};
