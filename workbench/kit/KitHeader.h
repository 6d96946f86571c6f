// The C header a workbench compiles against: the two exports, the class
// names, the notification codes, the private messages and one enumerator per
// command of the command table.
#pragma once

#include <string>

namespace r8
{

struct HostConstant
{
    const char* name;
    unsigned value;
    const char* meaning;
};

// Notification codes the editor posts to its parent in WM_COMMAND.
const HostConstant* HostNotifications(int& count);

// Private messages, as offsets from WM_USER.
const HostConstant* HostMessages(int& count);

// The enumerator of a command in the header: "R8CMD_" and its name.
std::string CommandEnumerator(const char* name);

std::string BuildHostHeader(const std::string& version);

} // namespace r8
