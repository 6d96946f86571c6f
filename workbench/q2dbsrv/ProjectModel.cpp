/*
 * Keeps the project in memory as lists of types, groups, programs, variables, folders and files.
 * Each object has a 32-bit id whose kind is read with KindOf and whose serial comes from one
 * counter through NewId. Lookups by id are linear scans, and lookups by name compare
 * case-insensitively through SameName. MakeNew seeds a model with the elementary types and a
 * Globals group; FixNextSerial lifts the counter above every serial already stored, and Validate
 * checks the uniqueness and cross-reference rules. FitsType decides whether a text is a valid
 * value for a type.
 */
#include "ProjectModel.h"

#include <algorithm>
#include <set>

namespace q2db
{

namespace
{

// Kind numbers as KindOf reports them; Find dispatches on them, and Validate requires each
// object's id to carry the kind of its list.
constexpr int kProgram = 3;
constexpr int kGroup = 4;
constexpr int kType = 5;
constexpr int kVar = 6;
constexpr int kFolder = 8;
constexpr int kFile = 9;

// Works on ASCII only; any other byte is returned unchanged, so case is ignored only for plain
// letters.
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A linear scan; the pointer returned points into the vector and becomes invalid when the vector
// grows or shrinks.
template <class T> T* ById(std::vector<T>& list, uint32_t id)
{
    for (auto& item : list)
        if (item.id == id)
            return &item;
    return nullptr;
}

template <class T> const T* ByName(const std::vector<T>& list, const std::string& name)
{
    for (const auto& item : list)
        if (SameName(item.name, name))
            return &item;
    return nullptr;
}

// The elementary types every project starts with.
const char* const kBasicTypes[] = {"BOOL", "SINT", "INT",   "DINT", "USINT", "UINT", "UDINT",
                                   "BYTE", "WORD", "DWORD", "REAL", "LREAL", "TIME", "STRING"};

std::string UpperName(const std::string& name)
{
    std::string upper(name);
    for (char& c : upper)
        c = Upper(c);
    return upper;
}

} // namespace

// Grouped in threes by width, so the index divided by 3 picks 8, 16 or 32 bits.
const char* const kBitFieldBases[9] = {"SINT", "USINT", "BYTE",  "INT",  "UINT",
                                       "WORD", "DINT",  "UDINT", "DWORD"};

// Example: "word" becomes "WORD" at index 5, 5 / 3 is 1, and 8 << 1 gives 16. A base not in the
// table gives 0.
int BitFieldWidth(const std::string& base)
{
    const std::string upper = UpperName(base);
    for (size_t i = 0; i < 9; ++i)
        if (upper == kBitFieldBases[i])
            return 8 << (i / 3);
    return 0;
}

// Splits on commas and trims spaces and tabs; empty pieces are dropped, so "A, ,B," gives A and B,
// and an empty text gives no names.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> names;
    size_t from = 0;
    // The <= lets the piece after the last comma be read; from then passes the end and the loop
    // stops.
    while (from <= text.size())
    {
        size_t comma = text.find(',', from);
        if (comma == std::string::npos)
            comma = text.size();
        std::string name = text.substr(from, comma - from);
        const size_t b = name.find_first_not_of(" \t");
        const size_t e = name.find_last_not_of(" \t");
        if (b != std::string::npos)
            names.push_back(name.substr(b, e - b + 1));
        from = comma + 1;
    }
    return names;
}

namespace
{

// An integer literal: optional sign, digits with "_", or base#digits.
bool IntegerIn(const std::string& text, long long low, long long high)
{
    std::string t = text;
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
    {
        negative = t[0] == '-';
        t.erase(0, 1);
    }
    int base = 10;
    if (const size_t hash = t.find('#'); hash != std::string::npos)
    {
        const std::string prefix = t.substr(0, hash);
        // Only 16, 8 and 2 may be written before "#"; any other prefix, "10" included, is refused.
        base = prefix == "16" ? 16 : prefix == "8" ? 8 : prefix == "2" ? 2 : 0;
        if (base == 0)
            return false;
        t.erase(0, hash + 1);
    }
    // Underscores are separators and are dropped, so "1_000" reads as 1000.
    std::erase(t, '_');
    if (t.empty() || t.size() > 64)
        return false;
    long long value = 0;
    for (char c : t)
    {
        // A character that is no digit at all gets 99, which no base accepts.
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : 99;
        if (digit >= base)
            return false;
        value = value * base + digit;
        // The running value is capped at 2^40, far above the widest range checked, so it can't
        // overflow long long. Example: "16#FF" gives 255, inside USINT; "-129" gives -129, outside
        // SINT.
        if (value > (1LL << 40))
            return false;
    }
    // The sign is applied at the end, so the cap holds for negative values too.
    if (negative)
        value = -value;
    return value >= low && value <= high;
}

// Accepts digits with at most one dot before an optional exponent, which needs digits before and
// after it and may carry a sign. Example: "1.5e-3" passes, but "1e" fails because digits is reset
// at the e.
bool RealLiteral(const std::string& text)
{
    if (text.empty())
        return false;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    bool digits = false, dot = false, exponent = false;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c == '.' && !dot && !exponent)
            dot = true;
        else if ((c == 'e' || c == 'E') && digits && !exponent)
        {
            exponent = true;
            digits = false;
            if (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-'))
                ++i;
        }
        else if (c != '_')
            return false;
    }
    // A "_" is accepted anywhere after the sign.
    return digits;
}

bool TimeLiteral(const std::string& text)
{
    const std::string upper = UpperName(text);
    // Only the T# or TIME# prefix is accepted, in any case; rfind(..., 0) == 0 tests for a prefix.
    size_t at = upper.rfind("T#", 0) == 0 ? 2 : upper.rfind("TIME#", 0) == 0 ? 5 : 0;
    if (at == 0 || at == upper.size())
        return false;
    if (upper[at] == '-')
        ++at;
    // After the prefix and an optional minus, at least one character must follow, all of them
    // digits, D, H, M, S, "_" or ".". Example: "t#1h30m" passes, but "T#-" fails.
    return at < upper.size() &&
           upper.find_first_not_of("0123456789DHMS_.", at) == std::string::npos;
}

} // namespace

// An empty value fits any type. Otherwise the id must carry the kType kind and name a stored type,
// or nothing fits.
bool FitsType(const ProjectModel& model, uint32_t typeId, const std::string& value)
{
    if (value.empty())
        return true;
    const DbType* type = model.Find(typeId) != nullptr && KindOf(typeId) == kType
                             ? static_cast<const DbType*>(model.Find(typeId))
                             : nullptr;
    if (type == nullptr)
        return false;
    // Example: for a type Mode with values "Off, On", both "on" and "MODE#On" fit.
    if ((type->flags & 2) != 0) // enumerated: one of its values, bare or as Type#Value
    {
        std::string v = value;
        const std::string prefix = UpperName(type->name) + "#";
        if (UpperName(v).rfind(prefix, 0) == 0)
            v.erase(0, prefix.size());
        for (const auto& name : SplitList(type->values))
            if (SameName(name, v))
                return true;
        return false;
    }
    // With flag 4 the check uses the type's base name instead of its own name.
    const std::string name = UpperName((type->flags & 4) != 0 ? type->base : type->name);
    if (name == "BOOL")
    {
        const std::string v = UpperName(value);
        return v == "TRUE" || v == "FALSE" || v == "0" || v == "1";
    }
    struct Range
    {
        const char* name;
        long long low, high;
    };
    static const Range kRanges[] = {
        {"SINT", -128, 127},
        {"USINT", 0, 255},
        {"BYTE", 0, 255},
        {"INT", -32768, 32767},
        {"UINT", 0, 65535},
        {"WORD", 0, 65535},
        {"DINT", -2147483648LL, 2147483647LL},
        {"UDINT", 0, 4294967295LL},
        {"DWORD", 0, 4294967295LL},
    };
    for (const Range& r : kRanges)
        if (name == r.name)
            return IntegerIn(value, r.low, r.high);
    if (name == "REAL" || name == "LREAL")
        return RealLiteral(value);
    if (name == "TIME")
        return TimeLiteral(value);
    // A STRING value must start and end with a single quote; a lone "'" fails the size test.
    if (name == "STRING")
        return value.size() >= 2 && value.front() == '\'' && value.back() == '\'';
    return false; // user blocks and other structured types have no literal
}

// A name has 1 to kMaxName characters: a letter or "_" first, then letters, digits or "_".
bool IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxName)
        return false;
    auto letter = [](char c)
    { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// Case is ignored only for ASCII letters, through Upper.
bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

// The elementary types get flag 1 and the Globals group kind 1; ids are drawn from nextSerial in
// list order.
ProjectModel ProjectModel::MakeNew()
{
    ProjectModel model;
    for (const char* name : kBasicTypes)
    {
        DbType type;
        type.id = model.NewId(kType);
        type.name = name;
        type.flags = 1;
        model.types.push_back(type);
    }
    DbGroup globals;
    globals.id = model.NewId(kGroup);
    globals.name = "Globals";
    globals.kind = 1;
    model.groups.push_back(globals);
    return model;
}

// Every kind draws from the one counter, so serials are unique across kinds, as Validate demands.
uint32_t ProjectModel::NewId(int kind)
{
    return MakeId(kind, nextSerial++);
}

// Raises nextSerial above the highest serial in every list; if it stayed at or below a stored
// serial, NewId would hand that serial out again and Validate would reject the model. Events are
// not scanned, since they carry numbers, not ids.
void ProjectModel::FixNextSerial()
{
    auto raise = [&](const auto& list)
    {
        for (const auto& o : list)
            if ((o.id & kSerialMask) >= nextSerial)
                nextSerial = (o.id & kSerialMask) + 1;
    };
    raise(types);
    raise(groups);
    raise(programs);
    raise(vars);
    raise(folders);
    raise(files);
}

DbObject* ProjectModel::Find(uint32_t id)
{
    // Picks the list from the kind inside the id, so an id of an unknown kind finds nothing
    // without any search.
    switch (KindOf(id))
    {
    case kProgram:
        return FindProgram(id);
    case kGroup:
        return FindGroup(id);
    case kType:
        return FindType(id);
    case kVar:
        return FindVar(id);
    case kFolder:
        return FindFolder(id);
    case kFile:
        return FindFile(id);
    default:
        return nullptr;
    }
}

const DbObject* ProjectModel::Find(uint32_t id) const
{
    // Reuses the non-const lookup; nothing is changed through it.
    return const_cast<ProjectModel*>(this)->Find(id);
}

DbProgram* ProjectModel::FindProgram(uint32_t id)
{
    return ById(programs, id);
}
DbGroup* ProjectModel::FindGroup(uint32_t id)
{
    return ById(groups, id);
}
DbVar* ProjectModel::FindVar(uint32_t id)
{
    return ById(vars, id);
}
DbType* ProjectModel::FindType(uint32_t id)
{
    return ById(types, id);
}

DbFolder* ProjectModel::FindFolder(uint32_t id)
{
    return ById(folders, id);
}
DbFile* ProjectModel::FindFile(uint32_t id)
{
    return ById(files, id);
}

const DbFile* ProjectModel::FindFileByName(const std::string& name) const
{
    return ByName(files, name);
}

const DbEvent* ProjectModel::FindEvent(uint32_t number) const
{
    for (const auto& e : events)
        if (e.number == number)
            return &e;
    return nullptr;
}

const DbProgram* ProjectModel::FindProgramByName(const std::string& name) const
{
    return ByName(programs, name);
}

const DbGroup* ProjectModel::FindGroupByName(const std::string& name) const
{
    return ByName(groups, name);
}

const DbType* ProjectModel::FindTypeByName(const std::string& name) const
{
    return ByName(types, name);
}

const DbVar* ProjectModel::FindVarInGroup(uint32_t group, const std::string& name) const
{
    for (const auto& var : vars)
        if (var.group == group && SameName(var.name, name))
            return &var;
    return nullptr;
}

std::vector<uint32_t> ProjectModel::VarsOf(uint32_t group) const
{
    std::vector<uint32_t> ids;
    for (const auto& var : vars)
        if (var.group == group)
            ids.push_back(var.id);
    return ids;
}

// Nothing happens for an unknown id. The group id is copied because program points into the
// programs vector, which is erased last.
void ProjectModel::RemoveProgram(uint32_t id)
{
    const DbProgram* program = FindProgram(id);
    if (program == nullptr)
        return;
    const uint32_t group = program->group;
    std::erase_if(vars, [&](const DbVar& v) { return v.group == group; });
    std::erase_if(groups, [&](const DbGroup& g) { return g.id == group; });
    std::erase_if(programs, [&](const DbProgram& p) { return p.id == id; });
    // hotTracks holds program ids, so the program's entry goes with it.
    std::erase(hotTracks, id);
}

void ProjectModel::RemoveVar(uint32_t id)
{
    std::erase_if(vars, [&](const DbVar& v) { return v.id == id; });
}

// Returns an empty string when the model is consistent, otherwise the first problem found, as
// text. The checks run in order: identifiers, names, events, then the references between objects.
std::string ProjectModel::Validate() const
{
    std::set<uint32_t> ids;
    auto unique = [&](const DbObject& o, int kind) -> std::string
    {
        if (KindOf(o.id) != kind || (o.id & kSerialMask) == 0)
            return "bad identifier of \"" + o.name + "\"";
        // The set keeps serials, not whole ids, so the same serial under two kinds counts as used
        // twice.
        if (!ids.insert(o.id & kSerialMask).second)
            return "identifier of \"" + o.name + "\" used twice";
        if (!IsValidName(o.name))
            return "invalid name \"" + o.name + "\"";
        return {};
    };
    for (const auto& t : types)
        if (auto e = unique(t, kType); !e.empty())
            return e;
    for (const auto& g : groups)
        if (auto e = unique(g, kGroup); !e.empty())
            return e;
    for (const auto& p : programs)
        if (auto e = unique(p, kProgram); !e.empty())
            return e;
    for (const auto& v : vars)
        if (auto e = unique(v, kVar); !e.empty())
            return e;
    for (const auto& f : folders)
        if (auto e = unique(f, kFolder); !e.empty())
            return e;
    for (const auto& f : files)
    {
        // File names are tested against characters not allowed in file names, instead of against
        // the identifier rule.
        if (KindOf(f.id) != kFile || (f.id & kSerialMask) == 0 || f.name.empty() ||
            f.name.find_first_of("\\/:*?\"<>|") != std::string::npos)
            return "bad file \"" + f.name + "\"";
        if (!ids.insert(f.id & kSerialMask).second)
            return "identifier of \"" + f.name + "\" used twice";
    }

    // Names are compared in upper case, so "Pump" and "PUMP" clash. Variables are checked per
    // group further down, and folder names are not checked here.
    auto duplicate = [](const auto& list) -> std::string
    {
        std::set<std::string> seen;
        for (const auto& item : list)
            if (!seen.insert(UpperName(item.name)).second)
                return "name \"" + item.name + "\" used twice";
        return {};
    };
    if (auto e = duplicate(types); !e.empty())
        return e;
    if (auto e = duplicate(groups); !e.empty())
        return e;
    if (auto e = duplicate(programs); !e.empty())
        return e;
    if (auto e = duplicate(files); !e.empty())
        return e;
    std::set<uint32_t> numbers;
    // Event numbers must be nonzero and distinct, and event names valid.
    for (const auto& e : events)
        if (e.number == 0 || !numbers.insert(e.number).second || !IsValidName(e.name))
            return "bad event \"" + e.name + "\"";

    // The const_cast reaches the non-const lookups; nothing is changed through it.
    auto self = const_cast<ProjectModel*>(this);
    for (const auto& p : programs)
    {
        if (p.folder != 0 && self->FindFolder(p.folder) == nullptr)
            return "program \"" + p.name + "\" in a missing folder";
        const DbGroup* g = self->FindGroup(p.group);
        // Each program needs a group of kind 2 that names it as owner.
        if (g == nullptr || g->kind != 2 || g->owner != p.id)
            return "program \"" + p.name + "\" without its local group";
    }
    for (const auto& g : groups)
    {
        if (g.kind < 1 || g.kind > 3)
            return "group \"" + g.name + "\" of unknown kind";
        // Each kind-2 group in turn needs its owner program, so programs and local groups always
        // come in pairs.
        if (g.kind == 2 && self->FindProgram(g.owner) == nullptr)
            return "local group \"" + g.name + "\" without its program";
    }
    for (const auto& f : folders)
    {
        // Parents must exist and never lead back to the folder itself.
        uint32_t up = f.parent;
        // hops bounds the walk, because a chain longer than the folder count must loop even when
        // the loop does not pass through f. Example: A under B and B under A is caught when up
        // comes back to A.
        for (size_t hops = 0; up != 0; ++hops)
        {
            const DbFolder* parent = self->FindFolder(up);
            if (parent == nullptr || up == f.id || hops > folders.size())
                return "folder \"" + f.name + "\" in a missing or circular parent";
            up = parent->parent;
        }
    }
    for (const auto& f : files)
        if (f.folder != 0 && self->FindFolder(f.folder) == nullptr)
            return "file \"" + f.name + "\" in a missing folder";
    for (uint32_t t : hotTracks)
        if (self->FindProgram(t) == nullptr)
            return "hot track of a missing program";
    std::set<std::pair<uint32_t, std::string>> declared;
    for (const auto& v : vars)
    {
        if (self->FindGroup(v.group) == nullptr)
            return "variable \"" + v.name + "\" in a missing group";
        if (self->FindType(v.type) == nullptr)
            return "variable \"" + v.name + "\" of a missing type";
        // Variable names must be unique only within a group, compared in upper case.
        if (!declared.insert({v.group, UpperName(v.name)}).second)
            return "variable \"" + v.name + "\" declared twice in its group";
    }
    return {};
}

} // namespace q2db
