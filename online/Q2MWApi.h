// The runtime middleware library, loaded by name for one client's lifetime;
// every entry is looked up by name and may be missing.
#pragma once

#include "support/LibraryBinding.h"

#include "win32/Win32.h"

using PFN_Q2MW_Connect = DWORD(WINAPI*)(HWND window, UINT message, BOOL flag, DWORD reserved,
                                        LPCSTR user);
using PFN_Q2MW_Disconnect = void(WINAPI*)(DWORD conn);
using PFN_Q2MW_OpenProject = DWORD(WINAPI*)(DWORD conn, LPCSTR path, LPCSTR a, LPCSTR b, DWORD c,
                                            DWORD d);
using PFN_Q2MW_CloseProject = void(WINAPI*)(DWORD conn, DWORD prj);
using PFN_Q2MW_FindSymbolByName = DWORD(WINAPI*)(DWORD conn, DWORD prj, LPCSTR name);
using PFN_Q2MW_Subscribe = DWORD(WINAPI*)(DWORD conn, DWORD prj, LONG id, LPCSTR name,
                                          LPCSTR context);
using PFN_Q2MW_Unsubscribe = DWORD(WINAPI*)(DWORD conn, DWORD prj, LONG id);
using PFN_Q2MW_GetIDBinValue = DWORD(WINAPI*)(DWORD conn, DWORD prj, LONG id, BYTE* type,
                                              DWORD* length, DWORD* value);
using PFN_Q2MW_GetIDStringValue = LPCSTR(WINAPI*)(DWORD conn, DWORD prj, LONG id, DWORD reserved);
// Optional: names the program a project folder opened next loads.
using PFN_Q2MW_SetProgram = DWORD(WINAPI*)(DWORD conn, LPCSTR program);
// Optional: writes a variable (0 on success); the notes' objects use it.
using PFN_Q2MW_WriteValue = DWORD(WINAPI*)(DWORD conn, DWORD prj, LPCSTR name, LPCSTR value);

class CQ2MWApi
{
public:
    CQ2MWApi();
    ~CQ2MWApi();
    CQ2MWApi(const CQ2MWApi&) = delete;
    CQ2MWApi& operator=(const CQ2MWApi&) = delete;

    bool IsLoaded() const { return module.IsLoaded(); }

    PFN_Q2MW_Connect Connect = nullptr;
    PFN_Q2MW_Disconnect Disconnect = nullptr;
    PFN_Q2MW_OpenProject OpenProject = nullptr;
    PFN_Q2MW_CloseProject CloseProject = nullptr;
    PFN_Q2MW_FindSymbolByName FindSymbolByName = nullptr;
    PFN_Q2MW_Subscribe Subscribe = nullptr;
    PFN_Q2MW_Unsubscribe Unsubscribe = nullptr;
    PFN_Q2MW_GetIDBinValue GetIDBinValue = nullptr;
    PFN_Q2MW_GetIDStringValue GetIDStringValue = nullptr;
    PFN_Q2MW_SetProgram SetProgram = nullptr;
    PFN_Q2MW_WriteValue WriteValue = nullptr;

private:
    r8::CLibraryBinding module;
};
