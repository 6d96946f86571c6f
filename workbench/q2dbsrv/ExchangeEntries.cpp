// Moving declarations between places: variables serialised into the
// connection's buffer and pasted into a group, and programs exported to a
// file and imported again. Both texts use the project file's "key = value"
// blocks, one [var] block per variable, types by name.
#include "Access.h"
#include "Entries.h"
#include "ProjectFile.h"
#include "ProjectText.h"

#include <sstream>

using namespace q2db;

namespace
{

using Block = std::map<std::string, std::string>;

struct Exchange
{
    Block program; // empty for a buffer of variables
    std::vector<Block> vars;
};

// An empty value writes no line at all; the reader's Text and Number return "" and 0 for a missing
// key, so leaving the line out loses nothing.
void Put(std::ostringstream& out, const char* key, const std::string& value)
{
    if (!value.empty())
        out << key << " = " << EscapeText(value) << "\n";
}

// Writes one [var] block. The type goes out by name rather than id, so the reader resolves it with
// FindTypeByName in whatever project receives it. A type id that no longer resolves leaves the
// type line out, and such a block later fails AddVars with Q2DB_E_NOTFOUND. Each property gets its
// own line, e.g. property 12 becomes "property.12 = ...".
void WriteVar(std::ostringstream& out, const ProjectModel& m, const DbVar& v, bool withComment)
{
    // FindType is called on a non-const model, so the const is cast away; the result is only read
    // here.
    const DbType* t = const_cast<ProjectModel&>(m).FindType(v.type);
    out << "[var]\n";
    Put(out, "name", v.name);
    Put(out, "type", t != nullptr ? t->name : "");
    // Flags 0 write no line, which reads back as 0 anyway.
    Put(out, "flags", v.flags != 0 ? std::to_string(v.flags) : "");
    Put(out, "init", v.initValue);
    Put(out, "alias", v.alias);
    if (withComment)
        Put(out, "comment", v.comment);
    for (const auto& [number, value] : v.properties)
        Put(out, ("property." + std::to_string(number)).c_str(), value);
}

// Reads line by line. Blank lines and lines starting with ';' are skipped, a header opens a block,
// and every other line must be "key = value" inside an open block, with the value unescaped. Any
// other line, or a key line before the first header, fails the whole parse. A repeated key keeps
// its last value, and a second [program] header continues the same block.
bool ParseExchange(const std::string& text, Exchange& result)
{
    std::istringstream in(text);
    Block* current = nullptr;
    for (std::string line; std::getline(in, line);)
    {
        // Strips the CR of a CRLF line end, so files with either ending parse alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line == "[program]")
            current = &result.program;
        else if (line == "[var]")
            current = &result.vars.emplace_back();
        else
        {
            // The first " = " splits the line: in "init = a = b" the key is "init" and the escaped
            // value "a = b".
            const size_t eq = line.find(" = ");
            std::string value;
            // Returns false with result partly filled; each caller here uses a fresh Exchange and
            // drops it on failure.
            if (current == nullptr || eq == std::string::npos ||
                !UnescapeText(line.substr(eq + 3), value))
                return false;
            (*current)[line.substr(0, eq)] = value;
        }
    }
    return true;
}

// A whole number 0 to max, digits only.
bool ParseCount(const std::string& text, uint32_t max, uint32_t& value)
{
    // At most ten digits keeps stoull from overflowing and from seeing signs or spaces;
    // "4294967296" passes this test, parses to 4294967296 and then fails the max test below.
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long v = std::stoull(text);
    // value is written before the range test, so callers must go by the returned flag.
    value = static_cast<uint32_t>(v);
    return v <= max;
}

// A number field of a block, 0 when absent; false when it is not a number.
bool Number(const Block& b, const char* key, uint32_t& value)
{
    value = 0;
    auto it = b.find(key);
    // The full uint32 range is accepted; a present but malformed value such as "-1" or "12a" makes
    // the caller reject the block.
    return it == b.end() || ParseCount(it->second, 0xFFFFFFFFu, value);
}

// A missing key reads as an empty string, so absent and empty fields are treated the same.
std::string Text(const Block& b, const char* key)
{
    auto it = b.find(key);
    return it != b.end() ? it->second : std::string();
}

// Adds the variables to the group; a name already there gets "_1", "_2"...
// when `rename`, else fails the whole change.
DWORD AddVars(ProjectModel& m, uint32_t group, const std::vector<Block>& vars, bool rename,
              int* added)
{
    // Blocks are applied in order and each variable is stored at once, so later blocks see earlier
    // ones in the name check: two blocks named "x" pasted into a group that holds "x" become "x_1"
    // and then "x_2".
    for (const Block& b : vars)
    {
        // The type is checked before the name, so an unknown type reports Q2DB_E_NOTFOUND even
        // when the name is also bad.
        const DbType* t = m.FindTypeByName(Text(b, "type"));
        std::string name = Text(b, "name");
        if (t == nullptr)
            return Q2DB_E_NOTFOUND;
        // Only the name from the block is validated; suffixed names are built from it below.
        if (!IsValidName(name))
            return Q2DB_E_BADNAME;
        // Suffixes are built from the block's original name, not from the previous try; after
        // "x_999" also clashes the loop ends with Q2DB_E_EXISTS, and without rename the first
        // clash does.
        for (int n = 1; m.FindVarInGroup(group, name) != nullptr; ++n)
        {
            if (!rename || n > 999)
                return Q2DB_E_EXISTS;
            name = Text(b, "name") + "_" + std::to_string(n);
        }
        DbVar v;
        // An id whose serial bits are all zero is refused before this variable is stored.
        v.id = m.NewId(Q2DB_KIND_VAR);
        if ((v.id & kSerialMask) == 0)
            return Q2DB_E_REFUSED;
        v.name = name;
        v.group = group;
        v.type = t->id;
        if (!Number(b, "flags", v.flags))
            return Q2DB_E_BADARG;
        v.initValue = Text(b, "init");
        v.comment = Text(b, "comment");
        // The init text is tested with FitsType against the type id found in this project; a
        // failing value gives Q2DB_E_BADVALUE.
        if (!FitsType(m, v.type, v.initValue))
            return Q2DB_E_BADVALUE;
        // A property number the file can't keep refuses the paste rather
        // than saving a project that no longer opens.
        for (const auto& [key, value] : b)
            if (key.rfind("property.", 0) == 0)
            {
                uint32_t number = 0;
                // "property." is nine characters, so "property.12" yields 12; the cap of
                // 0x7FFFFFFF keeps the cast to int non-negative.
                if (!ParseCount(key.substr(9), 0x7FFFFFFF, number))
                    return Q2DB_E_BADARG;
                v.properties[static_cast<int>(number)] = value;
            }
        // An alias stays unique in the project: a pasted copy goes without.
        bool aliasFree = true;
        // Every variable of the project is compared, not only this group's; on a clash the
        // variable is still added, just with an empty alias.
        for (const auto& other : m.vars)
            aliasFree = aliasFree && !SameName(other.alias, Text(b, "alias"));
        if (aliasFree)
            v.alias = Text(b, "alias");
        m.vars.push_back(v);
        // Counts only variables actually stored.
        if (added != nullptr)
            ++*added;
    }
    return Q2DB_OK;
}

// Shared by both export entries and run through Read. With hidden the program is marked "hidden =
// 1", its own comment is dropped and only input and output variables are written.
DWORD Export(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR file, bool hidden)
{
    const auto read = [&](Session& s) -> DWORD
    {
        ProjectModel& m = s.Model();
        const DbProgram* p = m.FindProgram(id);
        if (p == nullptr)
            return Q2DB_E_NOTFOUND;
        // Tested after the lookup, so an unknown id with no file name reports Q2DB_E_NOTFOUND.
        if (file == nullptr || *file == '\0')
            return Q2DB_E_BADARG;
        // Only a program flagged Q2DB_PROG_USERBLOCK can be exported hidden.
        if (hidden && (p->flags & Q2DB_PROG_USERBLOCK) == 0)
            return Q2DB_E_REFUSED;
        std::ostringstream out;
        // ParseExchange skips the ';' line; the [program] header is what ReadExchangeFile requires
        // on import.
        out << "; exported program\n[program]\n";
        Put(out, "name", p->name);
        // Language and flags always give a line, even "0", since to_string never yields an empty
        // string.
        Put(out, "language", std::to_string(p->language));
        Put(out, "flags", std::to_string(p->flags));
        Put(out, "hidden", hidden ? "1" : "");
        if (!hidden)
            Put(out, "comment", p->comment);
        // Variables come from the program's own group, in the order VarsOf returns them.
        for (uint32_t v : m.VarsOf(p->group))
        {
            const DbVar& var = *m.FindVar(v);
            // A hidden block shows only its interface.
            if (!hidden || (var.flags & (Q2DB_VAR_INPUT | Q2DB_VAR_OUTPUT)) != 0)
                WriteVar(out, m, var, true);
        }
        // Any write failure becomes Q2DB_E_FILE.
        return WriteFileAtomically(file, out.str()) ? Q2DB_OK : Q2DB_E_FILE;
    };
    return Read<DWORD>(hConn, hPrj, Q2DB_E_BADHANDLE, read);
}

bool ReadExchangeFile(LPCSTR file, Exchange& ex)
{
    std::string text;
    // A null path, an unreadable or unparsable file, or one with no [program] block, such as a
    // saved buffer of variables, is rejected.
    return file != nullptr && ReadWholeFile(file, text) && ParseExchange(text, ex) &&
           !ex.program.empty();
}

} // namespace

// Appends the variable to the connection's buffer.
extern "C" DWORD WINAPI Q2DB_SerializeVar(DWORD hConn, DWORD hPrj, DWORD id)
{
    // Each call appends another [var] block, so several calls build a buffer of many variables for
    // one paste; Q2DB_SetSerBuffer replaces it and Q2DB_RealeaseSerBuffer empties it.
    const auto read = [&](Session& s) -> DWORD
    {
        const DbVar* v = s.Model().FindVar(id);
        if (v == nullptr)
            return Q2DB_E_NOTFOUND;
        std::ostringstream out;
        WriteVar(out, s.Model(), *v, true);
        // The buffer belongs to the connection rather than the project session, so
        // Q2DB_PasteSerializedVar can paste it into a group of another hPrj on the same
        // connection.
        s.connection->serBuffer += out.str();
        return Q2DB_OK;
    };
    return Read<DWORD>(hConn, hPrj, Q2DB_E_BADHANDLE, read);
}

// The pointer refers to the connection's string and stays usable until that buffer is next
// changed. size is the byte count without terminator, 0 for an unknown connection; an empty buffer
// returns null.
extern "C" LPCSTR WINAPI Q2DB_GetSerBuffer(DWORD hConn, DWORD* size)
{
    Connection* c = Service::Instance().FindConnection(hConn);
    if (size != nullptr)
        *size = c != nullptr ? static_cast<DWORD>(c->serBuffer.size()) : 0;
    return c != nullptr && !c->serBuffer.empty() ? c->serBuffer.c_str() : nullptr;
}

extern "C" DWORD WINAPI Q2DB_SetSerBuffer(DWORD hConn, LPCSTR text)
{
    return Guard<DWORD>(Q2DB_E_REFUSED,
                        [&]() -> DWORD
                        {
                            Connection* c = Service::Instance().FindConnection(hConn);
                            if (c == nullptr)
                                return Q2DB_E_BADHANDLE;
                            Exchange ex;
                            // The text must parse and contain no [program] block, so an exported
                            // program file is refused; empty text parses to nothing and clears the
                            // buffer.
                            if (text == nullptr || !ParseExchange(text, ex) || !ex.program.empty())
                                return Q2DB_E_BADARG;
                            // Replaces rather than appends, unlike Q2DB_SerializeVar.
                            c->serBuffer = text;
                            return Q2DB_OK;
                        });
}

extern "C" void WINAPI Q2DB_RealeaseSerBuffer(DWORD hConn)
{
    if (Connection* c = Service::Instance().FindConnection(hConn))
    {
        c->serBuffer.clear();
        // After clear, shrink_to_fit asks the string to give back its memory; the request is
        // non-binding.
        c->serBuffer.shrink_to_fit();
    }
}

extern "C" DWORD WINAPI Q2DB_PasteSerializedVar(DWORD hConn, DWORD hPrj, DWORD group, int* pasted)
{
    // Zeroed first so every failure leaves 0.
    if (pasted != nullptr)
        *pasted = 0;
    Connection* c = Service::Instance().FindConnection(hConn);
    Exchange ex;
    if (c == nullptr)
        return Q2DB_E_BADHANDLE;
    // Parsed before the change runs: an empty or unparsable buffer, or one with no [var] block,
    // gives Q2DB_E_NOBUFFER without touching the project.
    if (c->serBuffer.empty() || !ParseExchange(c->serBuffer, ex) || ex.vars.empty())
        return Q2DB_E_NOBUFFER;
    int added = 0;
    const auto change = [&](ProjectModel& m, const Connection& by, Event& e) -> DWORD
    {
        // Reset inside the change so the count is that of its latest run.
        added = 0;
        const DbGroup* g = m.FindGroup(group);
        if (g == nullptr)
            return Q2DB_E_NOTFOUND;
        if (LockedByOther(*g, by))
            return Q2DB_E_LOCKED;
        // The event is set before AddVars and stays set whatever AddVars returns.
        e = {Q2DB_EVT_VAR_CREATED, 0};
        // Renaming is on, so clashing names get suffixes instead of failing.
        return AddVars(m, group, ex.vars, true, &added);
    };
    const DWORD code = Changed(hConn, hPrj, change);
    // pasted receives the count only on success.
    if (code == Q2DB_OK && pasted != nullptr)
        *pasted = added;
    return code;
}

extern "C" DWORD WINAPI Q2DB_ExportProgram(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR file)
{
    return Export(hConn, hPrj, id, file, false);
}

// A user block for others to use but not to read: its interface only.
extern "C" DWORD WINAPI Q2DB_ExportHiddenUDFB(DWORD hConn, DWORD hPrj, DWORD id, LPCSTR file)
{
    return Export(hConn, hPrj, id, file, true);
}

// The name is stored in the connection's answer string and the pointer stays valid until that
// string is next set; a file without a "name" key yields an empty string, not null.
extern "C" LPCSTR WINAPI Q2DB_GetImportProgramName(DWORD hConn, LPCSTR file)
{
    return Guard<LPCSTR>(nullptr,
                         [&]() -> LPCSTR
                         {
                             Connection* c = Service::Instance().FindConnection(hConn);
                             Exchange ex;
                             if (c == nullptr || !ReadExchangeFile(file, ex))
                                 return nullptr;
                             c->answer = Text(ex.program, "name");
                             return c->answer.c_str();
                         });
}

// Builds a program, a local group of the same name and, for a user block, a type of that name,
// then adds the file's variables to the new group with renaming off, so two [var] blocks sharing a
// name fail the import with Q2DB_E_EXISTS.
extern "C" DWORD WINAPI Q2DB_ImportProgram(DWORD hConn, DWORD hPrj, LPCSTR file, DWORD* newId)
{
    if (newId != nullptr)
        *newId = 0;
    Exchange ex;
    // The file is read and parsed before Changed, so read, parse or missing-program failures all
    // give Q2DB_E_FILE.
    if (!Guard(false, [&] { return ReadExchangeFile(file, ex); }))
        return Q2DB_E_FILE;
    DWORD made = 0;
    const auto change = [&](ProjectModel& m, const Connection&, Event& e) -> DWORD
    {
        const std::string name = Text(ex.program, "name");
        uint32_t flags = 0, language = 0;
        // A missing flags or language reads as 0; a malformed one gives Q2DB_E_BADARG.
        if (!Number(ex.program, "flags", flags) || !Number(ex.program, "language", language))
            return Q2DB_E_BADARG;
        if (!IsValidName(name))
            return Q2DB_E_BADNAME;
        const bool userBlock = (flags & Q2DB_PROG_USERBLOCK) != 0;
        // The name must be free among programs and groups, since both take it; a user block also
        // needs it free among types.
        if (m.FindProgramByName(name) != nullptr || m.FindGroupByName(name) != nullptr ||
            (userBlock && m.FindTypeByName(name) != nullptr))
            return Q2DB_E_EXISTS;
        DbProgram p;
        p.id = m.NewId(Q2DB_KIND_PROGRAM);
        DbGroup g;
        g.id = m.NewId(Q2DB_KIND_GROUP);
        p.name = g.name = name;
        // A language of 0, which is what an absent key gives, becomes 1.
        p.language = language != 0 ? language : 1;
        p.flags = flags;
        p.group = g.id;
        p.comment = Text(ex.program, "comment");
        g.kind = Q2DB_GROUP_LOCAL;
        // Program and group point at each other: the program through its group field, the group
        // through owner.
        g.owner = p.id;
        m.programs.push_back(p);
        m.groups.push_back(g);
        if (userBlock)
        {
            DbType t;
            t.id = m.NewId(Q2DB_KIND_TYPE);
            t.name = name;
            // The hidden flag is set only when the file's value is exactly "1", as Export writes
            // it.
            t.flags = Q2DB_TYPE_USERBLOCK |
                      (Text(ex.program, "hidden") == "1" ? DWORD{Q2DB_TYPE_HIDDENBLOCK} : 0);
            m.types.push_back(t);
        }
        // made is recorded before AddVars, but newId gets it only when the whole change succeeds.
        made = p.id;
        e = {Q2DB_EVT_PROGRAMS, made};
        return AddVars(m, g.id, ex.vars, false, nullptr);
    };
    const DWORD code = Changed(hConn, hPrj, change);
    if (code == Q2DB_OK && newId != nullptr)
        *newId = made;
    return code;
}
