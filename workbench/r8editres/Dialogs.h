// The dialogs of the shared-dialog library.
#pragma once

#include <windows.h>

#include <cstddef>

namespace r8res
{

// The block record the editors pass (280 bytes, little-endian).
struct BlockRecord
{
    char name[256];
    DWORD id;
    DWORD nbIn;
    DWORD nbOut;
    DWORD instanciable;
    DWORD dbObject;
    DWORD reserved;
};
static_assert(sizeof(BlockRecord) == 280);
static_assert(offsetof(BlockRecord, id) == 256);
static_assert(offsetof(BlockRecord, reserved) == 276);

int SelectBlock(HINSTANCE module, HWND owner, const char* path, BlockRecord* record);
int EditVariableProperties(HINSTANCE module, HWND owner, const char* path, int count, const DWORD* ids);

} // namespace r8res
