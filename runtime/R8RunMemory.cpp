/*
 * Maps IEC type names to RunVarType and back, formats TIME values, and implements the CR8RunMemory
 * variable table. Declare appends a RunVar to vars and records its upper-cased name in m_byName,
 * and FindVar looks names up through that map without regard to case. SetFromText parses literal
 * text through LexLiteral into the slot that belongs to the variable's type. Declare uses
 * SetFromText for the initial value, so a name is only registered once that value has been
 * accepted. FormatValue turns each slot back into text.
 */
#include "runtime/R8RunMemory.h"
#include "support/TextCase.h"

#include "runtime/R8RunStLexer.h"

#include <cmath>
#include <cstdio>

namespace r8
{

namespace
{

struct TypeName
{
    const char* name;
    RunVarType type;
};

// One table serves both directions: RunVarTypeFromName scans it by name and RunVarTypeName by
// type, so a RunVarType without an entry here prints as "?" and cannot be named in source.
constexpr TypeName kTypes[] = {
    {"BOOL", RunVarType::Bool},   {"INT", RunVarType::Int},     {"DINT", RunVarType::DInt},
    {"UINT", RunVarType::UInt},   {"UDINT", RunVarType::UDInt}, {"REAL", RunVarType::Real},
    {"LREAL", RunVarType::LReal}, {"TIME", RunVarType::Time},   {"STRING", RunVarType::String},
    {"TON", RunVarType::Ton},     {"TOF", RunVarType::Tof},     {"TP", RunVarType::Tp},
    {"R_TRIG", RunVarType::RTrig}, {"F_TRIG", RunVarType::FTrig},
};

} // namespace

bool RunVarTypeFromName(const std::string& name, RunVarType& type)
{
    // Names are compared upper-cased, so "int", "Int" and "INT" all give RunVarType::Int; the
    // table holds upper-case names only.
    const std::string key = r8::ToUpperAscii(name);
    for (const TypeName& t : kTypes)
        if (key == t.name)
        {
            type = t.type;
            return true;
        }
    // type is left untouched when no name matches.
    return false;
}

const char* RunVarTypeName(RunVarType type)
{
    for (const TypeName& t : kTypes)
        if (t.type == type)
            return t.name;
    return "?";
}

bool IsFunctionBlock(RunVarType type)
{
    // Relies on enum order: Ton, Tof, Tp, RTrig and FTrig are declared last, after String, so one
    // comparison covers them all and a new value type must be placed before Ton.
    return type >= RunVarType::Ton;
}

bool IsIntegerType(RunVarType type)
{
    return type == RunVarType::Int || type == RunVarType::DInt || type == RunVarType::UInt ||
           type == RunVarType::UDInt;
}

// Splits the magnitude into days, hours, minutes, seconds and milliseconds, largest first,
// skipping zero parts; e.g. 90061001 ms takes 1 of 86400000, then 1 h, 1 m, 1 s and 1 ms, giving
// "T#1d1h1m1s1ms", and -1500 gives "T#-1s500ms".
std::string FormatTime(std::int64_t ms)
{
    std::string out = "T#";
    if (ms < 0)
    {
        out += '-';
        ms = -ms;
    }
    // Zero needs its own text because the loop below would emit no part at all.
    if (ms == 0)
        return out + "0ms";
    static const struct
    {
        std::int64_t size;
        const char* unit;
    } parts[] = {{86400000, "d"}, {3600000, "h"}, {60000, "m"}, {1000, "s"}, {1, "ms"}};
    for (const auto& p : parts)
        if (ms >= p.size)
        {
            out += std::to_string(ms / p.size) + p.unit;
            ms %= p.size;
        }
    return out;
}

// The variable is pushed first so that SetFromText can address it by index; if the initial value
// is refused it is popped again and the name stays free.
bool CR8RunMemory::Declare(const std::string& name, RunVarType type, const std::string& init,
                           std::string& error)
{
    const std::string key = r8::ToUpperAscii(name);
    if (key.empty() || m_byName.count(key) != 0)
    {
        error = "variable " + name + " is declared twice";
        return false;
    }
    RunVar v;
    v.name = name;
    v.type = type;
    vars.push_back(v);
    const int index = static_cast<int>(vars.size()) - 1;
    // Any initial text on a function block instance fails, and the short-circuit keeps SetFromText
    // from being called for one, so the message is set here instead; empty init leaves the RunVar
    // defaults of 0, 0.0 and an empty string.
    if (!init.empty() && (IsFunctionBlock(type) || !SetFromText(index, init, false, error)))
    {
        if (IsFunctionBlock(type))
            error = "a function block instance takes no initial value";
        vars.pop_back();
        return false;
    }
    // The index is recorded only on success, so m_byName never refers to a popped entry.
    m_byName[key] = index;
    return true;
}

int CR8RunMemory::FindVar(const std::string& name) const
{
    const auto it = m_byName.find(r8::ToUpperAscii(name));
    return it == m_byName.end() ? -1 : it->second;
}

bool CR8RunMemory::SetFromText(int index, const std::string& text, bool force, std::string& error)
{
    if (index < 0 || index >= static_cast<int>(vars.size()))
    {
        error = "no such variable";
        return false;
    }
    RunVar& v = vars[static_cast<std::size_t>(index)];
    // A forced variable rejects ordinary writes; a forcing write succeeds and leaves the variable
    // forced, because forced is only ever ORed in.
    if (v.forced && !force)
    {
        error = "variable " + v.name + " is forced";
        return false;
    }
    if (IsFunctionBlock(v.type))
    {
        error = "a function block instance has no value to write";
        return false;
    }
    if (v.type == RunVarType::String)
    {
        StToken tok;
        // STRING takes the token text of a quoted literal and otherwise the raw text as it stands,
        // so this branch never fails: 'abc' and abc both store abc.
        v.s = LexLiteral(text, tok) && tok.kind == StTok::String ? tok.text : text;
        v.forced = v.forced || force;
        return true;
    }
    StToken tok;
    if (!LexLiteral(text, tok))
    {
        error = "not a value: " + text;
        return false;
    }
    bool ok = false;
    switch (v.type)
    {
    case RunVarType::Bool:
        // BOOL takes a boolean literal or the integers 0 and 1 only; 2 is refused instead of being
        // wrapped.
        ok = tok.kind == StTok::Bool || (tok.kind == StTok::Int && (tok.i == 0 || tok.i == 1));
        if (ok)
            v.i = tok.i;
        break;
    case RunVarType::Real:
    case RunVarType::LReal:
        ok = tok.kind == StTok::Real || tok.kind == StTok::Int;
        if (ok)
            v.r = tok.kind == StTok::Real ? tok.r : static_cast<double>(tok.i);
        // REAL values are rounded to float precision but kept in the double slot; a magnitude
        // above the float maximum (about 3.4e38) is refused rather than turned into infinity.
        if (ok && v.type == RunVarType::Real && std::fabs(v.r) <= 3.4028234663852886e38)
            v.r = static_cast<float>(v.r);
        else if (ok && v.type == RunVarType::Real)
            ok = false;
        break;
    case RunVarType::Time:
        ok = tok.kind == StTok::Time;
        if (ok)
            v.i = tok.i;
        break;
    default:
        // An integer literal fits only if wrapping it to the type leaves it unchanged: for INT,
        // 40000 wraps to -25536 and is refused while 32767 is kept; for UINT, -1 wraps to 65535
        // and is refused.
        ok = tok.kind == StTok::Int && WrapInteger(v.type, tok.i) == tok.i;
        if (ok)
            v.i = tok.i;
        break;
    }
    if (!ok)
    {
        error = "value " + text + " does not fit " + RunVarTypeName(v.type);
        return false;
    }
    v.forced = v.forced || force;
    return true;
}

// An index out of range gives an empty string rather than an error.
std::string CR8RunMemory::FormatValue(int index) const
{
    if (index < 0 || index >= static_cast<int>(vars.size()))
        return std::string();
    const RunVar& v = vars[static_cast<std::size_t>(index)];
    switch (v.type)
    {
    case RunVarType::Bool: return v.i != 0 ? "TRUE" : "FALSE";
    case RunVarType::Real:
    case RunVarType::LReal:
    {
        char buf[64];
        // REAL prints with 7 significant digits and LREAL with 15.
        std::snprintf(buf, sizeof buf, v.type == RunVarType::Real ? "%.7g" : "%.15g", v.r);
        std::string s = buf;
        // A whole finite number gets ".0" so that it reads as a real, e.g. 3 prints "3.0"; text
        // already holding a '.' or an exponent is left as it is.
        if (std::isfinite(v.r) && s.find_first_of(".en") == std::string::npos)
            s += ".0";
        return s;
    }
    case RunVarType::Time: return FormatTime(v.i);
    case RunVarType::String: return v.s;
    case RunVarType::Ton:
    case RunVarType::Tof:
    case RunVarType::Tp:
        return std::string("Q=") + (v.fb.q ? "TRUE" : "FALSE") + " ET=" + FormatTime(v.fb.et);
    case RunVarType::RTrig:
    case RunVarType::FTrig: return std::string("Q=") + (v.fb.q ? "TRUE" : "FALSE");
    // INT, DINT, UINT and UDINT print as plain decimal.
    default: return std::to_string(v.i);
    }
}

} // namespace r8
