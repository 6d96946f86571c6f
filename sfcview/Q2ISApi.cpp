/*
 * Binds the exports of Q2IS.DLL: the constructor loads the library and looks up each entry by
 * name, and the destructor frees it. A missing library or a missing export leaves that pointer
 * null, so each pointer must be tested before a call.
 */
#include "sfcview/Q2ISApi.h"

namespace
{

template <class F> void Find(HMODULE library, const char* name, F& entry)
{
    entry = library != nullptr
                ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                : nullptr;
}

} // namespace

CQ2ISApi::CQ2ISApi() : library(LoadLibraryA("Q2IS.DLL"))
{
    Find(library, "Q2IS_Activate", pActivate);
    Find(library, "Q2IS_TakeProgram", pTakeProgram);
    Find(library, "Q2IS_ChangeProgram", pChangeProgram);
    Find(library, "Q2IS_ReleaseProgram", pReleaseProgram);
    Find(library, "Q2IS_IsMultiAssigned", pIsMultiAssigned);
    Find(library, "Q2IS_IsUndef", pIsUndef);
    Find(library, "Q2IS_IsUnknownSyb", pIsUnknownSyb);
    Find(library, "Q2IS_Misc", pMisc);
    Find(library, "Q2IS_CloseProject", pCloseProject);
}

CQ2ISApi::~CQ2ISApi()
{
    if (library != nullptr)
        FreeLibrary(library);
}
