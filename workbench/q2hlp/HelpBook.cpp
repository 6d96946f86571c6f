/*
 * Turns a help book's text into topics and finds topics by name. ParseBook reads line by line.
 * Before the first "== ==" heading, it takes only the title and redirect lines. An "@names" line
 * straight after a heading adds further names. Every other topic line has its references taken out
 * and is then joined into CR LF text by AddLine. Find matches titles and further names without
 * regard to ASCII case. Contents builds the page shown for a missing topic.
 */
#include "HelpBook.h"

#include <cctype>
#include <vector>

namespace q2hlp
{

namespace
{

// Strips leading and trailing whitespace; an all-blank string gives "".
std::string Trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

bool SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Lines of a paragraph join into one, which the viewer wraps to its width;
// a blank line ends a paragraph and an indented line keeps its own line.
void AddLine(std::string& text, const std::string& line)
{
    // Lines "Hello", "world" and "" give "Hello world\r\n\r\n". A further blank line adds one
    // "\r\n", and an indented "  x" after text gives "\r\n  x\r\n".
    const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    const bool atLineStart = text.empty() || text.back() == '\n';
    if (line.empty())
        text += atLineStart ? "\r\n" : "\r\n\r\n";
    else if (indented)
        text += (atLineStart ? "" : "\r\n") + line + "\r\n";
    else
        text += (atLineStart ? "" : " ") + line;
}

// Takes the references "{Title}" out of a line: each is noted and reads as
// "Title". A brace without its partner stays as it is.
std::string TakeReferences(const std::string& line, std::vector<std::string>& references)
{
    std::string out;
    std::size_t pos = 0;
    while (pos < line.size())
    {
        // Each "{" pairs with the first "}" after it, so "See {Setup }." becomes "See \"Setup\"."
        // and notes "Setup". A "}" before any "{" is copied as text.
        const std::size_t open = line.find('{', pos);
        const std::size_t close =
            open == std::string::npos ? std::string::npos : line.find('}', open + 1);
        if (close == std::string::npos)
        {
            out += line.substr(pos);
            break;
        }
        const std::string title = Trim(line.substr(open + 1, close - open - 1));
        out += line.substr(pos, open - pos) + "\"" + title + "\"";
        references.push_back(title);
        pos = close + 1;
    }
    return out;
}

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t pos = 0;
    // The <= lets the piece after the last comma be read; "A, ,B," yields A and B, and empty
    // pieces are dropped.
    while (pos <= list.size())
    {
        std::size_t comma = list.find(',', pos);
        if (comma == std::string::npos)
            comma = list.size();
        const std::string name = Trim(list.substr(pos, comma - pos));
        if (!name.empty())
            names.push_back(name);
        pos = comma + 1;
    }
    return names;
}

} // namespace

const Topic* HelpBook::Find(const std::string& name) const
{
    // Topics are tried in order, each title before its own aliases, so an earlier topic's alias
    // wins over a later topic's title.
    for (const Topic& t : topics)
    {
        if (SameName(t.name, name))
            return &t;
        for (const std::string& alias : t.aliases)
            if (SameName(alias, name))
                return &t;
    }
    return nullptr;
}

std::string HelpBook::Contents() const
{
    std::string text;
    if (const Topic* contents = Find("Contents"))
        text = contents->text + "\r\n";
    text += "Topics of this book:\r\n";
    for (const Topic& t : topics)
        if (!SameName(t.name, "Contents"))
            text += "  " + t.name + "\r\n";
    return text;
}

HelpBook ParseBook(const std::string& text)
{
    HelpBook book;
    std::size_t pos = 0;
    Topic* current = nullptr;
    // Before the first heading, lines other than the title and redirect are dropped.
    while (pos < text.size())
    {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A heading needs more than four characters, so "====" isn't one; "== Setup ==" gives the
        // title "Setup".
        if (line.size() > 4 && line.compare(0, 2, "==") == 0 &&
            line.compare(line.size() - 2, 2, "==") == 0)
        {
            book.topics.push_back({Trim(line.substr(2, line.size() - 4)), {}, "", {}});
            // current points into book.topics and is reset after each push_back, so the vector's
            // growth never leaves it stale.
            current = &book.topics.back();
        }
        else if (current == nullptr && line.size() > 1 && line[0] == '#')
            book.title = Trim(line.substr(1));
        else if (current == nullptr && line.compare(0, 2, "=>") == 0)
            book.redirect = Trim(line.substr(2));
        else if (current != nullptr && current->text.empty() && line.compare(0, 7, "@names ") == 0)
        {
            // Taken only while the topic has no text yet. A blank line before "@names" adds
            // "\r\n", and "@names" is then kept as ordinary text.
            for (std::string& name : SplitNames(line.substr(7)))
                current->aliases.push_back(std::move(name));
        }
        else if (current != nullptr)
            AddLine(current->text, TakeReferences(line, current->references));
    }
    for (Topic& t : book.topics)
    {
        // Trailing line ends are stripped and one CR LF put back, so a non-empty topic ends with
        // exactly one line end and an empty one stays empty.
        while (!t.text.empty() && (t.text.back() == '\n' || t.text.back() == '\r'))
            t.text.pop_back();
        if (!t.text.empty())
            t.text += "\r\n";
    }
    return book;
}

} // namespace q2hlp
