/*
 * Loads the symbol engine library from the host folder at construction and resolves its two
 * entries once. It then answers completion and undefined-name queries for the engine and program
 * pair that Bind stored. Until Bind sets both to non-zero values with the library loaded, Complete
 * returns nothing and IsUndefined returns false.
 */
#include "workbench/host/SymbolEngine.h"

#include "workbench/host/EditorLibrary.h"

namespace sfchost
{

namespace
{

// Q2IS_Misc: the names starting with the argument, with the words of the
// language, as the caret may start either.
constexpr DWORD kComplete = 2;

template <class F> F Entry(HMODULE library, const char* name)
{
    return library != nullptr
               ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)))
               : nullptr;
}

} // namespace

// With an absolute path, LOAD_WITH_ALTERED_SEARCH_PATH makes Windows look for the library's own
// dependencies in its folder first.
SymbolEngine::SymbolEngine()
    : library(LoadLibraryExA((HostFolder() + "Q2IS.DLL").c_str(), nullptr,
                             LOAD_WITH_ALTERED_SEARCH_PATH))
{
    misc = Entry<MiscFn>(library, "Q2IS_Misc");
    isUndef = Entry<IsSymbolFn>(library, "Q2IS_IsUndef");
}

SymbolEngine::~SymbolEngine()
{
    if (library != nullptr)
        FreeLibrary(library);
}

// Only stores the handles; passing 0 for either leaves IsBound false.
void SymbolEngine::Bind(DWORD engineHandle, DWORD programId)
{
    engine = engineHandle;
    program = programId;
}

bool SymbolEngine::IsBound() const
{
    return library != nullptr && engine != 0 && program != 0;
}

std::vector<std::string> SymbolEngine::Complete(const std::string& prefix) const
{
    std::vector<std::string> entries;
    if (!IsBound() || misc == nullptr)
        return entries;
    const LPCSTR answer = misc(engine, program, kComplete, prefix.c_str());
    if (answer == nullptr)
        return entries;
    // One entry a line; the engine's storage is reused by its next answer.
    const std::string text = answer;
    std::size_t start = 0;
    // Splits on CR or LF. The empty piece between "\r\n" is dropped by end > start, so
    // "ABS\r\nMAX" gives "ABS" and "MAX".
    while (start < text.size())
    {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            entries.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

bool SymbolEngine::IsUndefined(const std::string& name) const
{
    // Any non-zero BOOL counts as undefined. Unbound, a name is never reported undefined.
    return IsBound() && isUndef != nullptr && isUndef(engine, program, name.c_str()) != FALSE;
}

} // namespace sfchost
