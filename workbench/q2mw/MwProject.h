// What Q2MW_OpenProject loads into the controller. The path names either a
// chart file (".sfc"), run with the plant model beside it ("name.plant")
// whose VAR sections declare the variables, or a project folder: its
// variables (with their initial values) come from the project database
// (Q2DBSrv.dll), and the program is the one named (Q2MW_SetProgram), or else
// the first SFC program whose source is there; its source is where the
// database's Q2DB_GetProgramPath says, with "<program>.plant" beside it if
// present. A named program whose source is missing fails with a message.
#pragma once

#include "runtime/R8RunController.h"
#include "workbench/q2mw/MwConnection.h"

#include <string>

namespace q2mw
{

// False with the controller's messages (one per line) when loading failed.
// symbols receives the same program, to answer symbol look-ups locally.
bool LoadProject(MwConnection& link, const std::string& path, const std::string& program, HMODULE module,
                 r8::CR8RunController& symbols, std::string& messages);

} // namespace q2mw
