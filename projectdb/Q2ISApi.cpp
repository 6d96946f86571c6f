/*
 * Loads the code-completion library at construction and looks up each entry point by its exported
 * name; an entry the library lacks leaves its pointer null.
 */
#include "projectdb/Q2ISApi.h"

CQ2ISApi::CQ2ISApi() : library("Q2IS.DLL")
{
    library.Bind({
        {pActivate, "Q2IS_Activate"},
        {pTakeProgram, "Q2IS_TakeProgram"},
        {pChangeProgram, "Q2IS_ChangeProgram"},
        {pReleaseProgram, "Q2IS_ReleaseProgram"},
        {pIsMultiAssigned, "Q2IS_IsMultiAssigned"},
        {pIsUndef, "Q2IS_IsUndef"},
        {pIsUnknownSyb, "Q2IS_IsUnknownSyb"},
        {pMisc, "Q2IS_Misc"},
        {pCloseProject, "Q2IS_CloseProject"},
    });
}

CQ2ISApi::~CQ2ISApi() = default;
