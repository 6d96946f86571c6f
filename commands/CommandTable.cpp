/*
 * Looks up command rows by identifier, rejecting out-of-range identifiers and the nameless gap
 * rows.
 */
#include "commands/CommandTable.h"

#include "commands/CommandRows.h"

namespace r8
{

const CommandRow* FindCommandRow(int id)
{
    if (id < 0 || id >= kCommandCount || kCommandRows[id].name == nullptr)
        return nullptr;
    return &kCommandRows[id];
}

const CommandRow (&CommandRows())[kCommandCount]
{
    return kCommandRows;
}

} // namespace r8
