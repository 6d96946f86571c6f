// Loader of the workbench's shared-dialog library "R8EditRes.dll", made on
// the stack for one use: loads the library, looks its entries up by name and
// frees it when destroyed. A missing library or entry leaves it null, and the
// calls then do nothing and answer 0.
#pragma once

#include "frame/R8EditTypes.h"
#include "support/LibraryBinding.h"

class CR8EditResApi
{
public:
    CR8EditResApi();
    ~CR8EditResApi();
    CR8EditResApi(const CR8EditResApi&) = delete;
    CR8EditResApi& operator=(const CR8EditResApi&) = delete;

    bool IsLoaded() const { return library.IsLoaded(); }

    // Modal block selection; non-zero when the user chose a block, written into block.
    int SelBlock(HWND owner, LPCSTR projectPath, str_R8Block* block);
    // Modal variable properties for count identifiers (count at least 1).
    int EditVarProps(HWND owner, LPCSTR projectPath, int count, DWORD* ids);

    // The entry named name, or null (also for a name outside the family's list).
    r8::LibraryAddress Entry(const char* name) const;

private:
    r8::CLibraryBinding library;
};

// Calls "Q2HLP_Call" of the help library for one request; nothing happens
// when the library or its entry is missing.
void CallHelp(HWND owner, LPCSTR group, LPCSTR topic);

// Help on an element kind: group "SFC" with the kind's help keyword, or the
// chart editor's contents ("R8DlgProgramSFC", "Topics") when there is no
// keyword (null or empty).
void R8EditHelp(HWND owner, LPCSTR keyword);
