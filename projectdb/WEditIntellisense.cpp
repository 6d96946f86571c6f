#include "projectdb/WEditIntellisense.h"

void CWEditIntellisense::TakeProgram(DWORD id)
{
    if (engine != 0 && enabled)
    {
        if (program != 0 && pReleaseProgram != nullptr)
            pReleaseProgram(engine, program, 0);
        if (id != 0 && pTakeProgram != nullptr)
            pTakeProgram(engine, id);
    }
    program = id;
}

void CWEditIntellisense::ChangeProgram(LPCSTR text)
{
    if (engine != 0 && program != 0 && pChangeProgram != nullptr)
        pChangeProgram(engine, program, 0, text != nullptr ? text : "");
}

void CWEditIntellisense::ReleaseProgram(DWORD flag)
{
    if (engine != 0 && program != 0 && enabled && pReleaseProgram != nullptr)
        pReleaseProgram(engine, program, flag);
    // Forgotten even when nothing was taken, so a later engine never hears
    // of a program it was not given.
    program = 0;
    engine = 0;
}

void CWEditIntellisense::SetEngine(DWORD handle)
{
    ReleaseProgram(0);
    engine = handle;
}
