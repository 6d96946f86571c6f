/*
 * Binds entries of R8EditRes.dll by name and wraps two of them, block selection and variable
 * properties, each answering 0 when its entry is missing. It also sends help requests to
 * Q2HLP.dll, choosing the group and the topic from an element kind's keyword.
 */
#include "frame/R8EditResApi.h"

namespace
{

// Every entry the family's loader looks up; this module calls two of them.
const char* const kEntryNames[] = {
    "R8RES_SelBlock",
    "R8RES_SelBlockEx",
    "R8RES_EditSpy",
    "R8RES_EditVarProps",
    "R8RES_EditComment",
    "R8RES_EditStructure",
    "R8RES_SetString",
    "R8RES_SetLangString",
    "R8RES_GetLangString",
    "R8RES_SelectLang",
    "R8RES_GetLang",
    "R8RES_LoadString",
    "R8RES_EditInitArray",
    "R8RES_EditGraProps",
    "R8RES_EditInPlace",
    "R8RES_EditValue",
    "R8RES_MessageBox",
    "R8RES_DisplayQuestion",
    "R8RES_DisplayQuestionAll",
    "R8RES_DisplayError",
    "R8RES_DisplayRangeError",
    "R8RES_DisplayWarning",
    "R8RES_DisplayInformation",
    "R8RES_EditIterate",
    "R8RES_EditVarPrefix",
    "R8RES_EditCreateFile",
};

template <class F> F As(r8::LibraryAddress p)
{
    return reinterpret_cast<F>(p);
}

} // namespace

CR8EditResApi::CR8EditResApi() : library("R8EditRes.dll") {}

CR8EditResApi::~CR8EditResApi() = default;

r8::LibraryAddress CR8EditResApi::Entry(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    // Only names in kEntryNames are looked up, compared case-sensitively with lstrcmpA; any other
    // name answers null even if the library exports it.
    for (const char* known : kEntryNames)
    {
        if (lstrcmpA(known, name) == 0)
            return library.Find(name);
    }
    return nullptr;
}

int CR8EditResApi::SelBlock(HWND owner, LPCSTR projectPath, str_R8Block* block)
{
    auto f = As<int(__cdecl*)(HWND, LPCSTR, str_R8Block*)>(Entry("R8RES_SelBlock"));
    // A missing entry answers 0, the same as a dialog in which no block was chosen, so callers
    // apply nothing.
    return f != nullptr ? f(owner, projectPath, block) : 0;
}

int CR8EditResApi::EditVarProps(HWND owner, LPCSTR projectPath, int count, DWORD* ids)
{
    auto f = As<int(__cdecl*)(HWND, LPCSTR, int, DWORD*)>(Entry("R8RES_EditVarProps"));
    return f != nullptr ? f(owner, projectPath, count, ids) : 0;
}

void CallHelp(HWND owner, LPCSTR group, LPCSTR topic)
{
    // Loaded for this call only: help is rare.
    r8::CLibraryBinding help("Q2HLP.dll");
    int(__cdecl * call)(HWND, LPCSTR, LPCSTR) = nullptr;
    // Bind leaves call null when the entry is absent, and the check below relies on that.
    help.Bind({{call, "Q2HLP_Call"}});
    if (call != nullptr)
        call(owner, group, topic);
}

void R8EditHelp(HWND owner, LPCSTR keyword)
{
    // For example, keyword "Step" asks for group "SFC" and topic "Step".
    if (keyword != nullptr && keyword[0] != '\0')
        CallHelp(owner, "SFC", keyword);
    else
        CallHelp(owner, "R8DlgProgramSFC", "Topics");
}
