// Loader of the workbench's code-completion engine "Q2IS.DLL": loads the
// library when constructed, looks its entries up by name and frees it when
// destroyed. A missing library or entry leaves that pointer null. Every
// entry uses the C calling convention.
#pragma once

#include "support/LibraryBinding.h"

#include "win32/Win32.h"

using PFN_Q2IS_Activate = BOOL(__cdecl*)(DWORD hEngine, DWORD hConnection, BOOL bActive);
using PFN_Q2IS_TakeProgram = BOOL(__cdecl*)(DWORD hEngine, DWORD dwProgram);
using PFN_Q2IS_ChangeProgram = BOOL(__cdecl*)(DWORD hEngine, DWORD dwProgram, DWORD dwFlags,
                                              LPCSTR szText);
using PFN_Q2IS_ReleaseProgram = BOOL(__cdecl*)(DWORD hEngine, DWORD dwProgram, DWORD dwFlags);
using PFN_Q2IS_IsSymbol = BOOL(__cdecl*)(DWORD hEngine, DWORD dwProgram, LPCSTR szSymbol);
using PFN_Q2IS_Misc = LPCSTR(__cdecl*)(DWORD hEngine, DWORD dwProgram, DWORD dwCode, LPCSTR szArg);
using PFN_Q2IS_CloseProject = void(__cdecl*)(DWORD hEngine);

// Q2IS_Misc codes.
enum : DWORD
{
    Q2IS_MISC_COMPLETE = 1, // the symbols starting with szArg, one a line, sorted
};

class CQ2ISApi
{
public:
    CQ2ISApi();
    virtual ~CQ2ISApi();
    CQ2ISApi(const CQ2ISApi&) = delete;
    CQ2ISApi& operator=(const CQ2ISApi&) = delete;

    bool IsLoaded() const { return library.IsLoaded(); }

protected:
    r8::CLibraryBinding library;
    PFN_Q2IS_Activate pActivate = nullptr;
    PFN_Q2IS_TakeProgram pTakeProgram = nullptr;
    PFN_Q2IS_ChangeProgram pChangeProgram = nullptr;
    PFN_Q2IS_ReleaseProgram pReleaseProgram = nullptr;
    PFN_Q2IS_IsSymbol pIsMultiAssigned = nullptr;
    PFN_Q2IS_IsSymbol pIsUndef = nullptr;
    PFN_Q2IS_IsSymbol pIsUnknownSyb = nullptr;
    PFN_Q2IS_Misc pMisc = nullptr;
    PFN_Q2IS_CloseProject pCloseProject = nullptr;
};
