#include "support/Q2RTLOutParser.h"

#include "support/TextCase.h"

#include <climits>
#include <cstring>
#include <string_view>

namespace r8
{

namespace
{

bool StartsNoCase(const std::string& text, std::size_t pos, std::string_view prefix)
{
    // The first test keeps the subtraction from wrapping when pos lies past the end.
    return pos <= text.size() && text.size() - pos >= prefix.size() &&
           EqualsNoCase(std::string_view(text).substr(pos, prefix.size()), prefix);
}

bool IsBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && IsBlankOrTab(text[pos]))
        ++pos;
    return pos;
}

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::size_t SkipName(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && IsNameChar(text[pos]))
        ++pos;
    return pos;
}

// Reads a number as atoi does (leading white space, a sign, digits), but
// saturates instead of overflowing.
std::int32_t ReadNumber(const std::string& text, std::size_t pos)
{
    while (pos < text.size() && (IsBlankOrTab(text[pos]) || text[pos] == '\n' ||
                                 text[pos] == '\r' || text[pos] == '\v' || text[pos] == '\f'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    {
        value = value * 10 + (text[pos++] - '0');
        // Capped at INT_MAX + 1 so that a negative number can still reach INT_MIN. "-2147483648"
        // gives INT_MIN, while "99999999999" is held at INT_MAX + 1 and cut to INT_MAX after the
        // sign is applied.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<std::int32_t>(value);
}

} // namespace

void CQ2RTLOutParser::Clear()
{
    m_object.clear();
    m_element.clear();
    m_network.clear();
    m_objectKind = objectNone;
    m_elementKind = elementNone;
    m_networkKind = networkNone;
    m_line = 0;
    m_column = 0;
    m_hasColumn = 0;
}

int CQ2RTLOutParser::ParseLine(const char* text)
{
    Clear();
    // A null text, a line starting with a space, or one with no colon anywhere is not parsed and
    // answers 0. A line starting with a tab goes on, and its tabs are skipped.
    if (text == nullptr || text[0] == ' ' || std::strchr(text, ':') == nullptr)
        return 0;
    const std::string line(text);
    std::size_t pos = SkipBlanks(line, 0);
    // An "Opt." line sets only the object kind; nothing else in it is read.
    if (StartsNoCase(line, pos, "Opt."))
    {
        m_objectKind = objectOption;
        return 1;
    }
    pos = ParseObject(line, pos);
    std::size_t colon = line.find(':', pos);
    // With no colon after the object, only the object part is set.
    if (colon == std::string::npos)
        return 1;
    pos = SkipBlanks(line, colon + 1);
    pos = ParseElement(line, pos);
    pos = ParseNetwork(line, pos);
    ParsePosition(line, pos);
    return 1;
}

std::size_t CQ2RTLOutParser::ParseObject(const std::string& text, std::size_t pos)
{
    // After "#define", each of the three fixed names sets its kind with no text. Any other name
    // has its leading '<' dropped and runs to the first '>', colon, blank or tab, so "#define
    // <Step>:" gives "Step".
    if (StartsNoCase(text, pos, "#define"))
    {
        pos = SkipBlanks(text, pos + 7);
        static constexpr struct
        {
            std::string_view name;
            ObjectKind kind;
        } kFixed[] = {
            {"<Common>", objectCommon},
            {"<Library>", objectLibrary},
            {"<Global>", objectGlobal},
        };
        for (const auto& fixed : kFixed)
        {
            if (StartsNoCase(text, pos, fixed.name))
            {
                m_objectKind = fixed.kind;
                return pos + fixed.name.size();
            }
        }
        if (pos < text.size() && text[pos] == '<')
            ++pos;
        std::size_t end = text.find_first_of(">: \t", pos);
        if (end == std::string::npos)
            end = text.size();
        m_object = text.substr(pos, end - pos);
        m_objectKind = objectDefine;
        return end;
    }

    if (pos < text.size() && (text[pos] == '"' || text[pos] == '['))
    {
        std::size_t end = text.find(':', pos);
        if (end == std::string::npos)
            end = text.size();
        if (text[pos] == '"')
        {
            // Every character before the first colon is kept except the quotes, blanks included: a
            // quoted "Main" followed by " x" before the colon gives Main x.
            for (std::size_t i = pos; i < end; ++i)
            {
                if (text[i] != '"')
                    m_object.push_back(text[i]);
            }
            m_objectKind = objectQuoted;
        }
        else
        {
            // The text between the '[' and the first colon, with one closing ']' dropped when it
            // ends that text.
            m_object = text.substr(pos + 1, end - pos - 1);
            if (!m_object.empty() && m_object.back() == ']')
                m_object.pop_back();
            m_objectKind = objectBracket;
        }
        return end;
    }

    std::size_t end = text.find_first_of(": \t", pos);
    if (end == std::string::npos)
        end = text.size();
    m_object = text.substr(pos, end - pos);
    // A name runs to the first colon, blank or tab; "<var>" in any case and a leading '(' set
    // their own kinds.
    if (EqualsNoCase(m_object, "<var>"))
        m_objectKind = objectVar;
    else if (!m_object.empty() && m_object.front() == '(')
        m_objectKind = objectParen;
    else
        m_objectKind = objectName;
    return end;
}

std::size_t CQ2RTLOutParser::ParseElement(const std::string& text, std::size_t pos)
{
    if (StartsNoCase(text, pos, "GT"))
        m_elementKind = elementTransition;
    else if (StartsNoCase(text, pos, "GS"))
        m_elementKind = elementStep;
    else if (StartsNoCase(text, pos, "GM"))
        m_elementKind = elementMacroStep;
    else
        return pos;

    // The element name takes the two letters and every letter, digit and underscore after them, so
    // "GS3-P1" stops at the '-'.
    std::size_t end = SkipName(text, pos + 2);
    m_element = text.substr(pos, end - pos);
    pos = end;
    if (m_elementKind == elementStep)
    {
        static constexpr struct
        {
            std::string_view suffix;
            ElementKind kind;
        } kActions[] = {
            {"-P1", elementStepP1},
            {"-P0", elementStepP0},
            {"-N", elementStepN},
        };
        // Only a plain step (GS) can carry an action suffix. The suffix replaces the kind, and at
        // most one is taken.
        for (const auto& action : kActions)
        {
            if (StartsNoCase(text, pos, action.suffix))
            {
                m_elementKind = action.kind;
                pos += action.suffix.size();
                break;
            }
        }
    }
    // Only the comma is stepped over: a network must follow it directly.
    if (pos < text.size() && text[pos] == ',')
        ++pos;
    return pos;
}

std::size_t CQ2RTLOutParser::ParseNetwork(const std::string& text, std::size_t pos)
{
    if (!StartsNoCase(text, pos, "NW"))
        return pos;
    std::size_t end = SkipName(text, pos + 2);
    m_network = text.substr(pos, end - pos);
    pos = end;
    if (StartsNoCase(text, pos, "-H"))
    {
        m_networkKind = networkHeader;
        pos += 2;
    }
    else
    {
        m_networkKind = networkPlain;
    }
    return pos;
}

void CQ2RTLOutParser::ParsePosition(const std::string& text, std::size_t pos)
{
    // The line number is read after the first '(' that follows where the network part stopped.
    // With no parenthesis, line and column stay 0. Leading white space and a sign are allowed.
    std::size_t open = text.find('(', pos);
    if (open == std::string::npos)
        return;
    m_line = ReadNumber(text, open + 1);
    // The column follows the first comma after the parenthesis, inside it as
    // in "(12,4)" or after it as in "(12), 4".
    std::size_t comma = text.find(',', open + 1);
    if (comma != std::string::npos)
    {
        m_column = ReadNumber(text, comma + 1);
        m_hasColumn = 1;
    }
}

std::int32_t CQ2RTLOutParser::GetObjectPart(std::string* out) const
{
    // Each getter copies its text only when out is given, and always answers the kind, which Clear
    // set to none.
    if (out != nullptr)
        *out = m_object;
    return m_objectKind;
}

std::int32_t CQ2RTLOutParser::GetElementPart(std::string* out) const
{
    if (out != nullptr)
        *out = m_element;
    return m_elementKind;
}

std::int32_t CQ2RTLOutParser::GetNetworkPart(std::string* out) const
{
    if (out != nullptr)
        *out = m_network;
    return m_networkKind;
}

} // namespace r8
