/*
 * Converts text between UTF-8 and the single-byte code page held in m_page. FromUtf8 decodes each
 * UTF-8 sequence with Decode and maps its code point to one byte, or to '?' recorded through Note.
 * ToUtf8 maps each byte to a code point and encodes it with AppendUtf8. Windows-1252 differs from
 * Latin-1 only in 0x80..0x9F, which kHigh1252 maps in both directions. With UTF-8 as the page, the
 * text is only checked and re-encoded.
 */
#include "interchange/R8CodePage.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace
{

// Windows-1252 0x80..0x9F; 0 where the page defines no character.
const std::uint16_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Each loss is recorded once, so a text full of one missing character yields a single entry; a
// null list is allowed and records nothing.
void Note(std::vector<std::string>* lost, const std::string& what)
{
    if (lost && std::find(lost->begin(), lost->end(), what) == lost->end())
        lost->push_back(what);
}

std::string CodePoint(std::uint32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// Encodes one code point in 1 to 4 bytes; for 0xE9 it writes 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9
// (0x80 | 0xE9 & 0x3F).
void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point at text[i] and its length; length 0 for a malformed sequence.
std::uint32_t Decode(std::string_view text, std::size_t i, std::size_t& length)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    length = 0;
    if (lead < 0x80)
    {
        length = 1;
        return lead;
    }
    // Leads 0x80..0xC1 are continuation bytes or would start overlong two-byte forms, so they get
    // need 0 and count as malformed.
    std::size_t need = lead >= 0xF0 && lead <= 0xF4  ? 4
                       : lead >= 0xE0                ? 3
                       : lead >= 0xC2 && lead < 0xE0 ? 2
                                                     : 0;
    // A sequence cut off by the end of the text is malformed as well.
    if (need == 0 || i + need > text.size())
        return 0;
    std::uint32_t c = lead & (need == 2 ? 0x1F : need == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < need; ++k)
    {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    if ((need == 3 && c < 0x800) || (need == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    length = need;
    return c;
}

} // namespace

// Case is folded and '-', '_' and spaces are dropped, so "ISO-8859-1", "iso_8859 1" and "ISO88591"
// all give the key "iso88591".
bool CR8CodePage::FromName(std::string_view name, R8CodePage& page)
{
    std::string key;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ')
            key += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (key == "1252" || key == "windows1252" || key == "cp1252" || key == "ansi")
    {
        page = R8CodePage::Windows1252;
        return true;
    }
    if (key == "latin1" || key == "iso88591" || key == "28591")
    {
        page = R8CodePage::Latin1;
        return true;
    }
    if (key == "utf8" || key == "65001")
    {
        page = R8CodePage::Utf8;
        return true;
    }
    return false;
}

bool CR8CodePage::IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
    {
        std::size_t length = 0;
        Decode(text, i, length);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string CR8CodePage::FromUtf8(std::string_view text, std::vector<std::string>* lost) const
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
    {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80)
        {
            // The common case: plain ASCII runs straight through.
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t c = Decode(text, i, length);
        // Only the lead byte is stepped over, so each following continuation byte also lands here
        // and becomes its own '?', under the same single note.
        if (length == 0)
        {
            Note(lost, "a malformed UTF-8 byte");
            out += '?';
            ++i;
            continue;
        }
        i += length;
        if (m_page == R8CodePage::Utf8)
        {
            AppendUtf8(out, c);
            continue;
        }
        // Both single-byte pages hold U+00A0..U+00FF at the byte of the same value.
        if (c >= 0xA0 && c <= 0xFF)
        {
            out += static_cast<char>(c);
            continue;
        }
        if (m_page == R8CodePage::Latin1 && c >= 0x80 && c < 0xA0)
        {
            out += static_cast<char>(c);
            continue;
        }
        if (m_page == R8CodePage::Windows1252)
        {
            const std::uint16_t* hit = std::find(std::begin(kHigh1252), std::end(kHigh1252), c);
            // The table's zero entries mark undefined bytes; a hit gives the byte 0x80 plus the
            // table index.
            if (c != 0 && hit != std::end(kHigh1252))
            {
                out += static_cast<char>(0x80 + (hit - std::begin(kHigh1252)));
                continue;
            }
        }
        Note(lost, CodePoint(c));
        out += '?';
    }
    return out;
}

std::string CR8CodePage::ToUtf8(std::string_view text, std::vector<std::string>* lost) const
{
    // Well-formed UTF-8 passes through unchanged; otherwise it is re-encoded so that only the bad
    // bytes are replaced.
    if (m_page == R8CodePage::Utf8)
    {
        if (IsUtf8(text))
            return std::string(text);
        // Keep what is well-formed; every stray byte becomes "?".
        return CR8CodePage(R8CodePage::Utf8).FromUtf8(text, lost);
    }
    std::string out;
    // Most characters stay one byte; the extra eighth leaves room for bytes that grow to two or
    // three in UTF-8.
    out.reserve(text.size() + text.size() / 8);
    for (char ch : text)
    {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80)
        {
            out += ch;
            continue;
        }
        std::uint32_t code = c;
        // In Latin-1 every byte 0x80..0xFF is the code point of the same value; only Windows-1252
        // remaps 0x80..0x9F.
        if (m_page == R8CodePage::Windows1252 && c < 0xA0)
        {
            code = kHigh1252[c - 0x80];
            if (code == 0)
            {
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "byte 0x%02X", c);
                Note(lost, buffer);
                out += '?';
                continue;
            }
        }
        AppendUtf8(out, code);
    }
    return out;
}
