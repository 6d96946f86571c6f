// The records a drag event and its answer carry between the drop target, the
// window and its drop handler. Each is five 32-bit fields in the 32-bit
// library (the data object is a pointer, so it widens in a 64-bit build).
#pragma once

#include "win32/Win32.h"

#include <objidl.h>

#include <cstddef>

// WM_RTLDRAGDROP: wParam the event code, lParam the address of a
// str_DragEvent (0 for leave); the answer is the drop effect.
constexpr UINT WM_RTLDRAGDROP = 0x0720;

enum R8DragEventCode : int
{
    kDragEnter = 1,
    kDragOver = 2,
    kDragDrop = 3,
    kDragLeave = 4,
};

struct str_DragEvent
{
    IDataObject* dataObject;
    DWORD keyState;   // enter and over only
    DWORD dropEffect; // drop only
    LONG x;           // client coordinates
    LONG y;
};
static_assert(offsetof(str_DragEvent, keyState) == sizeof(void*));
static_assert(offsetof(str_DragEvent, y) == sizeof(void*) + 12);
static_assert(sizeof(void*) != 4 || sizeof(str_DragEvent) == 20);

struct str_DropResult
{
    DWORD copy;
    DWORD move;
    DWORD foreign;
    DWORD format;
    DWORD setFocus;
};
static_assert(sizeof(str_DropResult) == 20);
static_assert(offsetof(str_DropResult, format) == 12);
