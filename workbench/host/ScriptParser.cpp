/*
 * Splits one script line into words in a shell-like way. Blanks separate words, double quotes keep
 * blanks inside a word, a backslash escapes one character, and a line whose first non-blank is "#"
 * is a comment. A bare "~" marks a null word. QuoteScriptWord goes the other way for display: it
 * escapes and quotes a word so that splitting the result gives the word back, unless it was
 * shortened with "...". UpperAscii returns an upper-cased copy.
 */
#include "workbench/host/ScriptParser.h"

#include "support/TextCase.h"

namespace sfchost
{

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Reads the escape after a backslash; false for an unknown one.
bool Unescape(char c, std::string& out)
{
    switch (c)
    {
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case '\\':
        out += '\\';
        return true;
    case '"':
        out += '"';
        return true;
    case '~':
        out += '~';
        return true;
    default:
        return false;
    }
}

} // namespace

bool SplitScriptLine(const std::string& line, std::vector<ScriptWord>& words, std::string& error)
{
    words.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && IsBlank(line[i]))
        ++i;
    // A blank line or a comment gives zero words and success.
    if (i == n || line[i] == '#')
        return true;
    while (i < n)
    {
        ScriptWord word;
        // Tracks quoting so that "" still yields an empty word and "~" in quotes stays text.
        bool quotedOrEscaped = false;
        bool inQuotes = false;
        // Quotes may open mid-word: ab"c d"e becomes the single word "abc de".
        while (i < n && (inQuotes || !IsBlank(line[i])))
        {
            const char c = line[i++];
            if (c == '"')
            {
                inQuotes = !inQuotes;
                quotedOrEscaped = true;
            }
            else if (c == '\\')
            {
                if (i == n)
                {
                    error = "backslash at the end of the line";
                    return false;
                }
                if (!Unescape(line[i], word.text))
                {
                    error = std::string("unknown escape \\") + line[i];
                    return false;
                }
                ++i;
                quotedOrEscaped = true;
            }
            else
            {
                word.text += c;
            }
        }
        if (inQuotes)
        {
            error = "missing closing quote";
            return false;
        }
        // Only a bare "~" becomes null. Its text is cleared so a null word never carries text.
        word.null = !quotedOrEscaped && word.text == "~";
        if (word.null)
            word.text.clear();
        if (quotedOrEscaped || !word.text.empty() || word.null)
            words.push_back(std::move(word));
        while (i < n && IsBlank(line[i]))
            ++i;
    }
    return true;
}

// A null word prints as a bare "~". Text that is empty, equal to "~", containing a space or
// starting with "#" gets quotes, so it does not split back as null, as nothing or as a comment.
std::string QuoteScriptWord(const ScriptWord& word, std::size_t maxLength)
{
    if (word.null)
        return "~";
    std::string body;
    bool quote = word.text.empty() || word.text == "~";
    for (std::size_t i = 0; i < word.text.size(); ++i)
    {
        // The limit is checked against the escaped body before each character, so an escape can
        // push it one step past maxLength before "..." is added. With maxLength 0, "abc" becomes
        // "...".
        if (body.size() >= maxLength)
        {
            body += "...";
            break;
        }
        const char c = word.text[i];
        switch (c)
        {
        case '\n':
            body += "\\n";
            break;
        case '\r':
            body += "\\r";
            break;
        case '\t':
            body += "\\t";
            break;
        case '\\':
            body += "\\\\";
            break;
        case '"':
            body += "\\\"";
            break;
        case ' ':
            body += c;
            quote = true;
            break;
        default:
            body += c;
            break;
        }
    }
    if (!word.text.empty() && word.text[0] == '#')
        quote = true;
    return quote ? "\"" + body + "\"" : body;
}

std::string UpperAscii(std::string text)
{
    r8::MakeUpperAscii(text);
    return text;
}

} // namespace sfchost
