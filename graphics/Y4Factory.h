// Makes graphic objects by type. The built-in keywords are tested in a fixed
// order, each by containment in the type ("Y4METER" before "Y4DIGITALMETER",
// so a type naming both is a meter); then the registered custom types, in
// the order of registration, likewise by containment; anything else is a
// generic control of that class name.
#pragma once

#include "graphics/Y4Object.h"

#include <memory>
#include <string>

namespace y4
{

inline constexpr int kKeywordCount = 18;
// The built-in keywords in the order they are tested.
extern const char* const kKeywords[kKeywordCount];

using Creator = std::unique_ptr<CY4Object> (*)(const std::string& type);

// The object for the type (upper case expected); never null.
std::unique_ptr<CY4Object> CreateObject(const std::string& type);

// Custom types. Registering a name again replaces its creator; an empty name
// or a null creator is refused.
bool RegisterType(const std::string& name, Creator creator);
void UnregisterType(const std::string& name);

} // namespace y4
