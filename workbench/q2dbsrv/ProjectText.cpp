/*
 * Turns a ProjectModel into an INI-like text and back: a [project] block of settings, then one
 * "[section serial]" block per event, folder, file, type, group, program and variable, holding
 * "key = value" lines. FormatProject writes identifiers as their 24-bit serials and leaves out
 * defaults and empty texts. ParseProject feeds each trimmed line to a Reader, which appends a new
 * object on each header and fills the newest one from each entry, putting the kind byte back
 * through MakeId. After reading, FixNextSerial and Validate run. FormatReadable formats, parses
 * and formats again, and the text is accepted only when both formatted texts agree.
 */
#include "ProjectText.h"

#include <charconv>
#include <set>
#include <sstream>

namespace q2db
{

namespace
{

// The only format number the reader accepts; FormatProject writes it as "format = 1".
constexpr int kFormat = 1;

// Example: " a\tb " becomes "\sa\tb\s", so the edge spaces survive the trimming on reading while
// inner spaces stay literal; doubling every backslash keeps each escape readable one way only.
std::string EscapeImpl(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == ' ' && (i == 0 || i + 1 == text.size()))
            out += "\\s";
        else
            out += c;
    }
    return out;
}

bool UnescapeImpl(const std::string& text, std::string& out)
{
    // A lone backslash at the end or any escape other than the five EscapeImpl makes fails,
    // leaving out partly filled.
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 's':
            out += ' ';
            break;
        default:
            return false;
        }
    }
    return true;
}

// Local names for the shared implementation; the exported EscapeText and UnescapeText call the
// same functions.
std::string Escape(const std::string& text)
{
    return EscapeImpl(text);
}

bool Unescape(const std::string& text, std::string& out)
{
    return UnescapeImpl(text, out);
}

std::string Trim(const std::string& s)
{
    // Only spaces and tabs count; an all-blank text becomes empty.
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// from_chars into an unsigned type takes no sign, no leading space and no "0x", and the end check
// refuses trailing text. With max kSerialMask, "16777215" fits but "16777216" fails.
bool ParseNumber(const std::string& text, uint32_t& value, uint32_t max = 0xFFFFFFFFu)
{
    if (text.empty())
        return false;
    unsigned long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v > max)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

void Line(std::ostringstream& out, const char* key, const std::string& value)
{
    // Strings are escaped so a value always stays on one line; numbers need no escaping.
    out << key << " = " << Escape(value) << "\n";
}

void Line(std::ostringstream& out, const char* key, uint32_t value)
{
    out << key << " = " << value << "\n";
}

// Every object block starts like this: the serial alone in the header, the name always, the other
// common fields only when set, and properties in ascending number since they sit in a map.
void Common(std::ostringstream& out, const char* section, const DbObject& o)
{
    out << "\n[" << section << " " << (o.id & kSerialMask) << "]\n";
    Line(out, "name", o.name);
    if (o.flags != 0)
        Line(out, "flags", o.flags);
    if (!o.comment.empty())
        Line(out, "comment", o.comment);
    if (!o.lockOwner.empty())
        Line(out, "locked", o.lockOwner);
    if (o.scState != 0)
        Line(out, "sc", o.scState);
    for (const auto& [number, value] : o.properties)
        out << "property." << number << " = " << Escape(value) << "\n";
}

void Text(std::ostringstream& out, const char* key, const std::string& value)
{
    if (!value.empty())
        Line(out, key, value);
}

void Flag(std::ostringstream& out, const char* key, bool value)
{
    // Only true is written; a missing key reads back as the model's default false.
    if (value)
        Line(out, key, 1u);
}

// Program ids 0x03000007 and 0x0300000C give "7 12"; an empty list gives an empty text, which Text
// then leaves out.
std::string JoinSerials(const std::vector<uint32_t>& ids)
{
    std::string text;
    for (uint32_t id : ids)
        text += (text.empty() ? "" : " ") + std::to_string(id & kSerialMask);
    return text;
}

bool Bool(const std::string& raw, bool& out, std::string& error)
{
    // Checks the raw value, so "1" passes but " 1" or "true" do not.
    if (raw != "0" && raw != "1")
    {
        error = "expected 0 or 1, not \"" + raw + "\"";
        return false;
    }
    out = raw == "1";
    return true;
}

// Optional texts are written only when set, so an empty one is a mistake.
bool NonEmpty(const std::string& text, std::string& out, std::string& error)
{
    if (text.empty())
    {
        error = "empty value";
        return false;
    }
    out = text;
    return true;
}

// Splits on whitespace and appends program ids; unlike Reference, a serial of 0 is refused here.
bool Serials(const std::string& raw, int kind, std::vector<uint32_t>& out, std::string& error)
{
    std::istringstream in(raw);
    for (std::string word; in >> word;)
    {
        uint32_t serial = 0;
        if (!ParseNumber(word, serial, kSerialMask) || serial == 0)
        {
            error = "bad reference \"" + word + "\"";
            return false;
        }
        out.push_back(MakeId(kind, serial));
    }
    return true;
}

// One block being read: which object it fills and the keys seen so far.
struct Block
{
    std::string section;
    // Cleared at every header, so a key may repeat only across blocks.
    std::set<std::string> keys;
};

// Holds no line state; ParseProject must hand it the lines in file order, since each entry goes to
// the block opened last.
class Reader
{
public:
    explicit Reader(ProjectModel& m) : model(m) {}

    bool Header(const std::string& inside, std::string& error);
    bool Entry(const std::string& key, const std::string& raw, std::string& error);

    bool sawProject = false;

private:
    // The object of the current block: always the newest of its list.
    DbObject& Current();
    bool Reference(const std::string& raw, int kind, uint32_t& out, std::string& error);

    ProjectModel& model;
    Block block;
};

bool Reader::Header(const std::string& inside, std::string& error)
{
    // Reset first, so keys from the previous block don't count as repeats.
    block = Block{};
    const size_t space = inside.find(' ');
    block.section = inside.substr(0, space);
    if (block.section == "project")
    {
        // The project header must be exactly "project"; "[project 1]" or a second one is refused.
        if (space != std::string::npos || sawProject)
        {
            error = "bad or repeated [project] section";
            return false;
        }
        sawProject = true;
        return true;
    }
    uint32_t serial = 0;
    // Example: "[var 12]" appends a variable with id MakeId(6, 12); a serial of 0 or above 24 bits
    // is refused.
    if (space == std::string::npos ||
        !ParseNumber(Trim(inside.substr(space + 1)), serial, kSerialMask) || serial == 0)
    {
        error = "bad section header [" + inside + "]";
        return false;
    }
    if (block.section == "type")
        model.types.emplace_back().id = MakeId(5, serial);
    else if (block.section == "group")
        model.groups.emplace_back().id = MakeId(4, serial);
    else if (block.section == "program")
        model.programs.emplace_back().id = MakeId(3, serial);
    else if (block.section == "var")
        model.vars.emplace_back().id = MakeId(6, serial);
    else if (block.section == "folder")
        model.folders.emplace_back().id = MakeId(8, serial);
    else if (block.section == "file")
        model.files.emplace_back().id = MakeId(9, serial);
    else if (block.section == "event")
        model.events.emplace_back().number = serial;
    else
    {
        error = "unknown section [" + inside + "]";
        return false;
    }
    return true;
}

DbObject& Reader::Current()
{
    // Only reached for object sections, since Entry handles project and event itself; the list is
    // never empty here because Header appended to it first.
    if (block.section == "type")
        return model.types.back();
    if (block.section == "group")
        return model.groups.back();
    if (block.section == "program")
        return model.programs.back();
    if (block.section == "folder")
        return model.folders.back();
    if (block.section == "file")
        return model.files.back();
    return model.vars.back();
}

bool Reader::Reference(const std::string& raw, int kind, uint32_t& out, std::string& error)
{
    uint32_t serial = 0;
    if (!ParseNumber(raw, serial, kSerialMask))
    {
        error = "bad reference \"" + raw + "\"";
        return false;
    }
    // Here 0 is allowed and kept as 0, meaning no reference, so "folder = 0" reads as the top
    // level; "owner = 7" becomes MakeId(3, 7).
    out = serial == 0 ? 0 : MakeId(kind, serial);
    return true;
}

bool Reader::Entry(const std::string& key, const std::string& raw, std::string& error)
{
    if (block.section.empty())
    {
        error = "entry before any section";
        return false;
    }
    // The key is recorded before it is checked, so each key counts once per block whether known or
    // not.
    if (!block.keys.insert(key).second)
    {
        error = "key \"" + key + "\" given twice";
        return false;
    }
    std::string text;
    // Text fields use the unescaped text; numbers, flags and references read the raw value.
    if (!Unescape(raw, text))
    {
        error = "bad escape in \"" + raw + "\"";
        return false;
    }
    auto number = [&](uint32_t& v)
    {
        if (ParseNumber(raw, v))
            return true;
        error = "bad number \"" + raw + "\" for " + key;
        return false;
    };

    if (block.section == "project")
    {
        uint32_t v = 0;
        if (key == "format")
        {
            if (!number(v))
                return false;
            // Any format number other than kFormat is refused rather than read as if it were this
            // one.
            if (v != kFormat)
            {
                error = "unknown format " + raw;
                return false;
            }
            return true;
        }
        // Read as written; FixNextSerial later raises it past every serial in use.
        if (key == "next")
            return number(model.nextSerial);
        if (key == "date")
            return number(model.dateStamp);
        if (key == "modified")
            return Bool(raw, model.modified, error);
        if (key == "config.owner")
            return NonEmpty(text, model.configOwner, error);
        if (key == "config.mode")
            return number(model.configMode);
        if (key == "hot")
            return Bool(raw, model.hotEnabled, error);
        if (key == "hot.settings")
        {
            // Unlike the NonEmpty fields, an empty value is accepted here.
            model.hotSettings = text;
            return true;
        }
        if (key == "hot.sizing")
            return number(model.hotSizing);
        if (key == "hot.tracks")
            return Serials(raw, 3, model.hotTracks, error);
        // Only numbers 0 to 0x7FFFFFFF are read, so they fit an int; a model holding a negative
        // property number therefore fails FormatReadable's round trip.
        if (key.rfind("property.", 0) == 0 && ParseNumber(key.substr(9), v) && v <= 0x7FFFFFFF)
        {
            model.properties[static_cast<int>(v)] = text;
            return true;
        }
    }
    else if (block.section == "event")
    {
        DbEvent& e = model.events.back();
        if (key == "name")
        {
            e.name = text;
            return true;
        }
        if (key == "description")
        {
            e.description = text;
            return true;
        }
    }
    else
    {
        DbObject& o = Current();
        uint32_t v = 0;
        if (key.rfind("property.", 0) == 0 && ParseNumber(key.substr(9), v) && v <= 0x7FFFFFFF)
        {
            o.properties[static_cast<int>(v)] = text;
            return true;
        }
        if (key == "sc")
            return number(o.scState);
        if (key == "name")
        {
            o.name = text;
            return true;
        }
        if (key == "flags")
            return number(o.flags);
        if (key == "comment")
        {
            o.comment = text;
            return true;
        }
        if (key == "locked")
        {
            o.lockOwner = text;
            // An empty owner would mean not locked, and FormatProject never writes that, so it is
            // refused.
            if (text.empty())
                error = "empty lock owner";
            return !text.empty();
        }
        if (block.section == "group")
        {
            // The cast matches the list Current took the object from, since both go by the same
            // section name.
            auto& g = static_cast<DbGroup&>(o);
            if (key == "kind")
                return number(g.kind);
            if (key == "owner")
                return Reference(raw, 3, g.owner, error);
            if (key == "omit")
                return Bool(raw, g.omitSaving, error);
        }
        else if (block.section == "program")
        {
            auto& p = static_cast<DbProgram&>(o);
            if (key == "language")
                return number(p.language);
            if (key == "group")
                return Reference(raw, 4, p.group, error);
            if (key == "folder")
                return Reference(raw, 8, p.folder, error);
            if (key == "schedule")
                return number(p.schedule);
            if (key == "oncall")
                return Bool(raw, p.onCall, error);
            if (key == "modified")
                return Bool(raw, p.modified, error);
        }
        else if (block.section == "var")
        {
            auto& v = static_cast<DbVar&>(o);
            if (key == "group")
                return Reference(raw, 4, v.group, error);
            if (key == "type")
                return Reference(raw, 5, v.type, error);
            // Empty texts are left out when writing, so an empty value here can't have come from
            // FormatProject.
            if (key == "init")
                return NonEmpty(text, v.initValue, error);
            if (key == "alias")
                return NonEmpty(text, v.alias, error);
            if (key == "previous")
                return NonEmpty(text, v.prevName, error);
        }
        else if (block.section == "type")
        {
            auto& t = static_cast<DbType&>(o);
            if (key == "values")
                return NonEmpty(text, t.values, error);
            if (key == "base")
                return NonEmpty(text, t.base, error);
        }
        else if (block.section == "folder")
        {
            if (key == "parent")
                return Reference(raw, 8, static_cast<DbFolder&>(o).parent, error);
        }
        else if (block.section == "file")
        {
            if (key == "folder")
                return Reference(raw, 8, static_cast<DbFile&>(o).folder, error);
        }
    }
    // Reached by every key not matched above, including a key valid only in another section, such
    // as "kind" in a program block.
    error = "unknown key \"" + key + "\" in [" + block.section + "]";
    return false;
}

} // namespace

std::string EscapeText(const std::string& text)
{
    return EscapeImpl(text);
}

bool UnescapeText(const std::string& text, std::string& out)
{
    return UnescapeImpl(text, out);
}

// Writes the project block, then events, folders, files, types, groups, programs and variables,
// each in list order. References are written as serials alone, since the key implies the kind.
std::string FormatProject(const ProjectModel& model)
{
    std::ostringstream out;
    out << "; Project database. One block per object; keep the numbers, they are the\n"
           "; objects' identifiers. Texts escape \\\\, \\n, \\r, \\t and \\s (an end space).\n";
    out << "[project]\n";
    Line(out, "format", static_cast<uint32_t>(kFormat));
    Line(out, "next", model.nextSerial);
    Flag(out, "modified", model.modified);
    if (model.dateStamp != 0)
        Line(out, "date", model.dateStamp);
    // The mode is written only together with an owner.
    if (!model.configOwner.empty())
    {
        Line(out, "config.owner", model.configOwner);
        Line(out, "config.mode", model.configMode);
    }
    Flag(out, "hot", model.hotEnabled);
    Text(out, "hot.settings", model.hotSettings);
    if (model.hotSizing != 0)
        Line(out, "hot.sizing", model.hotSizing);
    Text(out, "hot.tracks", JoinSerials(model.hotTracks));
    for (const auto& [number, value] : model.properties)
        out << "property." << number << " = " << Escape(value) << "\n";
    for (const auto& e : model.events)
    {
        out << "\n[event " << e.number << "]\n";
        Line(out, "name", e.name);
        Text(out, "description", e.description);
    }
    for (const auto& f : model.folders)
    {
        Common(out, "folder", f);
        if (f.parent != 0)
            Line(out, "parent", f.parent & kSerialMask);
    }
    for (const auto& f : model.files)
    {
        Common(out, "file", f);
        if (f.folder != 0)
            Line(out, "folder", f.folder & kSerialMask);
    }
    for (const auto& t : model.types)
    {
        Common(out, "type", t);
        Text(out, "values", t.values);
        Text(out, "base", t.base);
    }
    for (const auto& g : model.groups)
    {
        Common(out, "group", g);
        Line(out, "kind", g.kind);
        if (g.owner != 0)
            Line(out, "owner", g.owner & kSerialMask);
        Flag(out, "omit", g.omitSaving);
    }
    for (const auto& p : model.programs)
    {
        Common(out, "program", p);
        Line(out, "language", p.language);
        // A program's group and a variable's group and type are always written, even when 0, which
        // Reference reads back as 0.
        Line(out, "group", p.group & kSerialMask);
        if (p.folder != 0)
            Line(out, "folder", p.folder & kSerialMask);
        if (p.schedule != 1)
            Line(out, "schedule", p.schedule);
        Flag(out, "oncall", p.onCall);
        Flag(out, "modified", p.modified);
    }
    for (const auto& v : model.vars)
    {
        Common(out, "var", v);
        Line(out, "group", v.group & kSerialMask);
        Line(out, "type", v.type & kSerialMask);
        Text(out, "init", v.initValue);
        Text(out, "alias", v.alias);
        Text(out, "previous", v.prevName);
    }
    return out.str();
}

bool ParseProject(const std::string& text, ProjectModel& model, std::string& error)
{
    // Starts from an empty model, so a failure leaves it partly filled but never mixed with
    // earlier content; Refresh and Reload parse into a separate model for that reason.
    model = ProjectModel{};
    Reader reader(model);
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++lineNo;
        // Strips the carriage return of CRLF text before trimming.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = Trim(line);
        // Only whole lines starting with ';' or '#' are comments; those characters inside a value
        // are kept.
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            continue;
        bool ok = false;
        if (trimmed.front() == '[')
        {
            ok = trimmed.back() == ']' &&
                 reader.Header(trimmed.substr(1, trimmed.size() - 2), error);
            // When the line doesn't end with ']' the header is never read, so no reason is set
            // yet.
            if (!ok && error.empty())
                error = "unclosed section header";
        }
        else if (const size_t eq = trimmed.find('='); eq != std::string::npos)
            ok = reader.Entry(Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1)), error);
        else
            error = "line without \"=\"";
        if (!ok)
        {
            error = "line " + std::to_string(lineNo) + ": " + error;
            return false;
        }
    }
    if (!reader.sawProject)
    {
        error = "no [project] section";
        return false;
    }
    // Serial fixing comes before Validate; an empty reason from Validate means the text was
    // accepted.
    model.FixNextSerial();
    error = model.Validate();
    return error.empty();
}

bool FormatReadable(const ProjectModel& model, std::string& text, std::string& error)
{
    text = FormatProject(model);
    ProjectModel again;
    // Fails for models the text can't carry, such as a hot track whose serial is 0, which Serials
    // refuses.
    if (!ParseProject(text, again, error))
        return false;
    // The second formatting must match the first byte for byte, so what is saved is exactly what
    // the next load would rebuild.
    if (FormatProject(again) != text)
    {
        error = "the project would not read back as written";
        return false;
    }
    return true;
}

} // namespace q2db
