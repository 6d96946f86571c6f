/*
 * Parses decimal fields of chart lines and converts texts between the form the host sets and the
 * form the chart text carries. ReadableCode and ReadableNote normalise a text to what a save and
 * reload would give. The escape pair turns note line breaks into the one-line backslash-n form and
 * back, and ReadableNote scans a note before paying for that round trip.
 */
#include "chart/R8SFCText.h"

#include "support/TextCase.h"

#include <limits>

namespace r8sfc
{

std::uint32_t RelativeCell(int value, int origin)
{
    // The difference is taken in 64 bits and then truncated, so a cell left of the origin wraps:
    // value 3 with origin 5 gives 4294967294.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value) - origin);
}

std::uint32_t ReadDecimal(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-')
    {
        negative = true;
        ++pos;
    }
    constexpr std::uint64_t limit = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
    {
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        // Saturation returns before the sign is applied, so an overflowing negative number also
        // gives 4294967295.
        if (value > limit)
            return static_cast<std::uint32_t>(limit);
    }
    std::uint32_t result = static_cast<std::uint32_t>(value);
    // A minus negates in unsigned arithmetic: "-5" gives 4294967291, which the cast in
    // ReadDecimalAfter turns back into -5.
    return negative ? 0u - result : result;
}

std::int32_t ReadDecimalAfter(std::string_view text, char mark, std::int32_t missing)
{
    // Only the first mark counts. The number starts right after it, and ReadDecimal skips any
    // blanks.
    std::size_t at = text.find(mark);
    if (at == std::string_view::npos)
        return missing;
    return static_cast<std::int32_t>(ReadDecimal(text, at + 1));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    // The chart reader asks this of most lines it reads, and most differ at
    // the first byte: an ASCII letter's case bit aside, the bytes must then
    // differ, so such a line is decided without the full comparison.
    if (!prefix.empty() && ((text[0] ^ prefix[0]) & ~0x20) != 0)
        return false;
    return r8::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string EscapeLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    AppendEscapedLineBreaks(out, text);
    return out;
}

void AppendEscapedLineBreaks(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            out += "\\n";
            ++i;
        }
        else if (c == '\r' || c == '\n')
            out += ' ';
        else
            out += c;
    }
}

std::string UnescapeLineBreaks(std::string_view text)
{
    std::string out;
    AppendUnescapedLineBreaks(out, text);
    return out;
}

void AppendUnescapedLineBreaks(std::string& out, std::string_view text)
{
    out.reserve(out.size() + text.size());
    // The runs between escapes go in whole.
    std::size_t from = 0;
    // Each backslash followed by n becomes CR LF, and skipping the n starts the next search past
    // it. A lone backslash is copied as it is. In a backslash, backslash, n run, the second
    // backslash and the n still become CR LF.
    for (std::size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i + 1))
    {
        if (i + 1 < text.size() && text[i + 1] == 'n')
        {
            out.append(text.data() + from, i - from);
            out += "\r\n";
            from = i + 2;
            ++i;
        }
    }
    out.append(text.data() + from, text.size() - from);
}

namespace
{

std::string_view UpToNul(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

bool ReadsAsMarker(std::string_view line, bool stepAction)
{
    if (StartsWithNoCase(line, "#sfc=end"))
        return true;
    if (!stepAction)
        return false;
    for (std::string_view marker : {"__BEGIN_P1", "__BEGIN_N", "__BEGIN_P0", "__END_ACTION"})
    {
        if (StartsWithNoCase(line, marker))
            return true;
    }
    return false;
}

} // namespace

std::string ReadableCode(std::string_view text, bool stepAction)
{
    text = UpToNul(text);
    std::string out;
    out.reserve(text.size() + 2);
    std::size_t pos = 0;
    while (pos < text.size())
    {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const std::string_view line = text.substr(pos, end - pos);
        const bool broken = end < text.size();
        // CR LF, a lone CR and a lone LF each end one line.
        pos = end;
        // A CR takes a following LF into the same break, but an LF never takes a following CR, so
        // LF CR counts as two breaks.
        if (broken && text[pos++] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
        // This holds only while nothing has been written. An empty action line after text is kept,
        // so "\r\n\r\nx" becomes "x" but "x\r\n\r\ny" stays as it is.
        if (stepAction && out.empty() && line.empty())
            continue;
        // The blank keeps the block's reader from taking this line for a marker, for example
        // "#SFC=END" becomes " #SFC=END".
        if (ReadsAsMarker(line, stepAction))
            out += ' ';
        out += line;
        if (broken)
            out += "\r\n";
    }
    return out;
}

std::string ReadableNote(std::string_view text)
{
    text = UpToNul(text);
    // Most notes have nothing to change: one scan, no copies.
    bool plain = true;
    // Any lone CR or LF, and any backslash followed by n, needs the rewrite. A CR LF pair is
    // stepped over whole.
    for (std::size_t i = 0; i < text.size() && plain; ++i)
    {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (text[i])
        {
        case '\r':
            plain = next == '\n';
            ++i;
            break;
        case '\n':
            plain = false;
            break;
        case '\\':
            plain = next != 'n';
            break;
        default:
            break;
        }
    }
    if (plain)
        return std::string(text);
    // Escaping and then unescaping yields the read-back form: "a\nb" with a lone LF becomes "a b",
    // and a literal backslash n in the text becomes CR LF.
    return UnescapeLineBreaks(EscapeLineBreaks(text));
}

std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0)
    {
        char c = text[end - 1];
        // The characters trimmed are the six that isspace accepts in the C locale.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f')
            break;
        --end;
    }
    return std::string(text.substr(0, end));
}

} // namespace r8sfc
