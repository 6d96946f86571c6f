/*
 * Reads a chart program's text into case-blind sets: elements declared by the element lines before
 * "#ENDINFO" and by "_" lines of the program section, elements referenced by "_NEXT" lines and by
 * code, and the identifiers code between "#SFC=" markers uses and assigns. Read clears all state,
 * splits the text into lines, and hands element lines to ReadElementLine and each collected code
 * block to ReadCode with its block number. ChartElement reduces every chart symbol to its bare
 * element ("GS12"), so declared and referenced sets compare directly. All names are upper-cased
 * through Upper, while spelling keeps the first spelling code used.
 */
#include "ProgramSymbols.h"

#include "support/TextCase.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace q2is
{

namespace
{

// The unsigned char cast keeps std::isalpha defined for characters above 127.
bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Words of the structured text subset that are not symbols: what a
// completion offers, and a few that only read as prefixes ("T" of "T#5s").
bool IsKeyword(const std::string& upper)
{
    // Besides the listed words, "T" and "ON" count, and any name starting "TO_" or containing
    // "_TO_", so "INT_TO_REAL" and "TO_INT" are both words, and so is a name like "MOVE_TO_HOME".
    if (ProgramSymbols::Keywords().count(upper) != 0 || upper == "T" || upper == "ON")
        return true;
    // Type conversions: X_TO_Y and TO_Y.
    return upper.rfind("TO_", 0) == 0 || upper.find("_TO_") != std::string::npos;
}

// The element part of a chart symbol: "GS12" of "gs12.x"; empty when the
// name is not of that form.
std::string ChartElement(const std::string& symbol)
{
    // Example: "gs12.x" becomes "GS12.X", digits run from index 2 to 4, rest ".X" passes, giving
    // "GS12"; "GS" (no digits) and "GS5.Q" (other suffix) give empty. The suffix check does not
    // look at the letter, so "GT3.X" passes too.
    const std::string u = ProgramSymbols::Upper(symbol);
    if (u.size() < 3 || u[0] != 'G' || (u[1] != 'S' && u[1] != 'T' && u[1] != 'M'))
        return {};
    std::size_t i = 2;
    while (i < u.size() && std::isdigit(static_cast<unsigned char>(u[i])))
        ++i;
    if (i == 2)
        return {};
    const std::string rest = u.substr(i);
    if (!rest.empty() && rest != ".X" && rest != ".T")
        return {};
    return u.substr(0, i);
}

} // namespace

const std::set<std::string>& ProgramSymbols::Keywords()
{
    // Built once on first call; a sorted set, so completions come out in order.
    static const std::set<std::string> words = {
        "AND",       "OR",     "XOR",   "NOT",        "MOD",    "TRUE",    "FALSE",
        "IF",        "THEN",   "ELSE",  "ELSIF",      "END_IF", "CASE",    "OF",
        "END_CASE",  "FOR",    "TO",    "BY",         "DO",     "END_FOR", "WHILE",
        "END_WHILE", "REPEAT", "UNTIL", "END_REPEAT", "RETURN", "EXIT",    "TIME",
        "BOOL",      "INT",    "DINT",  "UINT",       "UDINT",  "REAL",    "LREAL",
        "STRING",    "ABS",    "MIN",   "MAX",        "LIMIT",  "SEL",     "TRUNC",
    };
    return words;
}

bool ProgramSymbols::IsLanguageWord(const std::string& name)
{
    return IsKeyword(Upper(name));
}

std::string ProgramSymbols::Upper(const std::string& s)
{
    return r8::ToUpperAscii(s);
}

bool ProgramSymbols::IsChartSymbol(const std::string& symbol)
{
    return !ChartElement(symbol).empty();
}

bool ProgramSymbols::IsDeclared(const std::string& symbol) const
{
    const std::string e = ChartElement(symbol);
    return !e.empty() && declared.count(e) != 0;
}

bool ProgramSymbols::IsUnknownChartSymbol(const std::string& symbol) const
{
    const std::string e = ChartElement(symbol);
    return !e.empty() && declared.count(e) == 0;
}

int ProgramSymbols::AssignmentBlocks(const std::string& name) const
{
    const auto it = assignedIn.find(Upper(name));
    return it == assignedIn.end() ? 0 : static_cast<int>(it->second.size());
}

// An element line of the chart block, "@S6:2,0=11;note": steps of every kind
// are GSn, transitions GTn, a macro step GMn (its body's begin step carries
// the same number and is the GSn the program knows).
void ProgramSymbols::ReadElementLine(const std::string& line)
{
    // Example "@S6:2,0=11;note": 'S' gives "GS", the colon is at 3 and '=' at 7, the digits after
    // '=' are "11", so "GS11" is declared.
    if (line.size() < 2 || line[0] != '@')
        return;
    const char* prefix = nullptr;
    switch (line[1])
    {
    case 'I':
    case 'S':
    case 'B':
    case 'E':
        prefix = "GS";
        break;
    case 'T':
        prefix = "GT";
        break;
    case 'M':
        prefix = "GM";
        break;
    default:
        return;
    }
    const std::size_t equals = line.find('=');
    const std::size_t colon = line.find(':');
    // The element number is the digit run after '=', which must follow a ':'.
    if (equals == std::string::npos || colon == std::string::npos || equals < colon)
        return;
    std::size_t end = equals + 1;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])))
        ++end;
    // No digits, or more than nine (end - equals counts the '=' too), and the line is ignored.
    if (end == equals + 1 || end - equals > 10)
        return;
    declared.insert(prefix + line.substr(equals + 1, end - equals - 1));
}

void ProgramSymbols::Read(const std::string& text)
{
    // Every set is emptied so a second Read replaces rather than adds.
    declared.clear();
    referenced.clear();
    used.clear();
    spelling.clear();
    assignedIn.clear();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        // Drops the CR of CRLF line ends so markers like "#SFC=END" compare exactly.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // The program section follows the chart block; a text without a chart
    // block is all program section.
    std::size_t first = 0;
    // The first line starting "#ENDINFO" in any case ends the chart block; without one, first
    // stays 0 and no element lines are read.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Upper(lines[i]).rfind("#ENDINFO", 0) == 0)
        {
            first = i + 1;
            break;
        }
    for (std::size_t i = 0; i < first; ++i)
        ReadElementLine(lines[i]);
    // Code blocks are numbered from 1, one per "#SFC=" line other than "#SFC=END"; block carries
    // that number into assignedIn.
    int block = 0;
    bool inCode = false;
    std::string code;
    for (std::size_t i = first; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        const std::string u = Upper(line);
        if (u.rfind("#SFC=", 0) == 0)
        {
            if (u == "#SFC=END")
            {
                ReadCode(code, block);
                code.clear();
                inCode = false;
            }
            else
            {
                inCode = true;
                ++block;
            }
            continue;
        }
        if (inCode)
        {
            // Action markers of a step's code block are not code.
            if (line.rfind("__", 0) != 0)
                code += line + "\n";
            continue;
        }
        // Outside code blocks only lines starting '_' are read, word by word, with trailing ';'
        // and ',' trimmed off.
        if (line.empty() || line[0] != '_')
            continue;
        const bool successors = u.rfind("_NEXT", 0) == 0;
        std::istringstream words(line);
        for (std::string w; words >> w;)
        {
            while (!w.empty() && (w.back() == ';' || w.back() == ','))
                w.pop_back();
            const std::string e = ChartElement(w);
            if (e.empty())
                continue;
            (successors ? referenced : declared).insert(e);
        }
    }
    // A last block not closed by "#SFC=END" is still read.
    if (inCode)
        ReadCode(code, block);
}

// Scans code left to right, skipping "(* *)" comments, quoted strings, numbers and typed literals,
// and records each remaining word; an unterminated comment or string ends the scan.
void ProgramSymbols::ReadCode(const std::string& code, int block)
{
    std::size_t i = 0;
    while (i < code.size())
    {
        const char c = code[i];
        if (c == '(' && i + 1 < code.size() && code[i + 1] == '*')
        {
            const std::size_t end = code.find("*)", i + 2);
            i = end == std::string::npos ? code.size() : end + 2;
            continue;
        }
        if (c == '\'')
        {
            const std::size_t end = code.find('\'', i + 1);
            i = end == std::string::npos ? code.size() : end + 1;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)))
        {
            // Numbers are consumed whole with '.' and '#', so "16#FF" or "2.5E3" leave no "FF" or
            // "E3" behind as an identifier.
            while (i < code.size() && (IsIdentChar(code[i]) || code[i] == '.' || code[i] == '#'))
                ++i;
            continue;
        }
        if (!IsIdentStart(c))
        {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < code.size() && IsIdentChar(code[end]))
            ++end;
        // A typed literal ("t#500ms", "INT#5"): the prefix and the value go.
        if (end < code.size() && code[end] == '#')
        {
            i = end + 1;
            while (i < code.size() && (IsIdentChar(code[i]) || code[i] == '.'))
                ++i;
            continue;
        }
        std::string name = code.substr(i, end - i);
        // Step flags belong to the step symbol; an instance's member
        // ("T1.Q") is no identifier of its own.
        if (end + 1 < code.size() && code[end] == '.' && IsIdentStart(code[end + 1]))
        {
            std::size_t member = end + 1;
            while (member < code.size() && IsIdentChar(code[member]))
                ++member;
            const std::string whole = code.substr(i, member - i);
            if (IsChartSymbol(whole))
                name = whole;
            end = member;
        }
        const std::string u = Upper(name);
        i = end;
        if (IsChartSymbol(u))
        {
            referenced.insert(ChartElement(u));
            continue;
        }
        if (IsKeyword(u))
            continue;
        used.insert(u);
        // emplace leaves an existing entry alone, so the first spelling seen in the code is the
        // one kept.
        spelling.emplace(u, name);
        std::size_t j = end;
        while (j < code.size() && (code[j] == ' ' || code[j] == '\t'))
            ++j;
        // A ":=" after optional spaces or tabs marks an assignment; storing block numbers in a set
        // makes AssignmentBlocks count distinct blocks, not assignments.
        if (j + 1 < code.size() && code[j] == ':' && code[j + 1] == '=')
            assignedIn[u].insert(block);
    }
}

} // namespace q2is
