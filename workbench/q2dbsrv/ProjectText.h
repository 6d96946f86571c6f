// The project file's text: one block per object, "key = value" lines, so a
// person can read and mend it. Reading is strict (an unknown key or section,
// a bad number or a dangling reference rejects the whole file) because the
// service rewrites the file after every change: anything it skipped would
// be lost.
//
//     ; comment
//     [project]
//     format = 1
//     next = 18
//     property.1 = Bottling line
//     [type 1]
//     name = BOOL
//     flags = 1
//     [group 15]
//     name = Globals
//     kind = 1
//     [program 16]
//     name = Main
//     language = 1
//     group = 17
//     comment = First line\nsecond line
//     locked = alice
//     [group 17]
//     name = Main
//     kind = 2
//     owner = 16
//     [var 18]
//     name = Start
//     group = 15
//     type = 1
//
// Further blocks are [folder N] (parent), [file N] (folder) and [event N]
// (name, description); objects may carry "property.N", "sc" (source-control
// state), variables "init", "alias" and "previous", types "values" and
// "base", programs "folder", "schedule", "oncall" and "modified", groups
// "omit"; the project "date", "modified", "config.owner", "config.mode",
// "hot", "hot.settings", "hot.sizing" and "hot.tracks". Optional keys are
// written only when set.
//
// Numbers in headers and references are the objects' serial numbers; texts
// escape "\\", line ends and tabs, and spaces at either end.
#pragma once

#include "ProjectModel.h"

#include <string>

namespace q2db
{

std::string FormatProject(const ProjectModel& model);

// The escaping of texts in "key = value" lines, for the exchange texts too.
std::string EscapeText(const std::string& text);
bool UnescapeText(const std::string& text, std::string& out);

// Fills model from text; on failure answers false with the line and reason
// in error and leaves model unspecified.
bool ParseProject(const std::string& text, ProjectModel& model, std::string& error);

// The text to save for the model, but only when the reader takes it back as
// the same project (it parses, and writing what was read gives the same
// text); otherwise false with the reader's reason in error. Every change
// passes here before it is saved, so a next session can always open it.
bool FormatReadable(const ProjectModel& model, std::string& text, std::string& error);

} // namespace q2db
