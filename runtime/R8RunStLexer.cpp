/*
 * Splits source text into tokens: identifiers, booleans, integers, reals, TIME values in
 * milliseconds, decoded strings and operators. LexSt runs a single-use Lexer that alternates
 * between skipping blanks and comments and reading one token from the current character, recording
 * each token's starting line and column. Lexing stops at the first Error token, or at the end of
 * the text, where a default-kind token is appended. LexLiteral reuses LexSt to accept one
 * optionally negated literal.
 */
#include "runtime/R8RunStLexer.h"
#include "support/TextCase.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace r8
{

namespace
{

bool IsIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Upper bound for integer digit runs, 2^62. Digits rejects any value that would exceed it.
constexpr std::int64_t kLimit = INT64_C(1) << 62;

class Lexer
{
public:
    explicit Lexer(const std::string& t) : text(t) {}

    // The end token is a default-constructed StToken. LexLiteral expects its kind to be End.
    std::vector<StToken> Run()
    {
        std::vector<StToken> out;
        for (;;)
        {
            if (!SkipBlanks(out))
                return out;
            StToken tok;
            tok.line = line;
            tok.column = column;
            if (pos >= text.size())
            {
                out.push_back(tok);
                return out;
            }
            Next(tok);
            out.push_back(tok);
            if (tok.kind == StTok::Error)
                return out;
        }
    }

private:
    // Returns '\0' past the end, so lookahead such as At(pos + 2) never needs its own bounds
    // check.
    char At(std::size_t p) const { return p < text.size() ? text[p] : '\0'; }

    // Columns count bytes, so a tab or a multi-byte character advances the column by one per byte.
    // A newline resets the column to 1.
    void Advance(std::size_t n = 1)
    {
        while (n-- > 0 && pos < text.size())
        {
            if (text[pos] == '\n')
            {
                ++line;
                column = 1;
            }
            else
                ++column;
            ++pos;
        }
    }

    // False (with an error token added) for a comment left open.
    bool SkipBlanks(std::vector<StToken>& out)
    {
        for (;;)
        {
            const char c = At(pos);
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                Advance();
            else if (c == '/' && At(pos + 1) == '/')
            {
                while (pos < text.size() && text[pos] != '\n')
                    Advance();
            }
            else if ((c == '(' && At(pos + 1) == '*') || (c == '/' && At(pos + 1) == '*'))
            {
                const char close = c == '(' ? ')' : '/';
                StToken err;
                err.line = line;
                err.column = column;
                Advance(2);
                for (;;)
                {
                    if (pos >= text.size())
                    {
                        err.kind = StTok::Error;
                        err.text = "comment not closed";
                        out.push_back(err);
                        return false;
                    }
                    if (text[pos] == '*' && At(pos + 1) == close)
                    {
                        Advance(2);
                        break;
                    }
                    Advance();
                }
            }
            else
                return true;
        }
    }

    void Fail(StToken& tok, const char* why)
    {
        tok.kind = StTok::Error;
        tok.text = why;
    }

    // Digits with "_" separators in the given base; false on overflow or none.
    bool Digits(int base, std::int64_t& value)
    {
        value = 0;
        bool any = false;
        for (;;)
        {
            const char c = At(pos);
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else if (c == '_' && any)
            {
                Advance();
                continue;
            }
            if (d < 0 || d >= base)
                return any;
            if (value > (kLimit - d) / base)
                return false;
            value = value * base + d;
            any = true;
            Advance();
        }
    }

    void Number(StToken& tok)
    {
        const std::size_t start = pos;
        std::int64_t value = 0;
        // Reals pass through here too, so an integer part above 2^62 fails even when a fraction
        // follows.
        if (!Digits(10, value))
            return Fail(tok, "number too large");
        // The decimal prefix names the base. For example, "16#FF" gives 255 and "2#1010" gives 10.
        // A prefix with no digits after '#' fails because Digits returns false when it finds none.
        if (At(pos) == '#')
        {
            if (value != 2 && value != 8 && value != 16)
                return Fail(tok, "unknown number base");
            Advance();
            std::int64_t based = 0;
            if (!Digits(static_cast<int>(value), based))
                return Fail(tok, "bad based number");
            tok.kind = StTok::Int;
            tok.i = based;
            return;
        }
        // A digit is required after the dot, so "1..5" lexes as Int 1 followed by the ".."
        // operator.
        const bool fraction = At(pos) == '.' && std::isdigit(static_cast<unsigned char>(At(pos + 1)));
        bool exponent = false;
        if (fraction)
        {
            Advance();
            while (std::isdigit(static_cast<unsigned char>(At(pos))) || At(pos) == '_')
                Advance();
        }
        // An 'e' counts as an exponent only when a digit, or a sign and then a digit, follows.
        // Otherwise "1e" ends as Int 1, and the 'e' starts an identifier.
        if ((At(pos) == 'e' || At(pos) == 'E') &&
            (std::isdigit(static_cast<unsigned char>(At(pos + 1))) ||
             ((At(pos + 1) == '+' || At(pos + 1) == '-') &&
              std::isdigit(static_cast<unsigned char>(At(pos + 2))))))
        {
            exponent = true;
            Advance(2);
            while (std::isdigit(static_cast<unsigned char>(At(pos))))
                Advance();
        }
        if (!fraction && !exponent)
        {
            tok.kind = StTok::Int;
            tok.i = value;
            return;
        }
        // The underscores are stripped and the whole spelling is reparsed by strtod. For example,
        // "1_0.5e1" becomes "10.5e1", which is 105.
        std::string digits;
        for (std::size_t p = start; p < pos; ++p)
            if (text[p] != '_')
                digits += text[p];
        tok.kind = StTok::Real;
        tok.r = std::strtod(digits.c_str(), nullptr);
        if (!std::isfinite(tok.r))
            Fail(tok, "number too large");
    }

    // After "T#" / "TIME#": parts like 1d2h3m4s5ms, each with an optional
    // decimal fraction; "_" may separate them.
    void TimeLiteral(StToken& tok)
    {
        bool negative = false;
        if (At(pos) == '-')
        {
            negative = true;
            Advance();
        }
        double total = 0.0;
        bool any = false;
        for (;;)
        {
            if (At(pos) == '_' && any)
                Advance();
            if (!std::isdigit(static_cast<unsigned char>(At(pos))))
                break;
            const std::size_t start = pos;
            while (std::isdigit(static_cast<unsigned char>(At(pos))) || At(pos) == '.')
                Advance();
            // The run may contain dots, and strtod reads as much of it as forms a number. For
            // example, "1.5s" gives 1.5 * 1000 = 1500 ms.
            const double amount = std::strtod(text.substr(start, pos - start).c_str(), nullptr);
            double unit = 0.0;
            const char u = static_cast<char>(std::tolower(static_cast<unsigned char>(At(pos))));
            const char u2 = static_cast<char>(std::tolower(static_cast<unsigned char>(At(pos + 1))));
            // "ms" must be tested before the single 'm' for minutes. Only "ms" consumes two
            // characters, which is why the later Advance is skipped when unit is 1.0.
            if (u == 'm' && u2 == 's')
            {
                unit = 1.0;
                Advance(2);
            }
            else if (u == 'd')
                unit = 86400000.0;
            else if (u == 'h')
                unit = 3600000.0;
            else if (u == 'm')
                unit = 60000.0;
            else if (u == 's')
                unit = 1000.0;
            else
                return Fail(tok, "bad TIME literal");
            if (unit != 1.0)
                Advance();
            total += amount * unit;
            any = true;
            // For example, "T#1h_30m" adds 3600000 + 1800000, giving 5400000 ms.
            if (total > 1e15)
                return Fail(tok, "TIME literal too large");
        }
        // This rejects an empty literal such as "T#", and trailing text such as "T#1sx" that would
        // otherwise run into an identifier.
        if (!any || IsIdentChar(At(pos)))
            return Fail(tok, "bad TIME literal");
        tok.kind = StTok::Time;
        // The sign applies to the whole sum, which is rounded to the nearest millisecond.
        tok.i = static_cast<std::int64_t>(std::llround(total)) * (negative ? -1 : 1);
    }

    void StringLiteral(StToken& tok)
    {
        Advance();
        std::string value;
        for (;;)
        {
            if (pos >= text.size() || text[pos] == '\n')
                return Fail(tok, "string not closed");
            const char c = text[pos];
            if (c == '\'')
            {
                Advance();
                break;
            }
            // Escapes are case-insensitive, and both $N and $L produce a newline. The stored text
            // is the decoded value without the quotes.
            if (c == '$')
            {
                const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(At(pos + 1))));
                switch (e)
                {
                case '$': value += '$'; break;
                case '\'': value += '\''; break;
                case 'N':
                case 'L': value += '\n'; break;
                case 'R': value += '\r'; break;
                case 'T': value += '\t'; break;
                default: return Fail(tok, "bad $ escape in string");
                }
                Advance(2);
                continue;
            }
            value += c;
            Advance();
        }
        tok.kind = StTok::String;
        tok.text = value;
    }

    void Next(StToken& tok)
    {
        const char c = text[pos];
        if (IsIdentStart(c))
        {
            const std::size_t start = pos;
            while (IsIdentChar(At(pos)))
                Advance();
            // spelled keeps the source casing, while text is uppercased for keyword comparison.
            tok.spelled = text.substr(start, pos - start);
            tok.text = r8::ToUpperAscii(tok.spelled);
            if (At(pos) == '#' && (tok.text == "T" || tok.text == "TIME"))
            {
                Advance();
                // The "T" or "TIME" prefix is dropped, so a TIME token carries only its value in
                // i.
                tok.text.clear();
                return TimeLiteral(tok);
            }
            if (tok.text == "TRUE" || tok.text == "FALSE")
            {
                tok.kind = StTok::Bool;
                tok.i = tok.text == "TRUE" ? 1 : 0;
                return;
            }
            tok.kind = StTok::Ident;
            return;
        }
        if (std::isdigit(static_cast<unsigned char>(c)))
            return Number(tok);
        if (c == '\'')
            return StringLiteral(tok);
        // Two-character operators are tried first so that ":=" is not split into ':' and '='. The
        // '#' character appears in neither table, so a stray '#' is an unexpected character.
        static const char* const twoChar[] = {":=", "<>", "<=", ">=", ".."};
        for (const char* op : twoChar)
            if (c == op[0] && At(pos + 1) == op[1])
            {
                tok.kind = StTok::Op;
                tok.text = op;
                Advance(2);
                return;
            }
        if (std::string("+-*/=<>(),;:&.").find(c) != std::string::npos)
        {
            tok.kind = StTok::Op;
            tok.text = std::string(1, c);
            Advance();
            return;
        }
        Fail(tok, "unexpected character");
    }

    // This is a reference, so the Lexer must not outlive the string it reads. LexSt builds one,
    // runs it and discards it in a single expression.
    const std::string& text;
    std::size_t pos = 0;
    int line = 1;
    int column = 1;
};

} // namespace

std::vector<StToken> LexSt(const std::string& text)
{
    return Lexer(text).Run();
}

// Succeeds only for exactly one literal token followed by End, optionally preceded by a '-'
// operator. Blanks and comments may surround it. For example, "-16#FF" yields Int -255. A minus
// sign is rejected for Bool and String, and identifiers and operators are rejected outright.
bool LexLiteral(const std::string& text, StToken& token)
{
    std::vector<StToken> toks = LexSt(text);
    std::size_t at = 0;
    bool negative = false;
    if (!toks.empty() && toks[0].kind == StTok::Op && toks[0].text == "-")
    {
        negative = true;
        at = 1;
    }
    if (toks.size() != at + 2 || toks[at + 1].kind != StTok::End)
        return false;
    token = toks[at];
    switch (token.kind)
    {
    case StTok::Int:
    case StTok::Time:
        if (negative)
            token.i = -token.i;
        return true;
    case StTok::Real:
        if (negative)
            token.r = -token.r;
        return true;
    case StTok::Bool:
    case StTok::String:
        return !negative;
    default:
        return false;
    }
}

} // namespace r8
