// The shared-dialog library's entries (C calling convention). The editors
// call R8RES_SelBlock and R8RES_EditVarProps; the message entries show real
// message boxes; every other entry answers its failure value, 0.
#include "Dialogs.h"

#include <cstdio>
#include <string>

namespace
{

HINSTANCE Module()
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&Module), &module);
    return module;
}

template <class F> int Guard(F f)
{
    try
    {
        return f();
    }
    catch (...)
    {
        return 0;
    }
}

int Box(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return MessageBoxA(owner, text != nullptr ? text : "", caption != nullptr ? caption : "R8Edit", type);
}

} // namespace

#define R8RES extern "C" __declspec(dllexport)

R8RES int __cdecl R8RES_SelBlock(HWND owner, LPCSTR projectPath, r8res::BlockRecord* block)
{
    return Guard([&] { return r8res::SelectBlock(Module(), owner, projectPath, block); });
}

R8RES int __cdecl R8RES_EditVarProps(HWND owner, LPCSTR projectPath, int count, DWORD* ids)
{
    return Guard([&] { return r8res::EditVariableProperties(Module(), owner, projectPath, count, ids); });
}

// Message boxes: the answer of the box (IDOK, IDYES, ...).
R8RES int __cdecl R8RES_MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return Box(owner, text, caption, type);
}
R8RES int __cdecl R8RES_DisplayQuestion(HWND owner, LPCSTR text)
{
    return Box(owner, text, "Question", MB_YESNO | MB_ICONQUESTION);
}
R8RES int __cdecl R8RES_DisplayQuestionAll(HWND owner, LPCSTR text)
{
    return Box(owner, text, "Question", MB_YESNOCANCEL | MB_ICONQUESTION);
}
R8RES int __cdecl R8RES_DisplayError(HWND owner, LPCSTR text)
{
    return Box(owner, text, "Error", MB_OK | MB_ICONERROR);
}
R8RES int __cdecl R8RES_DisplayRangeError(HWND owner, LPCSTR name, long minimum, long maximum)
{
    char text[512];
    std::snprintf(text, sizeof text, "%s must lie between %ld and %ld.", name != nullptr ? name : "The value",
                  minimum, maximum);
    return Box(owner, text, "Error", MB_OK | MB_ICONERROR);
}
R8RES int __cdecl R8RES_DisplayWarning(HWND owner, LPCSTR text)
{
    return Box(owner, text, "Warning", MB_OK | MB_ICONWARNING);
}
R8RES int __cdecl R8RES_DisplayInformation(HWND owner, LPCSTR text)
{
    return Box(owner, text, "Information", MB_OK | MB_ICONINFORMATION);
}

// The dialogs of other editors of the family: not offered by this library.
// The caller clears the arguments (C convention), so none are declared.
#define R8RES_UNAVAILABLE(name)                                                                    \
    R8RES int __cdecl name() { return 0; }
R8RES_UNAVAILABLE(R8RES_SelBlockEx)
R8RES_UNAVAILABLE(R8RES_EditSpy)
R8RES_UNAVAILABLE(R8RES_EditComment)
R8RES_UNAVAILABLE(R8RES_EditStructure)
R8RES_UNAVAILABLE(R8RES_SetString)
R8RES_UNAVAILABLE(R8RES_SetLangString)
R8RES_UNAVAILABLE(R8RES_GetLangString)
R8RES_UNAVAILABLE(R8RES_SelectLang)
R8RES_UNAVAILABLE(R8RES_GetLang)
R8RES_UNAVAILABLE(R8RES_LoadString)
R8RES_UNAVAILABLE(R8RES_EditInitArray)
R8RES_UNAVAILABLE(R8RES_EditGraProps)
R8RES_UNAVAILABLE(R8RES_EditInPlace)
R8RES_UNAVAILABLE(R8RES_EditValue)
R8RES_UNAVAILABLE(R8RES_EditIterate)
R8RES_UNAVAILABLE(R8RES_EditVarPrefix)
R8RES_UNAVAILABLE(R8RES_EditCreateFile)
