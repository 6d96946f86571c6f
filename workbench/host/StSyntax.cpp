/*
 * Tokenizes Structured Text in one pass into comment, string, number, keyword and name spans,
 * skipping operators, punctuation and blanks. UsedNames walks those spans and counts parentheses
 * only in the gaps between them, so brackets inside comments or strings are ignored. It uses that
 * depth to drop formal parameters, drops calls to standard functions, and cuts dotted names to
 * their variable part unless they are chart symbols. NameStartBefore works on the raw text around
 * the caret for completion. Keyword and function lookups are case-insensitive because both sides
 * are compared upper-cased.
 */
#include "workbench/host/StSyntax.h"

#include "support/TextCase.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace sfchost
{

namespace
{

// Besides statements and operators, the list holds elementary types and standard function block
// types, so those colour as keywords. The search is linear over upper-case text.
constexpr std::string_view kKeywords[] = {
    "IF",        "THEN",       "ELSIF",      "ELSE",         "END_IF",  "CASE",     "OF",
    "END_CASE",  "FOR",        "TO",         "BY",           "DO",      "END_FOR",  "WHILE",
    "END_WHILE", "REPEAT",     "UNTIL",      "END_REPEAT",   "EXIT",    "RETURN",   "AND",
    "OR",        "XOR",        "NOT",        "MOD",          "TRUE",    "FALSE",    "VAR",
    "VAR_INPUT", "VAR_OUTPUT", "VAR_GLOBAL", "VAR_EXTERNAL", "END_VAR", "CONSTANT", "BOOL",
    "SINT",      "INT",        "DINT",       "LINT",         "USINT",   "UINT",     "UDINT",
    "ULINT",     "BYTE",       "WORD",       "DWORD",        "LWORD",   "REAL",     "LREAL",
    "TIME",      "DATE",       "TOD",        "DT",           "STRING",  "WSTRING",  "TON",
    "TOF",       "TP",         "R_TRIG",     "F_TRIG",       "CTU",     "CTD",      "ARRAY",
    "STRUCT",
};

constexpr std::string_view kFunctions[] = {"ABS", "MIN", "MAX", "LIMIT", "SEL", "TRUNC"};

std::string Upper(std::string_view s)
{
    return r8::ToUpperAscii(s);
}

// Underscore counts as a letter, so names may begin with "_".
bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWordChar(char c)
{
    return IsLetter(c) || IsDigit(c);
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// The end of a comment or string that starts at i, or the end of the text
// when it is left open.
std::size_t CommentEnd(std::string_view code, std::size_t i)
{
    if (code[i] == '/' && code[i + 1] == '/')
    {
        while (i < code.size() && !IsLineEnd(code[i]))
            ++i;
        return i;
    }
    const std::string_view close = code[i] == '(' ? "*)" : "*/";
    const std::size_t end = code.find(close, i + 2);
    return end == std::string_view::npos ? code.size() : end + 2;
}

// '$' skips the next character, so 'it$'s' ends after the final quote. A '$' as the last character
// moves i past the end, and the open string runs to the end of the text.
std::size_t StringEnd(std::string_view code, std::size_t i)
{
    const char quote = code[i++];
    while (i < code.size())
    {
        if (code[i] == '$')
            i += 2;
        else if (code[i++] == quote)
            return i;
    }
    return code.size();
}

// A number: digits with "_", an optional base ("16#FF"), fraction and
// exponent; "1..6" stops before the range.
std::size_t NumberEnd(std::string_view code, std::size_t i)
{
    while (i < code.size() && (IsDigit(code[i]) || code[i] == '_'))
        ++i;
    if (i < code.size() && code[i] == '#')
    {
        ++i;
        while (i < code.size() &&
               (std::isxdigit(static_cast<unsigned char>(code[i])) || code[i] == '_'))
            ++i;
        return i;
    }
    if (i + 1 < code.size() && code[i] == '.' && IsDigit(code[i + 1]))
    {
        ++i;
        while (i < code.size() && (IsDigit(code[i]) || code[i] == '_'))
            ++i;
    }
    if (i + 1 < code.size() && (code[i] == 'E' || code[i] == 'e') &&
        (IsDigit(code[i + 1]) || ((code[i + 1] == '+' || code[i + 1] == '-') &&
                                  i + 2 < code.size() && IsDigit(code[i + 2]))))
    {
        i += 2;
        while (i < code.size() && IsDigit(code[i]))
            ++i;
    }
    return i;
}

// A typed literal after "word#": "t#1s500ms", "TIME#1.5m", "INT#-5".
std::size_t TypedLiteralEnd(std::string_view code, std::size_t i)
{
    if (i < code.size() && (code[i] == '-' || code[i] == '+'))
        ++i;
    while (i < code.size() && (IsWordChar(code[i]) || code[i] == '.' || code[i] == ':'))
        ++i;
    return i;
}

// Matches G followed by S, M or T (in either case), then at least one digit. S and M may carry
// ".X" or ".T". "GS3", "gm2.t" and "GT4" match; "GT4.X", "GS" and "GS.X" do not.
bool IsChartSymbol(std::string_view name)
{
    if (name.size() < 3 || (name[0] != 'G' && name[0] != 'g'))
        return false;
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    if (kind != 'S' && kind != 'M' && kind != 'T')
        return false;
    std::size_t i = 2;
    while (i < name.size() && IsDigit(name[i]))
        ++i;
    if (i == 2)
        return false;
    if (i == name.size())
        return true;
    const std::string flag = Upper(name.substr(i));
    return kind != 'T' && (flag == ".X" || flag == ".T");
}

// Conversions match by pattern: "TO_INT" starts with "TO_", and "INT_TO_REAL" contains "_TO_".
bool IsStandardFunction(std::string_view name)
{
    const std::string upper = Upper(name);
    if (std::find(std::begin(kFunctions), std::end(kFunctions), upper) != std::end(kFunctions))
        return true;
    return upper.rfind("TO_", 0) == 0 || upper.find("_TO_") != std::string::npos;
}

std::size_t SkipBlanks(std::string_view code, std::size_t i)
{
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i])))
        ++i;
    return i;
}

} // namespace

bool IsStKeyword(std::string_view word)
{
    const std::string upper = Upper(word);
    return std::find(std::begin(kKeywords), std::end(kKeywords), upper) != std::end(kKeywords);
}

// Comments are tried before strings, numbers and words, so "(*" and "//" never read as a bracket
// or a division.
std::vector<StSpan> ScanSt(std::string_view code)
{
    std::vector<StSpan> spans;
    std::size_t i = 0;
    while (i < code.size())
    {
        const char c = code[i];
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        const std::size_t start = i;
        if ((c == '(' && next == '*') || (c == '/' && (next == '*' || next == '/')))
        {
            i = CommentEnd(code, i);
            spans.push_back({start, i - start, StKind::Comment});
        }
        else if (c == '\'' || c == '"')
        {
            i = StringEnd(code, i);
            spans.push_back({start, i - start, StKind::String});
        }
        else if (IsDigit(c))
        {
            i = NumberEnd(code, i);
            spans.push_back({start, i - start, StKind::Number});
        }
        else if (IsLetter(c))
        {
            while (i < code.size() && IsWordChar(code[i]))
                ++i;
            // A word directly followed by '#' is a typed literal. "TIME#1.5m" becomes one Number
            // span, and continue skips the keyword check.
            if (i < code.size() && code[i] == '#')
            {
                i = TypedLiteralEnd(code, i + 1);
                spans.push_back({start, i - start, StKind::Number});
                continue;
            }
            const std::size_t wordEnd = i;
            // Joins ".member" parts that start with a letter, so "Tank.Level" is one Name. In
            // "x.1", the "x" is a Name, the dot is skipped, and "1" becomes a Number.
            while (i + 1 < code.size() && code[i] == '.' && IsLetter(code[i + 1]))
            {
                ++i;
                while (i < code.size() && IsWordChar(code[i]))
                    ++i;
            }
            // A dotted name is never a keyword, even when its first part is one.
            const bool keyword = i == wordEnd && IsStKeyword(code.substr(start, i - start));
            spans.push_back({start, i - start, keyword ? StKind::Keyword : StKind::Name});
        }
        else
            ++i;
    }
    return spans;
}

std::vector<StName> UsedNames(std::string_view code)
{
    std::vector<StName> names;
    const std::vector<StSpan> spans = ScanSt(code);
    // Parentheses between the tokens tell a call's formal parameters.
    int depth = 0;
    std::size_t scanned = 0;
    for (const StSpan& span : spans)
    {
        for (; scanned < span.start; ++scanned)
        {
            if (code[scanned] == '(')
                ++depth;
            else if (code[scanned] == ')' && depth > 0)
                --depth;
        }
        // The span's own text is skipped, so its characters never change depth.
        scanned = span.start + span.length;
        if (span.kind != StKind::Name)
            continue;
        const std::string_view name = code.substr(span.start, span.length);
        // The two characters after the name are read past any whitespace, including line ends.
        // Near the end of the text, rest may be shorter.
        const std::size_t after = SkipBlanks(code, scanned);
        const std::string_view rest = code.substr(after, 2);
        // Inside parentheses, "IN :=" and "Q =>" are formal parameters. Outside them, "x := 1" is
        // an assignment and x is kept.
        if (depth > 0 && (rest == ":=" || rest == "=>"))
            continue;
        // Only a standard function followed by "(" is dropped. Instance calls such as "T1(" are
        // kept, and so is a bare "ABS".
        if (rest.substr(0, 1) == "(" && IsStandardFunction(name))
            continue;
        StName used;
        used.start = span.start;
        used.length = span.length;
        // "T1.Q" is asked as "T1", while "GS3.X" is asked whole.
        used.symbol =
            IsChartSymbol(name) ? std::string(name) : std::string(name.substr(0, name.find('.')));
        names.push_back(std::move(used));
    }
    return names;
}

// Walks back over word characters and dots, then forward past any leading digits or dots, so a
// name never starts with one. "Tank.Le" gives the 'T'. "12ab" gives the 'a'. "3.5" gives the caret
// itself.
std::size_t NameStartBefore(std::string_view code, std::size_t caret)
{
    caret = std::min(caret, code.size());
    std::size_t start = caret;
    while (start > 0 && (IsWordChar(code[start - 1]) || code[start - 1] == '.'))
        --start;
    while (start < caret && !IsLetter(code[start]))
        ++start;
    return start;
}

} // namespace sfchost
