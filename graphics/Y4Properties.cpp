/*
 * Parses KEY=VALUE text into a map with upper-cased keys and reads values back as text, numbers,
 * colours or flags. Each reader returns the caller's fallback when the key is missing or its text
 * does not parse. Apply is the only writer. The readers all go through Text, so the case of a key
 * never matters.
 */
#include "graphics/Y4Properties.h"

#include "support/TextCase.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace
{

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The whole string must parse: "12px", trailing blanks, overflow, infinity and NaN all fail.
bool ParseNumber(const std::string& text, double& out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

void CY4Properties::Apply(const std::string& text, int mode)
{
    // Any mode other than kReplace merges.
    if (mode == kReplace)
        m_values.clear();
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n)
    {
        while (i < n && IsSeparator(text[i]))
            ++i;
        std::string key;
        while (i < n && !IsSeparator(text[i]) && text[i] != '=')
            key.push_back(text[i++]);
        // A word with no '=' is dropped, and scanning resumes at the separator that ended it.
        if (i >= n || text[i] != '=')
            continue; // a word without a value
        ++i;
        std::string value;
        // Inside quotes, "" stands for one quote, so LABEL="Say ""hi""" gives Say "hi". A quote
        // that is never closed takes the rest of the text.
        if (i < n && text[i] == '"')
        {
            ++i;
            while (i < n)
            {
                if (text[i] == '"')
                {
                    if (i + 1 < n && text[i + 1] == '"')
                    {
                        value.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value.push_back(text[i++]);
            }
        }
        else
        {
            // An unquoted value runs to the next separator, so A=b=c gives "b=c".
            while (i < n && !IsSeparator(text[i]))
                value.push_back(text[i++]);
        }
        // "=5" consumes its value but is not stored.
        if (!key.empty())
            m_values[r8::ToUpperAscii(key)] = value;
    }
}

bool CY4Properties::Has(const std::string& key) const
{
    return m_values.count(r8::ToUpperAscii(key)) != 0;
}

std::string CY4Properties::Text(const std::string& key, const std::string& fallback) const
{
    const auto it = m_values.find(r8::ToUpperAscii(key));
    return it != m_values.end() ? it->second : fallback;
}

double CY4Properties::Number(const std::string& key, double fallback) const
{
    double v = 0;
    return ParseNumber(Text(key), v) ? v : fallback;
}

// Three forms are tried in order. "#00A000" gives RGB(0, 160, 0) and needs exactly six hex digits.
COLORREF CY4Properties::Color(const std::string& key, COLORREF fallback) const
{
    const std::string text = Text(key);
    if (text.size() == 7 && text[0] == '#')
    {
        int parts[3] = {};
        for (int p = 0; p < 3; ++p)
        {
            const int hi = HexDigit(text[1 + 2 * p]);
            const int lo = HexDigit(text[2 + 2 * p]);
            if (hi < 0 || lo < 0)
                return fallback;
            parts[p] = hi * 16 + lo;
        }
        return RGB(parts[0], parts[1], parts[2]);
    }
    // R,G,B needs three numbers, each 0..255, and truncates fractions. A third comma makes the
    // blue part fail to parse.
    const std::size_t c1 = text.find(',');
    if (c1 != std::string::npos)
    {
        const std::size_t c2 = text.find(',', c1 + 1);
        if (c2 == std::string::npos)
            return fallback;
        double r = 0, g = 0, b = 0;
        if (!ParseNumber(text.substr(0, c1), r) || !ParseNumber(text.substr(c1 + 1, c2 - c1 - 1), g) ||
            !ParseNumber(text.substr(c2 + 1), b))
            return fallback;
        if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255)
            return fallback;
        return RGB(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b));
    }
    // A decimal COLORREF has red in its low byte, so 255 is pure red. An empty or missing value
    // ends up at the fallback.
    double v = 0;
    if (ParseNumber(text, v) && v >= 0 && v <= 0xFFFFFF)
        return static_cast<COLORREF>(v);
    return fallback;
}

bool CY4Properties::Flag(const std::string& key, bool fallback) const
{
    // A key that is present with an empty value gives false, not the fallback.
    if (!Has(key))
        return fallback;
    const std::string v = r8::ToUpperAscii(Text(key));
    return v == "1" || v == "ON" || v == "TRUE" || v == "YES";
}
