// What the host, as the workbench, asks its own project database before it
// hands a project to an editor: the identifier of a program by name.
#pragma once

#include <windows.h>

#include "interchange/R8PLCopen.h"

#include <string>
#include <vector>

namespace sfchost
{

// The program's identifier in the project of that folder, through the
// project database library beside the host; 0 with a reason when the
// project or the program can't be found.
DWORD FindProjectProgram(const std::string& folder, const std::string& program, std::string& error);

// The variables of the project of that folder (name, type, initial value),
// in the database's order; empty when there is no such project.
std::vector<R8SFCVariable> ProjectVariables(const std::string& folder);

} // namespace sfchost
