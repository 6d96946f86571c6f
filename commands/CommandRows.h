// The rows of the command table, expanded from the command list and visible
// to the compiler so the dispatch can be checked against them at build time.
#pragma once

#include "commands/CommandList.h"
#include "commands/CommandTable.h"

namespace r8
{

#define R8_COMMAND_ROW(id, name, returnType, route, ...) \
    {id, #name, returnType, {__VA_ARGS__}, CommandRoute::route},
#define R8_COMMAND_GAP(id) {id, nullptr, nullptr, {}, CommandRoute::None},

inline constexpr CommandRow kCommandRows[kCommandCount] = {R8_COMMAND_LIST(R8_COMMAND_ROW, R8_COMMAND_GAP)};

#undef R8_COMMAND_ROW
#undef R8_COMMAND_GAP

// The list is in identifier order, with no identifier missing.
constexpr bool RowsFollowTheirIdentifiers()
{
    for (int id = 0; id < kCommandCount; ++id)
        if (kCommandRows[id].id != id)
            return false;
    return true;
}
static_assert(RowsFollowTheirIdentifiers(), "the command list skips or repeats an identifier");

} // namespace r8
