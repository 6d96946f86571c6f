// Structured Text as the code window sees it: which stretches of a text are
// keywords, comments, strings and numbers (for colouring), which names the
// code uses (to ask the symbol engine whether it knows them), and the name
// being typed at the caret (the prefix completion starts from). Plain C++,
// so its tests run without a window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sfchost
{

enum class StKind
{
    Keyword,
    Comment,
    String,
    Number,
    Name,
};

struct StSpan
{
    std::size_t start = 0;
    std::size_t length = 0;
    StKind kind = StKind::Name;
};

// Every keyword, comment, string, number and name of code, in order. A
// comment or string left open runs to the end of the text, as the compiler
// would read it.
std::vector<StSpan> ScanSt(std::string_view code);

struct StName
{
    std::size_t start = 0;  // where the name starts in the code
    std::size_t length = 0; // the whole dotted name ("Tank.Level")
    std::string symbol;     // what to ask the engine: the name, or its variable part
};

// The names code uses that a symbol engine should know: variables and
// instances (asked without their member: "T1" for "T1.Q") and chart symbols
// ("GS3.X" as it stands). Standard functions and conversions, and formal
// parameters of a call ("IN :=" in "T1(IN := x)"), are left out.
std::vector<StName> UsedNames(std::string_view code);

// Where the name that ends at caret starts (caret itself when none does):
// letters, digits, "_" and "." before the caret, not starting with a digit.
std::size_t NameStartBefore(std::string_view code, std::size_t caret);

bool IsStKeyword(std::string_view word);

} // namespace sfchost
