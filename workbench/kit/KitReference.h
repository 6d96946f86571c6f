// The command reference of the kit: an index page, one page per command and
// a page of notifications and messages, all read from the command table.
#pragma once

#include <map>
#include <string>

namespace r8
{

// File name (relative to the reference folder) -> page text.
using ReferencePages = std::map<std::string, std::string>;

// The page file of a command, relative to the reference folder.
std::string CommandPageName(const char* name);

ReferencePages BuildReference(const std::string& version);

std::string HtmlEscape(const std::string& text);

} // namespace r8
