// Reading and writing a project file, without the service around it. A
// file is read whole and parsed strictly; it is written atomically: the new
// text goes to "<file>.tmp" beside it, is flushed to the disk, and then
// replaces the file in one rename, so a failed write leaves the previous
// file whole.
#pragma once

#include "ProjectModel.h"

#include <string>

namespace q2db
{

enum class FileStatus
{
    Ok,
    Missing,    // no file at that path
    Unreadable, // there, but it can't be read or is far too large
    Malformed,  // read, but not a project this service wrote or can mend
};

// Fills model from the file; otherwise says why in error ("line 7: ...").
FileStatus LoadProjectFile(const std::string& path, ProjectModel& model, std::string& error);

// Writes the model's text; false when the file could not be replaced.
bool SaveProjectFile(const std::string& path, const ProjectModel& model);

bool ReadWholeFile(const std::string& path, std::string& text);
bool WriteFileAtomically(const std::string& path, const std::string& text);

} // namespace q2db
