// The code completion link: tells the workbench's code-completion engine
// which program the editor holds and hands it the chart's text after each
// change, so its symbol knowledge follows the edits. Without the engine
// library every call does nothing.
#pragma once

#include "projectdb/Q2ISApi.h"

class CWEditIntellisense : public CQ2ISApi
{
public:
    CWEditIntellisense() = default;
    ~CWEditIntellisense() override = default;

    // Releases the program taken before and takes id (0 takes none); the
    // engine is asked only while one is set and the link is enabled.
    void TakeProgram(DWORD id);
    // The program's complete text to the engine.
    void ChangeProgram(LPCSTR text);
    // Releases the program with flag and forgets program and engine.
    void ReleaseProgram(DWORD flag);
    // Releases (flag 0), then keeps the new engine handle (0 for none).
    void SetEngine(DWORD handle);

    void Enable(BOOL enable) { enabled = enable; }
    BOOL IsEnabled() const { return enabled; }
    DWORD GetEngine() const { return engine; }
    DWORD GetProgram() const { return program; }

private:
    DWORD engine = 0;
    DWORD program = 0;
    BOOL enabled = TRUE;
};
