// What Q2MW_OpenProject loads into the controller. The path names either a
// chart file (".sfc"), run with the plant model beside it ("name.plant")
// whose VAR sections declare the variables, or a project folder: its
// variables come from the project database (Q2DBSrv.dll), its first SFC
// program from "<folder>\<program>.sfc", with "<program>.plant" if present.
#pragma once

#include "workbench/q2mw/MwConnection.h"

#include <string>

namespace q2mw
{

// False with the controller's messages (one per line) when loading failed.
bool LoadProject(MwConnection& link, const std::string& path, HMODULE module, std::string& messages);

} // namespace q2mw
