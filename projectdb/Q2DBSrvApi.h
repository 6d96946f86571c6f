// The project database service "Q2DBSrv.dll" with its block registry: entry
// names, function-pointer types and the values both sides rely on. The
// wrappers look every entry up by name; the workbench's stand-in implements
// them. Every entry point uses the WINAPI calling convention and is exported
// undecorated.
//
// Conventions:
// * Handles and object identifiers are 32-bit words, 0 meaning none. An
//   identifier carries its kind in its top byte (Q2DB_KIND_OF), so
//   Q2DB_GetKindOfObject needs nothing else; connections are kind 1 and
//   project handles kind 2.
// * Actions answer a code, Q2DB_OK (0) for success; Q2DB_GetMessage gives
//   its text.
// * Queries answer a text owned by the service, valid until the next query
//   on the same connection (copy it at once), or null when absent; further
//   fields come through output pointers, each of which may be null.
// * Lists come in pairs: a count and a fill call that writes at most
//   `capacity` identifiers and answers how many it wrote.
// * Texts of the block registry are static and stay valid while the
//   library is loaded.
#pragma once

#include "win32/Win32.h"

// Object kinds, as Q2DB_GetKindOfObject answers them.
enum : int
{
    Q2DB_KIND_CLIENT = 1,
    Q2DB_KIND_PROJECT = 2,
    Q2DB_KIND_PROGRAM = 3,
    Q2DB_KIND_GROUP = 4,
    Q2DB_KIND_TYPE = 5,
    Q2DB_KIND_VAR = 6,
    Q2DB_KIND_FOLDER = 8,
    Q2DB_KIND_FILE = 9,
    Q2DB_KIND_STORE = 15, // an auxiliary store handle (Q2DB_OpenXS)
};
constexpr int Q2DB_KIND_OF(DWORD id)
{
    return static_cast<int>(id >> 24);
}

// Result codes of actions.
enum : DWORD
{
    Q2DB_OK = 0,
    Q2DB_E_REFUSED = 1,        // the operation is not available
    Q2DB_E_BADHANDLE = 2,      // no such connection or open project
    Q2DB_E_BADARG = 3,         // a required argument is missing
    Q2DB_E_NOTFOUND = 4,       // no such object
    Q2DB_E_EXISTS = 5,         // the name is already used
    Q2DB_E_BADNAME = 6,        // not a valid identifier
    Q2DB_E_LOCKED = 7,         // locked by another user
    Q2DB_E_NOTLOCKED = 8,      // the object is not locked
    Q2DB_E_WRITE = 9,          // the project file could not be written
    Q2DB_E_READONLY = 10,      // the connection is read-only
    Q2DB_E_PROJECTEXISTS = 11, // the folder already holds a project
    Q2DB_E_FOLDER = 12,        // the project folder could not be made
    Q2DB_E_DAMAGED = 13,       // the file was edited outside and can't be read
    Q2DB_E_MALFORMED = 14,     // the project file is not in the service's format
    Q2DB_E_BADVALUE = 15,      // the value does not fit the type
    Q2DB_E_NOTEMPTY = 16,      // the folder or group still holds objects
    Q2DB_E_INUSE = 17,         // the object is used elsewhere in the project
    Q2DB_E_BADTYPE = 18,       // not a base type allowed here
    Q2DB_E_NOBUFFER = 19,      // nothing serialised to paste
    Q2DB_E_FILE = 20,          // an exchange file can't be read or written
    Q2DB_E_NOPROJECT = 21,     // the folder holds no project
    Q2DB_E_UNREADABLE = 22,    // the change would leave a file the next session can't read
    Q2DB_E_BUSY = 23,          // another process held the project's lock too long
    Q2DB_E_LONGPATH = 24,      // the project path is too long
    Q2DB_E_BADKIND = 43,       // this kind of object can't be locked
    Q2DB_E_UNAVAILABLE = 98,   // the service library or entry is missing
};

// Q2DB_Connect flags.
enum : DWORD
{
    Q2DB_CONNECT_READONLY = 1, // reads only: every change is refused
};

// Group kinds (Q2DB_GetGroupDesc).
enum : DWORD
{
    Q2DB_GROUP_GLOBAL = 1,
    Q2DB_GROUP_LOCAL = 2, // the local variables of one program (its owner)
    Q2DB_GROUP_IO = 3,
};

// Description flags.
enum : DWORD
{
    Q2DB_TYPE_BASIC = 1,  // a standard elementary type
    Q2DB_VAR_INPUT = 8,   // input parameter of a program or user block
    Q2DB_VAR_OUTPUT = 16, // output parameter of a program or user block
    Q2DB_VAR_FLAGGED = 0x100,
    Q2DB_PROG_USERBLOCK = 8,    // a program that is a user block: also a type
    Q2DB_TYPE_ENUM = 2,         // an enumerated type: values "RED,GREEN"
    Q2DB_TYPE_BITFIELD = 4,     // a bit-field type over a base type: values are the bits
    Q2DB_TYPE_USERBLOCK = 8,    // the type of a user block
    Q2DB_TYPE_HIDDENBLOCK = 64, // a user block imported without its source
};

// Properties of the project itself (object 0 or the project handle).
enum : int
{
    Q2DB_PROP_DESCRIPTION = 1,
};

// Properties of objects.
enum : int
{
    Q2DB_PROP_DIM = 2,   // a variable's array dimensions ("1..10" or "0..3,0..7")
    Q2DB_PROP_ORDER = 8, // a flagged variable's place in the exchange order
};

// Configuration lock modes (Q2DB_LockConfig).
enum : DWORD
{
    Q2DB_CONFIG_EDIT = 1,
    Q2DB_CONFIG_BUILD = 5,
};

// Source-control states (Q2DB_SetSCState).
enum : DWORD
{
    Q2DB_SC_NONE = 0,
    Q2DB_SC_CHECKEDIN = 1,
    Q2DB_SC_CHECKEDOUT = 2,
};

// Sort options of Q2DB_GetSortedChildren and Q2DB_GetSortedVars: 0 keeps
// the creation order. Groups take Q2DB_SORT_BY_NAME or, with the top bit
// set, a local group's identifier: the groups that program can see.
enum : DWORD
{
    Q2DB_SORT_NONE = 0,
    Q2DB_SORT_BY_NAME = 1,
    Q2DB_SORT_BY_TYPE = 2,
    Q2DB_SORT_BY_ALIAS = 3,
    Q2DB_GROUPS_OF_PROGRAM = 0x80000000,
};

// Change events, posted to the notification window of every other
// connection that has the same project open: message = the one given to
// Q2DB_Connect, wParam = code, lParam = the object concerned.
enum : DWORD
{
    Q2DB_EVT_GROUPS = 0x010002,            // a group was created
    Q2DB_EVT_VAR_CREATED = 0x020004,       // lParam: the variable
    Q2DB_EVT_VAR_DELETED = 0x020008,       // lParam: the variable
    Q2DB_EVT_VAR_CHANGED = 0x02000A,       // description or comment
    Q2DB_EVT_TYPE_CREATED = 0x050007,      // lParam: the type
    Q2DB_EVT_LOCKED = 0x070002,            // lParam: the object
    Q2DB_EVT_UNLOCKED = 0x070003,          // lParam: the object
    Q2DB_EVT_COMMENT = 0x070005,           // comment of a program, group or type
    Q2DB_EVT_PROGRAMS = 0x090001,          // a program was created or deleted
    Q2DB_EVT_PROGRAM_RENAMED = 0x090003,   // lParam: the program
    Q2DB_EVT_PROGRAM_CHANGED = 0x40000000, // its content was saved
    Q2DB_EVT_PROPERTIES = 0x8000000C,      // a project property changed
    Q2DB_EVT_TYPES = 0x050008,             // a type was renamed, deleted or changed
    Q2DB_EVT_FOLDERS = 0x0A0001,           // folders or files changed
    Q2DB_EVT_CONFIG = 0x0B0001,            // the configuration was locked, unlocked or saved
    Q2DB_EVT_PROJECT = 0x0B0002,           // project-wide settings or marks changed
    Q2DB_EVT_RELOADED = 0x0B0003,          // the project was read again from its file
};

// Kinds of a registry block (Q2DBReg_GetBlockDesc).
enum : DWORD
{
    Q2DBREG_OPERATOR = 1,
    Q2DBREG_FUNCTION = 2,
    Q2DBREG_FUNCTION_BLOCK = 3,
};

// Connection and project.
using PFN_Q2DB_Connect = DWORD(WINAPI*)(HWND hNotify, UINT msg, DWORD flags, DWORD reserved,
                                        LPCSTR user);
using PFN_Q2DB_Disconnect = void(WINAPI*)(DWORD hConn);
using PFN_Q2DB_CreateProject = DWORD(WINAPI*)(DWORD hConn, LPCSTR path);
using PFN_Q2DB_OpenProject = DWORD(WINAPI*)(DWORD hConn, LPCSTR path);
using PFN_Q2DB_CloseProject = void(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_GetMessage = LPCSTR(WINAPI*)(DWORD code);
using PFN_Q2DB_GetClientName = LPCSTR(WINAPI*)(DWORD hConn);
using PFN_Q2DB_GetProjectPath = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_EnableEvents = void(WINAPI*)(DWORD hConn, BOOL enable);
using PFN_Q2DB_GetKindOfObject = int(WINAPI*)(DWORD id);
using PFN_Q2DB_GetProperty = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD object, int prop);
using PFN_Q2DB_SetProperty = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD object, int prop,
                                            LPCSTR value);

// Programs. The language of a program is its kind of source (1 SFC, ...).
// An SFC program's chart source is "<project folder>\<name>.sfc", any other
// program's source "<name>.src" (Q2DB_GetProgramPath).
enum : DWORD
{
    Q2DB_LANG_SFC = 1,
};
using PFN_Q2DB_GetNbProgram = int(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_GetPrograms = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity);
using PFN_Q2DB_FindProgram = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name);
using PFN_Q2DB_GetProgramDesc = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD* language,
                                                DWORD* flags, DWORD* group);
using PFN_Q2DB_CreateProgram = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD language,
                                              DWORD flags, DWORD* newId);
using PFN_Q2DB_RenameProgram = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name);
using PFN_Q2DB_DeleteProgram = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_SaveProgramChanges = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_GetUDFBNbIO = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, int* nbIn,
                                            int* nbOut);

// Groups. Option 1 sorts by name; any other keeps the creation order.
using PFN_Q2DB_GetNbGroup = int(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_GetSortedGroups = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD option, DWORD* ids,
                                              int capacity);
using PFN_Q2DB_FindGroup = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name);
using PFN_Q2DB_GetGroupDesc = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD* kind,
                                              DWORD* owner);
using PFN_Q2DB_CreateIOGroup = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD* newId);

// Variables. Q2DB_FindVar looks in the global and I/O groups.
using PFN_Q2DB_GetNbVar = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD group);
using PFN_Q2DB_GetVars = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD group, DWORD* ids,
                                      int capacity);
using PFN_Q2DB_FindVar = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name);
using PFN_Q2DB_FindVarInGroup = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD group, LPCSTR name);
using PFN_Q2DB_GetVarDesc = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD* type,
                                            DWORD* flags, DWORD* group);
using PFN_Q2DB_CreateVar = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD group, LPCSTR name,
                                          DWORD type, DWORD flags, DWORD* newId);
using PFN_Q2DB_DeleteVar = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_SetVarDesc = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD type,
                                           DWORD flags);

// Types.
using PFN_Q2DB_GetNbType = int(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_GetTypes = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity);
using PFN_Q2DB_FindType = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name);
using PFN_Q2DB_GetTypeDesc = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD* flags);

// Comments of programs, groups, types and variables.
using PFN_Q2DB_GetComment = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_GetCommentLength = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_SetComment = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR text);

// Locks, held by the connection's user and kept in the project.
using PFN_Q2DB_LockObject = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_LockVar = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD group, DWORD id);
using PFN_Q2DB_IsObjectLocked = BOOL(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_GetOwner = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);

// Shapes shared by many entries of the wider service.
using PFN_Q2DB_Code = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_CodeId = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_CodeIdId = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD other);
using PFN_Q2DB_CodeIdText = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR text);
using PFN_Q2DB_CodeText = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR text);
using PFN_Q2DB_CodeIdTextNew = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR text,
                                              DWORD* newId);
using PFN_Q2DB_CodeTextTextNew = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name, LPCSTR text,
                                                DWORD* newId);
using PFN_Q2DB_Text = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_TextId = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_TextIdOut = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD* out);
using PFN_Q2DB_NumberId = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id);
using PFN_Q2DB_Number = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_FindIn = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD scope, LPCSTR name);
using PFN_Q2DB_Count = int(WINAPI*)(DWORD hConn, DWORD hPrj);
using PFN_Q2DB_CountOf = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD of);
using PFN_Q2DB_Fill = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD* ids, int capacity);
using PFN_Q2DB_FillOf = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD of, DWORD* ids, int capacity);
using PFN_Q2DB_FillSorted = int(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD of, DWORD option,
                                         DWORD* ids, int capacity);
using PFN_Q2DB_CheckValue = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR value);

// Project administration.
using PFN_Q2DB_DeleteProject = DWORD(WINAPI*)(DWORD hConn, LPCSTR path);
using PFN_Q2DB_CopyProjectDCL = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR destination);
using PFN_Q2DB_DispatchEvent = int(WINAPI*)(DWORD hConn);
using PFN_Q2DB_OpenXS = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name);
using PFN_Q2DB_CloseXS = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD hStore);
// The languages offered, one bit each (Q2DB_LANGUAGE_BIT): those of the
// active target configuration of the project the handles name, or, given
// none, of the one project this process has open; every language when
// there is no such project or it has no configuration.
using PFN_Q2DB_LgAvail = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj);
// The connection that opened a project handle (0: none); the editor itself
// does not call it.
using PFN_Q2DB_GetProjectConnection = DWORD(WINAPI*)(DWORD hPrj);
constexpr DWORD Q2DB_LANGUAGE_BIT(DWORD language)
{
    switch (language)
    {
    case 1:
        return 16;
    case 2:
        return 1;
    case 4:
        return 4;
    case 8:
        return 8;
    case 16:
        return 2;
    case 32:
        return 32;
    case 64:
        return 64;
    case 128:
        return 256;
    case 1024:
        return 128;
    default:
        return 0;
    }
}
// Why the last Q2DB_OpenProject of the connection failed: its code, with the
// file's line and reason through detail.
using PFN_Q2DB_GetOpenError = DWORD(WINAPI*)(DWORD hConn, LPCSTR* detail);
using PFN_Q2DB_GetHotSettings = LPCSTR(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD* sizing);
using PFN_Q2DB_SetBool = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, BOOL value);
using PFN_Q2DB_ProgramEx = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD language,
                                          DWORD flags, DWORD folder, DWORD* newId);
using PFN_Q2DB_CanCreateProgram = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR name,
                                                 DWORD language, DWORD flags);
using PFN_Q2DB_CanSetVarDesc = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD id, DWORD type,
                                              DWORD flags);
using PFN_Q2DB_CreateFolder = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD parent, LPCSTR name,
                                             DWORD* newId);
using PFN_Q2DB_GetSerBuffer = LPCSTR(WINAPI*)(DWORD hConn, DWORD* size);
using PFN_Q2DB_SetSerBuffer = DWORD(WINAPI*)(DWORD hConn, LPCSTR text);
using PFN_Q2DB_ReleaseSerBuffer = void(WINAPI*)(DWORD hConn);
using PFN_Q2DB_PasteSerializedVar = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, DWORD group,
                                                   int* pasted);
using PFN_Q2DB_ImportProgram = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, LPCSTR file, DWORD* newId);
using PFN_Q2DB_GetImportProgramName = LPCSTR(WINAPI*)(DWORD hConn, LPCSTR file);
using PFN_Q2DB_LookForNewFiles = DWORD(WINAPI*)(DWORD hConn, DWORD hPrj, int* found);

// Block registry: the standard blocks, by name (without regard to case) or
// identifier; pins by index from 0, their type name through `type`.
using PFN_Q2DBReg_FindBlock = DWORD(WINAPI*)(LPCSTR name);
using PFN_Q2DBReg_GetBlockDesc = LPCSTR(WINAPI*)(DWORD id, int* nbIn, int* nbOut, DWORD* kind);
using PFN_Q2DBReg_GetBlockPin = LPCSTR(WINAPI*)(DWORD id, int index, LPCSTR* type);
using PFN_Q2DBReg_BlockNeed = BOOL(WINAPI*)(DWORD id);

// Entry names, in one table so the loader, the service's declarations and
// the tests agree on them. Q2DB_ENTRIES are the service calls the wrapper
// chain forwards to, in the order of the chain's levels; Q2DBREG_ENTRIES are
// the block registry's.
#define Q2DB_ENTRIES(X)                                                                            \
    X(Q2DB_Connect, PFN_Q2DB_Connect)                                                              \
    X(Q2DB_Disconnect, PFN_Q2DB_Disconnect)                                                        \
    X(Q2DB_CreateProject, PFN_Q2DB_CreateProject)                                                  \
    X(Q2DB_OpenProject, PFN_Q2DB_OpenProject)                                                      \
    X(Q2DB_CloseProject, PFN_Q2DB_CloseProject)                                                    \
    X(Q2DB_DeleteProject, PFN_Q2DB_DeleteProject)                                                  \
    X(Q2DB_CopyProjectDCL, PFN_Q2DB_CopyProjectDCL)                                                \
    X(Q2DB_GetOpenError, PFN_Q2DB_GetOpenError)                                                    \
    X(Q2DB_GetMessage, PFN_Q2DB_GetMessage)                                                        \
    X(Q2DB_GetClientName, PFN_Q2DB_GetClientName)                                                  \
    X(Q2DB_GetProjectPath, PFN_Q2DB_GetProjectPath)                                                \
    X(Q2DB_EnableEvents, PFN_Q2DB_EnableEvents)                                                    \
    X(Q2DB_DispatchEvent, PFN_Q2DB_DispatchEvent)                                                  \
    X(Q2DB_OpenXS, PFN_Q2DB_OpenXS)                                                                \
    X(Q2DB_CloseXS, PFN_Q2DB_CloseXS)                                                              \
    X(Q2DB_LgAvail, PFN_Q2DB_LgAvail)                                                              \
    X(Q2DB_GetKindOfObject, PFN_Q2DB_GetKindOfObject)                                              \
    X(Q2DB_GetProperty, PFN_Q2DB_GetProperty)                                                      \
    X(Q2DB_SetProperty, PFN_Q2DB_SetProperty)                                                      \
    X(Q2DB_RemoveProperties, PFN_Q2DB_CodeId)                                                      \
    X(Q2DB_GetNbProp, PFN_Q2DB_CountOf)                                                            \
    X(Q2DB_GetProps, PFN_Q2DB_FillOf)                                                              \
    X(Q2DB_GetNbProgram, PFN_Q2DB_GetNbProgram)                                                    \
    X(Q2DB_GetPrograms, PFN_Q2DB_GetPrograms)                                                      \
    X(Q2DB_FindProgram, PFN_Q2DB_FindProgram)                                                      \
    X(Q2DB_GetProgramDesc, PFN_Q2DB_GetProgramDesc)                                                \
    X(Q2DB_CreateProgram, PFN_Q2DB_CreateProgram)                                                  \
    X(Q2DB_RenameProgram, PFN_Q2DB_RenameProgram)                                                  \
    X(Q2DB_DeleteProgram, PFN_Q2DB_DeleteProgram)                                                  \
    X(Q2DB_SaveProgramChanges, PFN_Q2DB_SaveProgramChanges)                                        \
    X(Q2DB_GetUDFBNbIO, PFN_Q2DB_GetUDFBNbIO)                                                      \
    X(Q2DB_GetNbChildren, PFN_Q2DB_CountOf)                                                        \
    X(Q2DB_GetSortedChildren, PFN_Q2DB_FillSorted)                                                 \
    X(Q2DB_GetNbGroup, PFN_Q2DB_GetNbGroup)                                                        \
    X(Q2DB_GetSortedGroups, PFN_Q2DB_GetSortedGroups)                                              \
    X(Q2DB_FindGroup, PFN_Q2DB_FindGroup)                                                          \
    X(Q2DB_GetGroupDesc, PFN_Q2DB_GetGroupDesc)                                                    \
    X(Q2DB_CreateIOGroup, PFN_Q2DB_CreateIOGroup)                                                  \
    X(Q2DB_GetNbVar, PFN_Q2DB_GetNbVar)                                                            \
    X(Q2DB_GetVars, PFN_Q2DB_GetVars)                                                              \
    X(Q2DB_GetSortedVars, PFN_Q2DB_FillSorted)                                                     \
    X(Q2DB_FindVar, PFN_Q2DB_FindVar)                                                              \
    X(Q2DB_FindVarInGroup, PFN_Q2DB_FindVarInGroup)                                                \
    X(Q2DB_FindProgramVar, PFN_Q2DB_FindIn)                                                        \
    X(Q2DB_GetVarDesc, PFN_Q2DB_GetVarDesc)                                                        \
    X(Q2DB_CreateVar, PFN_Q2DB_CreateVar)                                                          \
    X(Q2DB_DeleteVar, PFN_Q2DB_DeleteVar)                                                          \
    X(Q2DB_SetVarDesc, PFN_Q2DB_SetVarDesc)                                                        \
    X(Q2DB_GetNbType, PFN_Q2DB_GetNbType)                                                          \
    X(Q2DB_GetTypes, PFN_Q2DB_GetTypes)                                                            \
    X(Q2DB_FindType, PFN_Q2DB_FindType)                                                            \
    X(Q2DB_GetTypeDesc, PFN_Q2DB_GetTypeDesc)                                                      \
    X(Q2DB_GetNbTypeParam, PFN_Q2DB_CountOf)                                                       \
    X(Q2DB_GetTypeParams, PFN_Q2DB_FillOf)                                                         \
    X(Q2DB_GetNbFolder, PFN_Q2DB_Count)                                                            \
    X(Q2DB_GetFolders, PFN_Q2DB_Fill)                                                              \
    X(Q2DB_GetNbFolderProg, PFN_Q2DB_CountOf)                                                      \
    X(Q2DB_GetFolderProgs, PFN_Q2DB_FillOf)                                                        \
    X(Q2DB_GetNbFile, PFN_Q2DB_Count)                                                              \
    X(Q2DB_GetFiles, PFN_Q2DB_Fill)                                                                \
    X(Q2DB_GetEventListSize, PFN_Q2DB_Count)                                                       \
    X(Q2DB_GetEventList, PFN_Q2DB_Fill)                                                            \
    X(Q2DB_FindFile, PFN_Q2DB_FindProgram)                                                         \
    X(Q2DB_GetComment, PFN_Q2DB_GetComment)                                                        \
    X(Q2DB_GetCommentLength, PFN_Q2DB_GetCommentLength)                                            \
    X(Q2DB_SetComment, PFN_Q2DB_SetComment)                                                        \
    X(Q2DB_LockProgram, PFN_Q2DB_LockObject)                                                       \
    X(Q2DB_UnlockProgram, PFN_Q2DB_LockObject)                                                     \
    X(Q2DB_LockGroup, PFN_Q2DB_LockObject)                                                         \
    X(Q2DB_UnlockGroup, PFN_Q2DB_LockObject)                                                       \
    X(Q2DB_LockGroupEx, PFN_Q2DB_LockObject)                                                       \
    X(Q2DB_UnlockGroupEx, PFN_Q2DB_LockObject)                                                     \
    X(Q2DB_LockVar, PFN_Q2DB_LockVar)                                                              \
    X(Q2DB_UnlockVar, PFN_Q2DB_LockVar)                                                            \
    X(Q2DB_LockFile, PFN_Q2DB_LockObject)                                                          \
    X(Q2DB_UnlockFile, PFN_Q2DB_LockObject)                                                        \
    X(Q2DB_IsObjectLocked, PFN_Q2DB_IsObjectLocked)                                                \
    X(Q2DB_GetProgramOwner, PFN_Q2DB_GetOwner)                                                     \
    X(Q2DB_GetGroupOwner, PFN_Q2DB_GetOwner)                                                       \
    X(Q2DB_GetVarOwner, PFN_Q2DB_GetOwner)                                                         \
    X(Q2DB_GetProgramPath, PFN_Q2DB_TextId)                                                        \
    X(Q2DB_GetGlobalFilePath, PFN_Q2DB_Text)                                                       \
    X(Q2DB_GetEqvPath, PFN_Q2DB_Text)                                                              \
    X(Q2DB_GetHistoryPath, PFN_Q2DB_Text)                                                          \
    X(Q2DB_GetFolderProgramPath, PFN_Q2DB_TextId)                                                  \
    X(Q2DB_GetFolderDesc, PFN_Q2DB_TextIdOut)                                                      \
    X(Q2DB_GetFileDesc, PFN_Q2DB_TextIdOut)                                                        \
    X(Q2DB_GetVarGroup, PFN_Q2DB_NumberId)                                                         \
    X(Q2DB_GetVarInitValue, PFN_Q2DB_TextId)                                                       \
    X(Q2DB_GetVarIOAlias, PFN_Q2DB_TextId)                                                         \
    X(Q2DB_GetVarPrevName, PFN_Q2DB_TextId)                                                        \
    X(Q2DB_GetProgramSchedule, PFN_Q2DB_NumberId)                                                  \
    X(Q2DB_GetProgramOnCallFlag, PFN_Q2DB_NumberId)                                                \
    X(Q2DB_GetProgramFolder, PFN_Q2DB_NumberId)                                                    \
    X(Q2DB_GetCmpType, PFN_Q2DB_TextId)                                                            \
    X(Q2DB_GetEnumTypeValues, PFN_Q2DB_TextId)                                                     \
    X(Q2DB_GetBitFieldType, PFN_Q2DB_TextId)                                                       \
    X(Q2DB_SerUserGroups, PFN_Q2DB_Text)                                                           \
    X(Q2DB_GetProjectDateStamp, PFN_Q2DB_Number)                                                   \
    X(Q2DB_IsHotEnabled, PFN_Q2DB_Number)                                                          \
    X(Q2DB_GetHotSettings, PFN_Q2DB_GetHotSettings)                                                \
    X(Q2DB_CheckSymbol, PFN_Q2DB_CodeText)                                                         \
    X(Q2DB_CheckValue, PFN_Q2DB_CheckValue)                                                        \
    X(Q2DB_CheckVarInitValue, PFN_Q2DB_CheckValue)                                                 \
    X(Q2DB_IsEqv, PFN_Q2DB_CodeText)                                                               \
    X(Q2DB_GetGhostName, PFN_Q2DB_TextId)                                                          \
    X(Q2DB_GetEventName, PFN_Q2DB_TextId)                                                          \
    X(Q2DB_GetEventDesc, PFN_Q2DB_TextId)                                                          \
    X(Q2DB_GetSCState, PFN_Q2DB_NumberId)                                                          \
    X(Q2DB_LockConfig, PFN_Q2DB_CodeId)                                                            \
    X(Q2DB_UnlockConfig, PFN_Q2DB_CodeId)                                                          \
    X(Q2DB_SaveConfigChanges, PFN_Q2DB_Code)                                                       \
    X(Q2DB_SaveFileChanges, PFN_Q2DB_CodeId)                                                       \
    X(Q2DB_SaveProject, PFN_Q2DB_Code)                                                             \
    X(Q2DB_RegisterProgramChanges, PFN_Q2DB_CodeId)                                                \
    X(Q2DB_SetProjectModified, PFN_Q2DB_Code)                                                      \
    X(Q2DB_ResetModifMark, PFN_Q2DB_Code)                                                          \
    X(Q2DB_PutHotSettings, PFN_Q2DB_CodeText)                                                      \
    X(Q2DB_SetHotSizing, PFN_Q2DB_CodeId)                                                          \
    X(Q2DB_EnableHot, PFN_Q2DB_Code)                                                               \
    X(Q2DB_DisableHot, PFN_Q2DB_Code)                                                              \
    X(Q2DB_CleanHotTracks, PFN_Q2DB_Code)                                                          \
    X(Q2DB_OmitGroupSaving, PFN_Q2DB_SetBool)                                                      \
    X(Q2DB_CreateProgramEx, PFN_Q2DB_ProgramEx)                                                    \
    X(Q2DB_CanCreateProgram, PFN_Q2DB_CanCreateProgram)                                            \
    X(Q2DB_CopyProgram, PFN_Q2DB_CodeIdTextNew)                                                    \
    X(Q2DB_MoveProgram, PFN_Q2DB_CodeIdId)                                                         \
    X(Q2DB_ChangeProgramLanguage, PFN_Q2DB_CodeIdId)                                               \
    X(Q2DB_SetProgramSchedule, PFN_Q2DB_CodeIdId)                                                  \
    X(Q2DB_SetProgramOnCallFlag, PFN_Q2DB_SetBool)                                                 \
    X(Q2DB_CreateEnumType, PFN_Q2DB_CodeTextTextNew)                                               \
    X(Q2DB_CreateBitFieldType, PFN_Q2DB_CodeTextTextNew)                                           \
    X(Q2DB_RenameType, PFN_Q2DB_CodeIdText)                                                        \
    X(Q2DB_DeleteType, PFN_Q2DB_CodeId)                                                            \
    X(Q2DB_SetEnumTypeValues, PFN_Q2DB_CodeIdText)                                                 \
    X(Q2DB_SetBitFieldType, PFN_Q2DB_CodeIdText)                                                   \
    X(Q2DB_DeleteIOGroup, PFN_Q2DB_CodeId)                                                         \
    X(Q2DB_RenameVar, PFN_Q2DB_CodeIdText)                                                         \
    X(Q2DB_CanRenameVar, PFN_Q2DB_CodeIdText)                                                      \
    X(Q2DB_MoveVar, PFN_Q2DB_CodeIdId)                                                             \
    X(Q2DB_CanSetVarDesc, PFN_Q2DB_CanSetVarDesc)                                                  \
    X(Q2DB_SetVarInitValue, PFN_Q2DB_CodeIdText)                                                   \
    X(Q2DB_SetVarIOAlias, PFN_Q2DB_CodeIdText)                                                     \
    X(Q2DB_CanSetVarIOAlias, PFN_Q2DB_CodeIdText)                                                  \
    X(Q2DB_CreateFolder, PFN_Q2DB_CreateFolder)                                                    \
    X(Q2DB_DeleteFolder, PFN_Q2DB_CodeId)                                                          \
    X(Q2DB_RenameFolder, PFN_Q2DB_CodeIdText)                                                      \
    X(Q2DB_MoveFolder, PFN_Q2DB_CodeIdId)                                                          \
    X(Q2DB_CanMoveFolder, PFN_Q2DB_CodeIdId)                                                       \
    X(Q2DB_MoveProgramToFolder, PFN_Q2DB_CodeIdId)                                                 \
    X(Q2DB_CanMoveProgramToFolder, PFN_Q2DB_CodeIdId)                                              \
    X(Q2DB_CreateFile, PFN_Q2DB_CreateFolder)                                                      \
    X(Q2DB_CanCreateFile, PFN_Q2DB_CodeIdText)                                                     \
    X(Q2DB_RenameFile, PFN_Q2DB_CodeIdText)                                                        \
    X(Q2DB_CopyFile, PFN_Q2DB_CodeIdTextNew)                                                       \
    X(Q2DB_DeleteFile, PFN_Q2DB_CodeId)                                                            \
    X(Q2DB_SerializeVar, PFN_Q2DB_CodeId)                                                          \
    X(Q2DB_PasteSerializedVar, PFN_Q2DB_PasteSerializedVar)                                        \
    X(Q2DB_GetSerBuffer, PFN_Q2DB_GetSerBuffer)                                                    \
    X(Q2DB_SetSerBuffer, PFN_Q2DB_SetSerBuffer)                                                    \
    X(Q2DB_RealeaseSerBuffer, PFN_Q2DB_ReleaseSerBuffer)                                           \
    X(Q2DB_WantVarEdit, PFN_Q2DB_CodeId)                                                           \
    X(Q2DB_ExportProgram, PFN_Q2DB_CodeIdText)                                                     \
    X(Q2DB_ExportHiddenUDFB, PFN_Q2DB_CodeIdText)                                                  \
    X(Q2DB_ImportProgram, PFN_Q2DB_ImportProgram)                                                  \
    X(Q2DB_GetImportProgramName, PFN_Q2DB_GetImportProgramName)                                    \
    X(Q2DB_LookForNewFiles, PFN_Q2DB_LookForNewFiles)                                              \
    X(Q2DB_SetSCState, PFN_Q2DB_CodeIdId)                                                          \
    X(Q2DB_SCReloaded, PFN_Q2DB_Code)

#define Q2DBREG_ENTRIES(X)                                                                         \
    X(Q2DBReg_FindBlock, PFN_Q2DBReg_FindBlock)                                                    \
    X(Q2DBReg_GetBlockDesc, PFN_Q2DBReg_GetBlockDesc)                                              \
    X(Q2DBReg_GetBlockInput, PFN_Q2DBReg_GetBlockPin)                                              \
    X(Q2DBReg_GetBlockOutput, PFN_Q2DBReg_GetBlockPin)                                             \
    X(Q2DBReg_BlockNeedEN, PFN_Q2DBReg_BlockNeed)                                                  \
    X(Q2DBReg_BlockNeedENO, PFN_Q2DBReg_BlockNeed)

// The file name the wrappers load.
#define Q2DBSRV_LIBRARY "Q2DBSrv.dll"
// The project's content, a text file in the project folder.
#define Q2DBSRV_PROJECT_FILE "project.q2db"
// The target configuration, a text file beside it.
#define Q2RTC_CONFIG_FILE "target.q2rtc"
