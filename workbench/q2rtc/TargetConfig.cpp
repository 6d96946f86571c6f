/*
 * Holds the rules of a target configuration. Names compare by ASCII case folding after blanks and
 * tabs are trimmed, and a list is either "*" or names separated by commas. ParseConfig reads the
 * text file line by line into a fresh TargetConfig, and FormatConfig writes the form ParseConfig
 * accepts, so a saved configuration reads back. The Is...Supported queries look up the active
 * configuration and match a name against its list; with no active configuration they allow
 * everything.
 */
#include "TargetConfig.h"

#include <sstream>

namespace q2rtc
{

namespace
{

// Folds only ASCII a-z; other bytes are kept as they are.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string Trim(const std::string& s)
{
    // Only blanks and tabs are trimmed; text that is all blanks gives an empty string.
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool InList(const std::string& list, const std::string& name)
{
    // Only a list that is "*" as a whole means all; in "TON, *" the item "*" matches only the name
    // "*".
    if (Trim(list) == "*")
        return true;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');)
        if (Upper(Trim(item)) == Upper(Trim(name)) && !Trim(name).empty())
            return true;
    return false;
}

} // namespace

TargetConfig TargetConfig::MakeDefault()
{
    TargetConfig config;
    // active must match a configuration's name, or Active() finds none.
    config.active = "Soft controller";
    // The first entry supports everything; the second lists its blocks and types.
    config.configurations.push_back({"Soft controller", "*", "*"});
    config.configurations.push_back(
        {"Compact controller",
         "&, >=1, =1, NOT, ADD, SUB, MUL, DIV, GT, GE, EQ, LT, MOVE, SEL, LIMIT, SR, RS, R_TRIG, "
         "F_TRIG, TON, TOF, TP, CTU, CTD",
         "BOOL, SINT, INT, DINT, USINT, UINT, UDINT, BYTE, WORD, DWORD, REAL, TIME"});
    return config;
}

const Configuration* TargetConfig::Active() const
{
    // The first name equal without case wins; ParseConfig rejects such duplicates.
    for (const auto& c : configurations)
        if (Upper(c.name) == Upper(active))
            return &c;
    return nullptr;
}

// Without an active configuration nothing is restricted.
bool TargetConfig::IsBlockSupported(const std::string& name) const
{
    const Configuration* c = Active();
    // With blocks "TON, TOF" active, "ton" is supported and "CTU" is not.
    return c == nullptr || InList(c->blocks, name);
}

bool TargetConfig::IsTypeSupported(const std::string& name) const
{
    const Configuration* c = Active();
    return c == nullptr || InList(c->types, name);
}

bool TargetConfig::IsLanguageSupported(unsigned language) const
{
    const Configuration* c = Active();
    // The number is matched as decimal text: 2 becomes "2", which is found in "1, 2".
    return c == nullptr || InList(c->languages, std::to_string(language));
}

std::string FormatConfig(const TargetConfig& config)
{
    std::ostringstream out;
    out << "; Target configuration: the active one, then what each supports (* = all).\n";
    out << "active = " << config.active << "\n";
    for (const auto& c : config.configurations)
    {
        // Values are written as they are, one line each; the dialog joins lines before they get
        // here.
        out << "\n[" << c.name << "]\nblocks = " << c.blocks << "\ntypes = " << c.types << "\n";
        // languages is written only when it is not "*". ParseConfig starts each configuration at
        // "*", so leaving it out reads back the same.
        if (Trim(c.languages) != "*")
            out << "languages = " << c.languages << "\n";
    }
    return out.str();
}

bool ParseConfig(const std::string& text, TargetConfig& config, std::string& error)
{
    // Starts from an empty config, so on failure it holds only what was read before the bad line.
    config = TargetConfig{};
    std::istringstream in(text);
    int lineNo = 0;
    Configuration* current = nullptr;
    for (std::string line; std::getline(in, line);)
    {
        ++lineNo;
        // getline splits only at '\n', so the trailing '\r' of a CRLF file is cut here.
        const std::string t =
            Trim(line.size() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line);
        // Blank lines and lines starting with ';' are skipped as comments.
        if (t.empty() || t[0] == ';')
            continue;
        if (t[0] == '[')
        {
            // A header without a closing ']' gets an empty name and is rejected, so "[Compact"
            // fails at its line.
            const std::string name = t.back() == ']' ? Trim(t.substr(1, t.size() - 2)) : "";
            if (name.empty() || name.find_first_of("\\[]=") != std::string::npos)
            {
                error = "line " + std::to_string(lineNo) + ": bad configuration header";
                return false;
            }
            // Duplicates are found without regard to case: "[soft controller]" after "[Soft
            // controller]" fails.
            for (const auto& c : config.configurations)
                if (Upper(c.name) == Upper(name))
                {
                    error = "line " + std::to_string(lineNo) + ": configuration named twice";
                    return false;
                }
            config.configurations.push_back({name, "*", "*"});
            // current is set again after each push_back, so a reallocation of the vector does not
            // leave it pointing at freed storage.
            current = &config.configurations.back();
            continue;
        }
        const size_t eq = t.find('=');
        // A line without '=' gets an empty key and falls to the error below. Keys must match
        // exactly, case included.
        const std::string key = eq != std::string::npos ? Trim(t.substr(0, eq)) : "";
        const std::string value = eq != std::string::npos ? Trim(t.substr(eq + 1)) : "";
        // active is accepted only before the first header, and the list keys only after one; a
        // repeated key keeps the last value.
        if (current == nullptr && key == "active")
            config.active = value;
        else if (current != nullptr && key == "blocks")
            current->blocks = value;
        else if (current != nullptr && key == "types")
            current->types = value;
        else if (current != nullptr && key == "languages")
            current->languages = value.empty() ? "*" : value;
        else
        {
            error = "line " + std::to_string(lineNo) + ": unknown line \"" + t + "\"";
            return false;
        }
    }
    // A file that never sets active fails here, because an empty active matches no name and
    // headers reject empty names.
    if (config.configurations.empty() || config.Active() == nullptr)
    {
        error = "the active configuration is not defined";
        return false;
    }
    return true;
}

bool IsIECBlock(const std::string& name)
{
    static const char* const kIEC[] = {"SR",  "RS",  "R_TRIG", "F_TRIG", "TON", "TOF",   "TP",
                                       "CTU", "CTD", "CTUD",   "MOVE",   "SEL", "LIMIT", "ADD",
                                       "SUB", "MUL", "DIV",    "GT",     "GE",  "EQ",    "LT",
                                       "LE",  "NE",  "NOT",    "MAX",    "MIN", "MUX"};
    // Trimmed and folded, so " ton " counts as "TON".
    const std::string upper = Upper(Trim(name));
    for (const char* iec : kIEC)
        if (upper == iec)
            return true;
    return false;
}

} // namespace q2rtc
