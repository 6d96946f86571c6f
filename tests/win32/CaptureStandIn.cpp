// A stand-in that only records: built three times, as Q2IS.DLL, R8EditRes.dll
// and Q2HLP.dll, into a folder of their own, so a test program beside them
// sees every call the editor makes and its arguments byte for byte.
// Capture_Log answers the calls so far, one a line; Capture_Clear empties it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace
{

std::string& Log()
{
    static std::string log;
    return log;
}

void Note(const std::string& line)
{
    Log() += line;
    Log() += '\n';
}

std::string Hex(const void* data, std::size_t size)
{
    std::string text;
    const auto* bytes = static_cast<const unsigned char*>(data);
    char two[3];
    for (std::size_t i = 0; i < size; ++i)
    {
        std::snprintf(two, sizeof two, "%02x", bytes[i]);
        text += two;
    }
    return text;
}

std::string Text(LPCSTR text)
{
    return text != nullptr ? text : "(null)";
}

std::string Number(DWORD n)
{
    return std::to_string(n);
}

} // namespace

#define CAPTURE extern "C" __declspec(dllexport)

CAPTURE LPCSTR __cdecl Capture_Log()
{
    return Log().c_str();
}

CAPTURE void __cdecl Capture_Clear()
{
    Log().clear();
}

// Code completion.
CAPTURE BOOL __cdecl Q2IS_Activate(DWORD engine, DWORD connection, BOOL active)
{
    Note("Activate " + Number(engine) + " " + Number(connection) + " " + Number(active));
    return TRUE;
}
CAPTURE BOOL __cdecl Q2IS_TakeProgram(DWORD engine, DWORD program)
{
    Note("TakeProgram " + Number(engine) + " " + Number(program));
    return TRUE;
}
CAPTURE BOOL __cdecl Q2IS_ChangeProgram(DWORD engine, DWORD program, DWORD flags, LPCSTR text)
{
    Note("ChangeProgram " + Number(engine) + " " + Number(program) + " " + Number(flags) + " " +
         Hex(text, text != nullptr ? lstrlenA(text) : 0));
    return TRUE;
}
CAPTURE BOOL __cdecl Q2IS_ReleaseProgram(DWORD engine, DWORD program, DWORD flags)
{
    Note("ReleaseProgram " + Number(engine) + " " + Number(program) + " " + Number(flags));
    return TRUE;
}
CAPTURE BOOL __cdecl Q2IS_IsMultiAssigned(DWORD, DWORD, LPCSTR)
{
    return FALSE;
}
CAPTURE BOOL __cdecl Q2IS_IsUndef(DWORD, DWORD, LPCSTR)
{
    return FALSE;
}
CAPTURE BOOL __cdecl Q2IS_IsUnknownSyb(DWORD, DWORD, LPCSTR)
{
    return FALSE;
}
CAPTURE LPCSTR __cdecl Q2IS_Misc(DWORD, DWORD, DWORD, LPCSTR)
{
    return "";
}
CAPTURE void __cdecl Q2IS_CloseProject(DWORD) {}

// Shared dialogs: the two the editor calls.
struct Block
{
    char name[256];
    DWORD words[6];
};
static_assert(sizeof(Block) == 280);

CAPTURE int __cdecl R8RES_SelBlock(HWND owner, LPCSTR path, Block* block)
{
    Note("SelBlock " + Number(owner != nullptr) + " " + Text(path) + " " +
         (block != nullptr ? Hex(block, sizeof *block) : std::string("(null)")));
    if (block == nullptr)
        return 0;
    // Chooses "TON" as a real dialog would write it.
    Block chosen = {};
    lstrcpynA(chosen.name, "TON", sizeof chosen.name);
    chosen.words[0] = 20;
    chosen.words[1] = 2;
    chosen.words[2] = 2;
    chosen.words[3] = 1;
    *block = chosen;
    return 1;
}

CAPTURE int __cdecl R8RES_EditVarProps(HWND owner, LPCSTR path, int count, DWORD* ids)
{
    std::string line = "EditVarProps " + Number(owner != nullptr) + " " + Text(path) + " " +
                       std::to_string(count);
    for (int i = 0; ids != nullptr && i < count; ++i)
        line += " " + Number(ids[i]);
    Note(line);
    if (ids != nullptr && count > 0)
        ids[0] = 0xDEAD; // the editor's list must not see this
    return 1;
}

// Help.
CAPTURE int __cdecl Q2HLP_Call(HWND owner, LPCSTR group, LPCSTR topic)
{
    Note("Help " + Number(owner != nullptr) + " " + Text(group) + " " + Text(topic));
    return 1;
}
