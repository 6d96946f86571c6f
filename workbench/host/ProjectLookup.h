// What the host, as the workbench, asks its own project database before it
// hands a project to an editor: the identifier of a program by name.
#pragma once

#include <windows.h>

#include <string>

namespace sfchost
{

// The program's identifier in the project of that folder, through the
// project database library beside the host; 0 with a reason when the
// project or the program can't be found.
DWORD FindProjectProgram(const std::string& folder, const std::string& program, std::string& error);

} // namespace sfchost
