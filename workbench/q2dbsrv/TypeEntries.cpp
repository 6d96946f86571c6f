// Enumerated and bit-field types, the parameters of user blocks, and the
// checks of symbols and values against types.
#include "Access.h"
#include "Entries.h"

using namespace q2db;

namespace
{

// The type kinds ChangeType lets callers alter.
constexpr DWORD kDefinedTypes = Q2DB_TYPE_ENUM | Q2DB_TYPE_BITFIELD;

// Valid when the list SplitList yields is non-empty, each name is an identifier and no two match
// under SameName: "Red,Green,red" fails on the third name.
bool ValidValues(const char* values)
{
    if (values == nullptr)
        return false;
    const auto names = SplitList(values);
    if (names.empty())
        return false;
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (!IsValidName(names[i]))
            return false;
        for (size_t j = 0; j < i; ++j)
            if (SameName(names[i], names[j]))
                return false;
    }
    return true;
}

// Stores the names SplitList yields joined by bare commas: the names Red and Green become
// "Red,Green".
std::string Joined(const char* values)
{
    std::string text;
    for (const auto& name : SplitList(values))
        text += (text.empty() ? "" : ",") + name;
    return text;
}

bool NameTaken(const ProjectModel& m, const std::string& name)
{
    // Types and programs share one name space here; CheckSymbol also counts group names.
    return m.FindTypeByName(name) != nullptr || m.FindProgramByName(name) != nullptr;
}

DWORD NewType(DWORD hConn, DWORD hPrj, LPCSTR name, DWORD flags, LPCSTR values, LPCSTR base,
              DWORD* newId)
{
    // Cleared first, so every failure leaves 0 in newId.
    if (newId != nullptr)
        *newId = 0;
    // All checks run inside the change, under the project's lock against the current model, and
    // its answer becomes the entry's answer.
    const auto change = [&](ProjectModel& m, const Connection&, Event& e) -> DWORD
    {
        if (name == nullptr || !IsValidName(name))
            return Q2DB_E_BADNAME;
        if (NameTaken(m, name))
            return Q2DB_E_EXISTS;
        if (values != nullptr && !ValidValues(values))
            return Q2DB_E_BADVALUE;
        if (base != nullptr && BitFieldWidth(base) == 0)
            return Q2DB_E_BADTYPE;
        DbType t;
        t.id = m.NewId(Q2DB_KIND_TYPE);
        // An id whose serial part is 0 means NewId gave none, so the type is refused.
        if ((t.id & kSerialMask) == 0)
            return Q2DB_E_REFUSED;
        t.name = name;
        t.flags = flags;
        if (values != nullptr)
            t.values = Joined(values);
        if (base != nullptr)
            t.base = m.FindTypeByName(base) != nullptr ? m.FindTypeByName(base)->name : base;
        m.types.push_back(t);
        if (newId != nullptr)
            *newId = t.id;
        e = {Q2DB_EVT_TYPE_CREATED, t.id};
        return Q2DB_OK;
    };
    return Changed(hConn, hPrj, change);
}

// A change of a type this service lets one define (enumerated, bit-field).
DWORD ChangeType(DWORD hConn, DWORD hPrj, DWORD id,
                 const std::function<DWORD(ProjectModel&, DbType&)>& body)
{
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        DbType* t = m.FindType(id);
        if (t == nullptr)
            return Q2DB_E_NOTFOUND;
        if ((t->flags & kDefinedTypes) == 0)
            return Q2DB_E_REFUSED; // elementary types and user blocks stay as they are
        if (LockedByOther(*t, by))
            return Q2DB_E_LOCKED;
        // The event is set before the body runs; if the body fails, Apply restores the model and
        // posts nothing.
        e = {Q2DB_EVT_TYPES, id};
        return body(m, *t);
    };
    return Changed(hConn, hPrj, change);
}

// The parameters of a user block, given as its type or its program: the
// inputs and outputs of the program's local group.
std::vector<uint32_t> Parameters(ProjectModel& m, DWORD id)
{
    // A user-block type is mapped to the program of the same name; then only a program flagged as
    // user block yields parameters, its input and output variables of its own group in the order
    // of m.vars.
    const DbProgram* p = m.FindProgram(id);
    if (const DbType* t = m.FindType(id); t != nullptr && (t->flags & Q2DB_TYPE_USERBLOCK) != 0)
        p = m.FindProgramByName(t->name);
    std::vector<uint32_t> ids;
    if (p != nullptr && (p->flags & Q2DB_PROG_USERBLOCK) != 0)
        for (const auto& v : m.vars)
            if (v.group == p->group && (v.flags & (Q2DB_VAR_INPUT | Q2DB_VAR_OUTPUT)) != 0)
                ids.push_back(v.id);
    return ids;
}

} // namespace

extern "C" int WINAPI Q2DB_GetNbTypeParam(DWORD hConn, DWORD hPrj, DWORD type)
{
    return CountList(hConn, hPrj, [&](Session& s) { return Parameters(s.Model(), type); });
}

extern "C" int WINAPI Q2DB_GetTypeParams(DWORD hConn, DWORD hPrj, DWORD type, DWORD* ids,
                                         int capacity)
{
    return FillList(hConn, hPrj, ids, capacity,
                    [&](Session& s) { return Parameters(s.Model(), type); });
}

// The type the compiler stores a value of this type as.
extern "C" LPCSTR WINAPI Q2DB_GetCmpType(DWORD hConn, DWORD hPrj, DWORD id)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbType* t = s.Model().FindType(id);
                        if (t == nullptr)
                            return false;
                        // Enumerated types are stored as DINT, bit fields as their base, every
                        // other type as itself.
                        text = (t->flags & Q2DB_TYPE_ENUM) != 0       ? std::string("DINT")
                               : (t->flags & Q2DB_TYPE_BITFIELD) != 0 ? t->base
                                                                      : t->name;
                        return true;
                    });
}

extern "C" LPCSTR WINAPI Q2DB_GetEnumTypeValues(DWORD hConn, DWORD hPrj, DWORD id)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbType* t = s.Model().FindType(id);
                        // Fails when the type is missing or its values text is empty.
                        return t != nullptr && !(text = t->values).empty();
                    });
}

// The base type name of a bit-field type.
extern "C" LPCSTR WINAPI Q2DB_GetBitFieldType(DWORD hConn, DWORD hPrj, DWORD id)
{
    return ReadText(hConn, hPrj,
                    [&](Session& s, std::string& text)
                    {
                        const DbType* t = s.Model().FindType(id);
                        return t != nullptr && (t->flags & Q2DB_TYPE_BITFIELD) != 0 &&
                               !(text = t->base).empty();
                    });
}

extern "C" DWORD WINAPI Q2DB_CreateEnumType(DWORD hConn, DWORD hPrj, LPCSTR name, LPCSTR values,
                                            DWORD* newId)
{
    // A null list becomes empty text so it still passes through ValidValues; a null values
    // argument would skip that check.
    return NewType(hConn, hPrj, name, Q2DB_TYPE_ENUM, values != nullptr ? values : "", nullptr,
                   newId);
}

extern "C" DWORD WINAPI Q2DB_CreateBitFieldType(DWORD hConn, DWORD hPrj, LPCSTR name, LPCSTR base,
                                                DWORD* newId)
{
    // A null base becomes empty text so it still meets the BitFieldWidth check; values stay empty
    // for a bit field.
    return NewType(hConn, hPrj, name, Q2DB_TYPE_BITFIELD, nullptr, base != nullptr ? base : "",
                   newId);
}

extern "C" DWORD WINAPI Q2DB_RenameType(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR name)
{
    return ChangeType(hConn, hPrj, id,
                      [&](ProjectModel& m, DbType& t) -> DWORD
                      {
                          if (name == nullptr || !IsValidName(name))
                              return Q2DB_E_BADNAME;
                          const DbType* other = m.FindTypeByName(name);
                          // Keeping the type's own name is allowed, since the match is the same
                          // type; any program of that name blocks the rename.
                          if ((other != nullptr && other->id != id) ||
                              m.FindProgramByName(name) != nullptr)
                              return Q2DB_E_EXISTS;
                          t.name = name;
                          return Q2DB_OK;
                      });
}

// A type still given to a variable stays.
extern "C" DWORD WINAPI Q2DB_DeleteType(DWORD hConn, DWORD hPrj, DWORD id)
{
    return ChangeType(hConn, hPrj, id,
                      [&](ProjectModel& m, DbType&) -> DWORD
                      {
                          // Any variable of this type refuses the deletion with Q2DB_E_INUSE.
                          for (const auto& v : m.vars)
                              if (v.type == id)
                                  return Q2DB_E_INUSE;
                          std::erase_if(m.types, [&](const DbType& t) { return t.id == id; });
                          return Q2DB_OK;
                      });
}

// New values must still hold every initial value given with the type.
extern "C" DWORD WINAPI Q2DB_SetEnumTypeValues(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR values)
{
    return ChangeType(hConn, hPrj, id,
                      [&](ProjectModel& m, DbType& t) -> DWORD
                      {
                          // A null list fails here too and answers Q2DB_E_BADVALUE.
                          if (!ValidValues(values))
                              return Q2DB_E_BADVALUE;
                          // The values are set before the check because FitsType reads them from
                          // the model; a failing initial value answers Q2DB_E_INUSE and Apply
                          // restores the old values.
                          t.values = Joined(values);
                          for (const auto& v : m.vars)
                              if (v.type == id && !FitsType(m, id, v.initValue))
                                  return Q2DB_E_INUSE;
                          return Q2DB_OK;
                      });
}

extern "C" DWORD WINAPI Q2DB_SetBitFieldType(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR base)
{
    return ChangeType(hConn, hPrj, id,
                      [&](ProjectModel& m, DbType& t) -> DWORD
                      {
                          if ((t.flags & Q2DB_TYPE_BITFIELD) == 0)
                              return Q2DB_E_REFUSED;
                          if (base == nullptr || BitFieldWidth(base) == 0)
                              return Q2DB_E_BADTYPE;
                          // Same spelling rule as in NewType; variables are then checked against
                          // the new base.
                          t.base = m.FindTypeByName(base) != nullptr ? m.FindTypeByName(base)->name
                                                                     : std::string(base);
                          for (const auto& v : m.vars)
                              if (v.type == id && !FitsType(m, id, v.initValue))
                                  return Q2DB_E_INUSE;
                          return Q2DB_OK;
                      });
}

// A symbol must be an identifier not yet used for a program, type or group.
extern "C" DWORD WINAPI Q2DB_CheckSymbol(DWORD hConn, DWORD hPrj, LPCSTR name)
{
    const auto read = [&](Session& s) -> DWORD
    {
        if (name == nullptr || !IsValidName(name))
            return Q2DB_E_BADNAME;
        const ProjectModel& m = s.Model();
        // A symbol may not reuse a group name either, which type names may.
        if (NameTaken(m, name) || m.FindGroupByName(name) != nullptr)
            return Q2DB_E_EXISTS;
        return Q2DB_OK;
    };
    return Read<DWORD>(hConn, hPrj, Q2DB_E_BADHANDLE, read);
}

extern "C" DWORD WINAPI Q2DB_CheckValue(DWORD hConn, DWORD hPrj, DWORD type, LPCSTR value)
{
    const auto read = [&](Session& s) -> DWORD
    {
        if (s.Model().FindType(type) == nullptr)
            return Q2DB_E_NOTFOUND;
        // A null value is checked as empty text.
        return FitsType(s.Model(), type, value != nullptr ? value : "") ? Q2DB_OK : Q2DB_E_BADVALUE;
    };
    return Read<DWORD>(hConn, hPrj, Q2DB_E_BADHANDLE, read);
}

extern "C" DWORD WINAPI Q2DB_CheckVarInitValue(DWORD hConn, DWORD hPrj, DWORD var, LPCSTR value)
{
    const auto read = [&](Session& s) -> DWORD
    {
        const DbVar* v = s.Model().FindVar(var);
        if (v == nullptr)
            return Q2DB_E_NOTFOUND;
        // The value is checked against the variable's own type, with null taken as empty text.
        return FitsType(s.Model(), v->type, value != nullptr ? value : "") ? Q2DB_OK
                                                                           : Q2DB_E_BADVALUE;
    };
    return Read<DWORD>(hConn, hPrj, Q2DB_E_BADHANDLE, read);
}
