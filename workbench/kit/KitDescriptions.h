// What the command reference and the host header say about each command,
// beyond what the command table itself holds (name, identifier, types).
#pragma once

#include <string>

namespace r8
{

struct CommandRow;

struct CommandDescription
{
    const char* name;          // as in the command table, case and all
    const char* text;          // what the chart editor does, arguments and result
    const char* notifications; // codes posted to the parent, "" for none
};

// The description of a command the chart editor answers, or null when the
// command is left to the base and answers its default.
const CommandDescription* FindDescription(const char* name);

// Every description, for checks that each names a command of the table.
const CommandDescription* Descriptions(int& count);

// The answer a command left to the base gives, as the reference prints it:
// "no effect", "FALSE", "TRUE", "0", "-1" or "an empty text".
std::string DefaultAnswer(const CommandRow& row);

} // namespace r8
