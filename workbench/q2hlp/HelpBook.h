// A help book: a text file with a title line ("# Title") and topics, each
// beginning with a line "== Name ==". Topic names match without regard to
// case.
#pragma once

#include <string>
#include <vector>

namespace q2hlp
{

struct Topic
{
    std::string name;
    std::string text;
};

struct HelpBook
{
    std::string title;
    std::vector<Topic> topics;

    // The topic of that name, or null.
    const Topic* Find(const std::string& name) const;
    // The list of topics, one a line, after the book's "Contents" topic
    // when it has one: what a request for a missing topic shows.
    std::string Contents() const;
};

// Reads a book from its text; line ends become CR LF for the viewer.
HelpBook ParseBook(const std::string& text);

} // namespace q2hlp
