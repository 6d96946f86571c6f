// A help book: a text file with a title line ("# Title") and topics, each
// beginning with a line "== Title ==". A line "@names A, B" right after a
// topic's title gives the further names requests use for it (an element's
// help keyword, "EditRef" of the number dialog); the viewer lists titles
// only. "{Title}" in a topic's text refers to another topic of the book and
// reads as "Title". A book holding "=> Group" before its first topic stands
// for that other book. Names match without regard to case.
#pragma once

#include <string>
#include <vector>

namespace q2hlp
{

struct Topic
{
    std::string name; // the title the viewer lists
    std::vector<std::string> aliases;
    std::string text;
    // The titles its text refers to, in order.
    std::vector<std::string> references;
};

struct HelpBook
{
    std::string title;
    // The book that requests for this one open instead; empty for none.
    std::string redirect;
    std::vector<Topic> topics;

    // The topic of that title or further name, or null.
    const Topic* Find(const std::string& name) const;
    // The list of topics, one a line, after the book's "Contents" topic
    // when it has one: what a request for a missing topic shows.
    std::string Contents() const;
};

// Reads a book from its text; line ends become CR LF for the viewer.
HelpBook ParseBook(const std::string& text);

} // namespace q2hlp
