// Fifth level: source control. The state of an object, and the notice that
// source control put another version of the project in place.
#pragma once

#include "projectdb/Q2DBWrapRWBase.h"

class CQ2DBWrapRW : public CQ2DBWrapRWBase
{
public:
    ~CQ2DBWrapRW() override = default;

    BOOL SetSCState(DWORD id, DWORD state) { return Act<Q2DB_(Q2DB_SetSCState)>(id, state); }
    BOOL SCReloaded() { return Act<Q2DB_(Q2DB_SCReloaded)>(); }
};
