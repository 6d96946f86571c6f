/*
 * Loads Q2HLP.dll for each request and calls Q2HLP_Call, passing a null group or topic as an empty
 * string, then frees the library; a missing library or entry does nothing.
 */
#include "frame/R8EditHelp.h"

namespace
{

using HelpCallFn = int (*)(HWND, LPCSTR, LPCSTR);

} // namespace

void R8EditCallHelp(HWND owner, LPCSTR group, LPCSTR topic)
{
    HMODULE library = LoadLibraryA("Q2HLP.dll");
    if (library == nullptr)
        return;
    const auto call = reinterpret_cast<HelpCallFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "Q2HLP_Call")));
    if (call != nullptr)
        call(owner, group != nullptr ? group : "", topic != nullptr ? topic : "");
    FreeLibrary(library);
}
