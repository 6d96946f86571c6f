// The editor window's binding to the project database: the last level of
// the wrapper chain, with the edited program, the target configuration, the
// block lookups the editor needs and the descriptions its tooltips show.
#pragma once

#include "projectdb/Q2DBWrapRW.h"
#include "projectdb/Q2RTCApi.h"
#include "projectdb/WEditIntellisense.h"

class CR8EditDB : public CQ2DBWrapRW
{
public:
    CR8EditDB() = default;
    ~CR8EditDB() override;

    // Opens the configuration project and the database project for the
    // path; change events go to the window as WM_USER. The configuration
    // project is closed again when the database can't be opened.
    BOOL ConnectProject(HWND hWnd, LPCSTR path, LPCSTR user, DWORD flag);
    void DisconnectProject();
    void Close() override;

    // Same value and meaning as the service's kind (3 = program).
    using CQ2DBWrapEnum::GetKindOfObject;

    void SetEditedProgramID(DWORD id) { editedProgramId = id; }
    DWORD GetEditedProgramID() const { return editedProgramId; }
    // The edited program's name; empty when none is set or it is unknown.
    std::string GetEditedProgramName();
    // Whether the window edits a program (content type 1) rather than
    // definitions.
    void SetProgramContent(BOOL isProgram) { programContent = isProgram; }
    BOOL IsProgramContent() const { return programContent; }

    // With projectFlag clear, a standard block of the registry; otherwise a
    // user block type of the project (description flags 8 or 64), or a
    // program of that name. 0 when there is none.
    DWORD FindBlock(BOOL projectFlag, LPCSTR name);
    // Input and output counts of a block: from the registry first (flag
    // clear), else from the project. TRUE when counts were found.
    BOOL GetBlockPinCounts(BOOL projectFlag, DWORD id, int* nbIn, int* nbOut);

    // What a tooltip shows for a name in the edited program's code: a
    // variable as "Name : TYPE" ("[]" after an array's type), " - " and its
    // group, and " (*comment*)"; a block as "Name - lib:" (a standard
    // block) or "Name - " and its comment (a user block), then "\nIN" and
    // "\nOUT" with a "\n    " line per pin in the same form. Empty when the
    // name is neither.
    std::string GetVarDescription(LPCSTR name);
    std::string GetBlockDescription(LPCSTR name);


    // Hands the program to the code completion link.
    void BindCodeCompletion(DWORD programId);
    // The link itself: bound to the open project's handle as its engine.
    CWEditIntellisense& GetCodeCompletion() { return codeCompletion; }

    CQ2RTCApi& GetTargetConfig() { return rtc; }

private:
    std::string PinLine(DWORD var);

    DWORD editedProgramId = 0;
    CQ2RTCApi rtc;
    CWEditIntellisense codeCompletion;
    BOOL programContent = FALSE;
};
