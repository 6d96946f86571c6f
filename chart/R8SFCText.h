// Small text helpers shared by the chart text reader and writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace r8sfc
{

// Reads the decimal number at text[pos] the way the chart text expects: spaces
// skipped, an optional "-" negates, digits saturate at the largest 32-bit
// value. No digits read as 0; pos beyond the end reads as 0.
std::uint32_t ReadDecimal(std::string_view text, std::size_t pos);

// The decimal after the first occurrence of mark, as a signed 32-bit value;
// missing when mark is absent.
std::int32_t ReadDecimalAfter(std::string_view text, char mark, std::int32_t missing);

// Prefix test without regard to ASCII case over the prefix's length.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Line breaks of a note in one chart line: CR LF as backslash n, any other CR
// or LF as a space; reading turns every backslash n back into CR LF.
std::string EscapeLineBreaks(std::string_view text);
// The same, appended to out.
void AppendEscapedLineBreaks(std::string& out, std::string_view text);
std::string UnescapeLineBreaks(std::string_view text);
void AppendUnescapedLineBreaks(std::string& out, std::string_view text);

// Texts as the chart text carries them. A text set on an element is stored
// in the form its saved chart text reads back as, so what the host reads
// after setting it is what a save and a load give it again, and the chart
// text is a fixed point of loading and saving. For every text: it ends at a
// NUL (as a C string does), and any CR or LF outside a CR LF pair is a line
// break of its own.
//
// A code text (a step's action, a transition's condition) is written line by
// line into the program section, which marks its blocks with lines of its
// own: a line that the block's reader would take for a marker ("#sfc=end",
// and in a step's actions "__BEGIN_P1", "__BEGIN_N", "__BEGIN_P0",
// "__END_ACTION", each without regard to case) gets a blank in front, and a
// step's actions lose their leading empty lines, which the reader drops. A
// last line without a line end keeps it so; the writer ends it, and the
// program reads the same either way.
std::string ReadableCode(std::string_view text, bool stepAction);
// A note goes into its element's line of the chart block: a line break is
// carried as CR LF, a backslash followed by "n" reads back as a line break
// (there is no escape for the backslash), and nothing else breaks a line.
std::string ReadableNote(std::string_view text);

// The text without trailing white space.
std::string TrimRight(std::string_view text);

// A cell coordinate relative to the written range's corner, as the text writes
// it (in unsigned decimal).
std::uint32_t RelativeCell(int value, int origin);

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace r8sfc
