// The content of one project in memory: programs, folders, files, groups,
// variables and types with their comments, properties and locks, events and
// the project-wide settings. Plain data with lookups and no OS calls, so it
// is tested natively; the file format lives in ProjectText and ProjectFile,
// the rules for changing it in the service's entries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace q2db
{

// An identifier carries its kind in the top byte and a serial number, unique
// within the project, in the lower 24 bits.
constexpr uint32_t kSerialMask = 0x00FFFFFF;
constexpr uint32_t MakeId(int kind, uint32_t serial)
{
    return (static_cast<uint32_t>(kind) << 24) | (serial & kSerialMask);
}
constexpr int KindOf(uint32_t id)
{
    return static_cast<int>(id >> 24);
}

struct DbObject
{
    uint32_t id = 0;
    std::string name;
    uint32_t flags = 0;
    std::string comment;
    std::string lockOwner; // empty when not locked
    std::map<int, std::string> properties;
    uint32_t scState = 0; // source-control state
};

struct DbType : DbObject
{
    std::string values; // enumerated values or bit names, "A,B,C"
    std::string base;   // a bit-field type's base type name
};

struct DbFolder : DbObject
{
    uint32_t parent = 0; // 0: the project's top level
};

struct DbFile : DbObject
{
    uint32_t folder = 0;
};

// An event the project's programs can raise; numbered from 1.
struct DbEvent
{
    uint32_t number = 0;
    std::string name;
    std::string description;
};

struct DbGroup : DbObject
{
    uint32_t kind = 1;       // global, local or I/O
    uint32_t owner = 0;      // the program of a local group
    bool omitSaving = false; // left out when declarations are copied out
};

struct DbProgram : DbObject
{
    uint32_t language = 1;
    uint32_t group = 0; // its local group
    uint32_t folder = 0;
    uint32_t schedule = 1; // runs every n-th cycle
    bool onCall = false;   // runs only when called
    bool modified = false; // registered changes not yet saved
};

struct DbVar : DbObject
{
    uint32_t group = 0;
    uint32_t type = 0;
    std::string initValue;
    std::string alias;    // I/O alias (equivalence name)
    std::string prevName; // the name before the last rename
};

// True for an IEC identifier: a letter or "_" first, then letters, digits
// and "_", at most kMaxName characters.
constexpr size_t kMaxName = 64;
bool IsValidName(const std::string& name);
bool SameName(const std::string& a, const std::string& b);

// The base types a bit-field type may have, and the width of one (0 for any
// other name).
extern const char* const kBitFieldBases[9];
int BitFieldWidth(const std::string& base);
// "A, B ,C" as its trimmed, non-empty names.
std::vector<std::string> SplitList(const std::string& text);

class ProjectModel;
// Whether the text is a literal of the type (an empty text always is: it
// means no value).
bool FitsType(const ProjectModel& model, uint32_t type, const std::string& value);

class ProjectModel
{
public:
    // A fresh project: the elementary types and one global group.
    static ProjectModel MakeNew();

    uint32_t NewId(int kind);
    // Moves the next serial past every identifier in use (a hand-edited file
    // may add objects without raising it).
    void FixNextSerial();

    DbObject* Find(uint32_t id);
    const DbObject* Find(uint32_t id) const;
    DbProgram* FindProgram(uint32_t id);
    DbGroup* FindGroup(uint32_t id);
    DbVar* FindVar(uint32_t id);
    DbType* FindType(uint32_t id);
    DbFolder* FindFolder(uint32_t id);
    DbFile* FindFile(uint32_t id);
    const DbFile* FindFileByName(const std::string& name) const;
    const DbEvent* FindEvent(uint32_t number) const;
    const DbProgram* FindProgramByName(const std::string& name) const;
    const DbGroup* FindGroupByName(const std::string& name) const;
    const DbType* FindTypeByName(const std::string& name) const;
    const DbVar* FindVarInGroup(uint32_t group, const std::string& name) const;

    std::vector<uint32_t> VarsOf(uint32_t group) const;
    // Removes a program with its local group and that group's variables.
    void RemoveProgram(uint32_t id);
    void RemoveVar(uint32_t id);

    // Checks references and names after reading; an empty text when sound.
    std::string Validate() const;

    std::vector<DbProgram> programs;
    std::vector<DbGroup> groups;
    std::vector<DbVar> vars;
    std::vector<DbType> types;
    std::vector<DbFolder> folders;
    std::vector<DbFile> files;
    std::vector<DbEvent> events;
    std::map<int, std::string> properties;
    uint32_t nextSerial = 1;

    // Project-wide settings and marks.
    uint32_t dateStamp = 0;  // raised by every saved change
    bool modified = false;   // changed since the last SaveProject
    std::string configOwner; // who holds the configuration lock
    uint32_t configMode = 0; // and in which mode
    bool hotEnabled = false; // hot restart
    std::string hotSettings;
    uint32_t hotSizing = 0;          // kilobytes kept for hot restart
    std::vector<uint32_t> hotTracks; // programs changed since the last clean
};

} // namespace q2db
