// Tokens of the Structured Text subset: identifiers and keywords (any case),
// integer, real, TIME and string literals, operators. Comments (* *), /* */
// and // are skipped. Positions are 1-based lines and columns of the text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace r8
{

enum class StTok : std::uint8_t
{
    End,
    Ident,   // text upper-cased
    Int,     // i
    Real,    // r
    Time,    // i in ms
    String,  // text
    Bool,    // i
    Op,      // text: := + - * / = <> < <= > >= ( ) , ; : .. & .
    Error,   // text: the reason
};

struct StToken
{
    StTok kind = StTok::End;
    std::string text;
    std::string spelled; // an identifier as written
    std::int64_t i = 0;
    double r = 0.0;
    int line = 1;
    int column = 1;
};

// The whole text as tokens, ending with End or with the first Error.
std::vector<StToken> LexSt(const std::string& text);

// One literal alone (the text of a value written by the host); false when
// the text is not exactly one literal. A leading "-" is taken in.
bool LexLiteral(const std::string& text, StToken& token);

} // namespace r8
