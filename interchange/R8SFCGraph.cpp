/*
 * Holds the graph helpers shared by chart import, export and check: report lines, numbering and
 * labels of nodes, the successor lists the chart text should show, and the conversion between a
 * step's actions and its four code texts. Steps and transitions are numbered separately and
 * labelled GS, GT or GM; macro steps borrow the number of their body entry, so AssignNumbers needs
 * bodyEntry set first. SFCTextsFromActions and SFCActionsFromTexts form a pair: actions that no
 * text slot holds travel as marked comment blocks in the main text, with the comment escaping
 * keeping their code from ending the comment.
 */
#include "interchange/R8SFCGraph.h"
#include "support/TextCase.h"

#include <algorithm>
#include <cctype>
#include <set>

const char* const kSFCNoCondition = "FALSE (*@NO_CONDITION*)";

void R8SFCReport::Add(const std::string& object, const std::string& element,
                      const std::string& text)
{
    // Example: object "my chart", element "GS3", text "has no condition" gives "\"my chart\": GS3:
    // has no condition"; an empty element leaves out its part.
    std::string line = SFCMessageObject(object) + ":";
    if (!element.empty())
        line += " " + element + ":";
    line += " " + text;
    lines.push_back(line);
}

std::string SFCMessageObject(const std::string& name)
{
    if (name.empty())
        return "\"\"";
    // Names with blanks, tabs, colons or quotes, or starting with [, ( or #, are quoted, and
    // quotes and colons inside them are dropped.
    if (name.find_first_of(" \t:\"") == std::string::npos && name[0] != '[' && name[0] != '(' &&
        name[0] != '#')
        return name;
    std::string quoted = "\"";
    for (char c : name)
        if (c != '"' && c != ':')
            quoted += c;
    return quoted + "\"";
}

int CR8SFCGraph::AddNode(R8SFCNodeKind kind, const std::string& nodeName)
{
    R8SFCNode node;
    node.kind = kind;
    node.name = nodeName;
    nodes.push_back(std::move(node));
    // Returns the new node's index, which the next lists refer to.
    return static_cast<int>(nodes.size()) - 1;
}

std::string CR8SFCGraph::NodeLabel(int index) const
{
    // Out-of-range indices give an empty label.
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        return {};
    const R8SFCNode& node = nodes[index];
    const char* prefix = node.kind == R8SFCNodeKind::Transition ? "GT"
                         : node.kind == R8SFCNodeKind::Macro    ? "GM"
                                                                : "GS";
    // A macro step carries the number of its body entry, so GM3 and GS3 can name a macro step and
    // its begin step.
    return prefix + std::to_string(node.number);
}

void CR8SFCGraph::AssignNumbers()
{
    std::set<int> stepNumbers;
    std::set<int> transNumbers;
    // Set for nodes whose number stays: the first node holding each positive number within its
    // kind.
    std::vector<bool> keep(nodes.size(), false);
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        R8SFCNode& node = nodes[i];
        if (node.kind == R8SFCNodeKind::Macro || node.number <= 0)
            continue;
        std::set<int>& used = node.kind == R8SFCNodeKind::Step ? stepNumbers : transNumbers;
        // Steps and transitions draw from separate sets, so GS2 and GT2 can both exist; a repeated
        // number is renumbered below.
        keep[i] = used.insert(node.number).second;
    }
    int nextStep = 1;
    int nextTrans = 1;
    // Gives the lowest number not yet used by the node's kind; the counters only grow, since every
    // number below them is taken.
    auto give = [&](R8SFCNode& node)
    {
        if (node.kind == R8SFCNodeKind::Step)
        {
            while (stepNumbers.count(nextStep))
                ++nextStep;
            node.number = nextStep;
            stepNumbers.insert(nextStep);
        }
        else
        {
            while (transNumbers.count(nextTrans))
                ++nextTrans;
            node.number = nextTrans;
            transNumbers.insert(nextTrans);
        }
    };
    // Initial steps first, so a chart's start is step 1 where it is free.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            R8SFCNode& node = nodes[i];
            if (keep[i] || node.kind == R8SFCNodeKind::Macro)
                continue;
            // Pass 0 takes only initial steps, pass 1 everything else. Example: steps numbered 2
            // and 2 plus an unnumbered initial step: the first 2 stays, the initial step gets 1,
            // the second 2 becomes 3.
            if ((pass == 0) != (node.kind == R8SFCNodeKind::Step && node.initial))
                continue;
            give(node);
            keep[i] = true;
        }
    for (R8SFCNode& node : nodes)
        if (node.kind == R8SFCNodeKind::Macro)
        {
            // The body entry has been numbered by the loops above; a macro without one gets 0.
            if (node.bodyEntry >= 0 && node.bodyEntry < static_cast<int>(nodes.size()))
                node.number = nodes[node.bodyEntry].number;
            else
                node.number = 0;
        }
}

std::vector<std::vector<int>> CR8SFCGraph::Predecessors() const
{
    // Inverse of the next lists, skipping out-of-range targets; a node linked twice from one node
    // appears twice.
    std::vector<std::vector<int>> preds(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (int next : nodes[i].next)
            if (next >= 0 && next < static_cast<int>(nodes.size()))
                preds[next].push_back(static_cast<int>(i));
    return preds;
}

bool CR8SFCGraph::IsBodyEnd(int index) const
{
    if (index < 0 || index >= static_cast<int>(nodes.size()))
        return false;
    const R8SFCNode& node = nodes[index];
    // A body end is a step inside a macro body with no successors, other than the body's begin
    // step; the run goes on from the macro step's successors.
    return node.kind == R8SFCNodeKind::Step && node.owner >= 0 && node.next.empty() &&
           nodes[node.owner].bodyEntry != index;
}

std::map<std::string, std::vector<std::string>> CR8SFCGraph::ExpectedSuccessors() const
{
    std::map<std::string, std::vector<std::string>> expected;
    // Targets that are macro steps are named GS with the macro's number, which is its begin step's
    // number; a macro without a body is left out.
    auto namesOf = [&](const std::vector<int>& next)
    {
        std::vector<std::string> names;
        for (int n : next)
        {
            if (n < 0 || n >= static_cast<int>(nodes.size()))
                continue;
            const R8SFCNode& target = nodes[n];
            if (target.kind == R8SFCNodeKind::Transition)
                names.push_back("GT" + std::to_string(target.number));
            else if (target.kind == R8SFCNodeKind::Macro && target.bodyEntry < 0)
                continue;
            else
                names.push_back("GS" + std::to_string(target.number));
        }
        // Sorted so the list compares directly with the output of SFCProgramSuccessors.
        std::sort(names.begin(), names.end());
        return names;
    };
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        const R8SFCNode& node = nodes[i];
        // Macro steps have no program entry of their own; their links are expected at their body
        // ends.
        if (node.kind == R8SFCNodeKind::Macro)
            continue;
        std::vector<std::string> names;
        if (IsBodyEnd(static_cast<int>(i)))
            names = namesOf(nodes[node.owner].next);
        else
            names = namesOf(node.next);
        expected[NodeLabel(static_cast<int>(i))] = names;
    }
    return expected;
}

// --- step texts and actions ---

namespace
{

const char* const kMarkBegin = "(*@ACTION ";
const char* const kMarkEnd = "@END_ACTION*)";

// Joins code pieces with one line break; empty pieces add nothing.
void AppendCode(std::string& text, const std::string& body)
{
    if (body.empty())
        return;
    if (!text.empty() && text.back() != '\n')
        text += "\n";
    text += body;
}

} // namespace

bool SFCQualifierIsNative(std::string_view q)
{
    return q.empty() || q == "N" || q == "P1" || q == "P0" || q == "P";
}

// Example: an action with qualifier S, name Lamp and body "x := 1;" becomes "(*@ACTION S Lamp\nx
// := 1;\n@END_ACTION*)" at the end of the main text; P actions share the P1 text.
R8SFCStepTexts SFCTextsFromActions(const std::vector<R8SFCAction>& actions)
{
    R8SFCStepTexts texts;
    std::string marked;
    for (const R8SFCAction& action : actions)
    {
        std::string body = SFCPlainText(action.body);
        // A named action without code would vanish in a block of its own;
        // as a marked comment its name and qualifier stay.
        bool keepName = body.empty() && !action.name.empty();
        // Named actions with a native, non-empty qualifier and no code become marked blocks
        // holding only qualifier, optional duration and name.
        if (keepName && SFCQualifierIsNative(action.qualifier) && !action.qualifier.empty())
        {
            std::string block = kMarkBegin + action.qualifier;
            if (!action.duration.empty())
                block += " " + action.duration;
            AppendCode(marked, block + " " + action.name + "\n" + kMarkEnd);
        }
        else if (action.qualifier.empty())
            AppendCode(texts.main, body);
        else if (action.qualifier == "N")
            AppendCode(texts.n, body);
        else if (action.qualifier == "P1" || action.qualifier == "P")
            AppendCode(texts.p1, body);
        else if (action.qualifier == "P0")
            AppendCode(texts.p0, body);
        else
        {
            // Other qualifiers keep their escaped code inside a marked block; a nameless action is
            // written with "-" as its name.
            std::string block = kMarkBegin + action.qualifier;
            if (!action.duration.empty())
                block += " " + action.duration;
            block += " " + (action.name.empty() ? std::string("-") : action.name) + "\n";
            if (!body.empty())
                block += SFCCommentEscape(body) + "\n";
            block += kMarkEnd;
            AppendCode(marked, block);
        }
    }
    // Marked blocks follow all plain main code.
    AppendCode(texts.main, marked);
    return texts;
}

// Reverses SFCTextsFromActions, except that P actions come back as P1 and slot actions are named
// from the step number, as GS<n>_ followed by Main, P1, N or P0.
std::vector<R8SFCAction> SFCActionsFromTexts(const R8SFCStepTexts& texts, int stepNumber)
{
    std::vector<R8SFCAction> actions;
    std::string prefix = "GS" + std::to_string(stepNumber) + "_";
    // The main action without its marked blocks, then the blocks themselves.
    std::string plainMain;
    std::vector<R8SFCAction> marked;
    std::string main = SFCPlainText(texts.main);
    std::size_t pos = 0;
    while (pos < main.size())
    {
        std::size_t eol = main.find('\n', pos);
        std::string line =
            main.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
        std::size_t after = eol == std::string::npos ? main.size() : eol + 1;
        // A marker line opens a block only if a closing marker line follows somewhere later or
        // directly on the next line; otherwise it stays plain code.
        if (line.rfind(kMarkBegin, 0) == 0)
        {
            std::size_t end = main.find(std::string("\n") + kMarkEnd, pos);
            // True when the closing marker directly follows the marker line, that is, the block
            // has no body.
            bool emptyBody = main.compare(after, std::string(kMarkEnd).size(), kMarkEnd) == 0;
            if (end != std::string::npos || emptyBody)
            {
                R8SFCAction action;
                std::string head = line.substr(std::string(kMarkBegin).size());
                std::vector<std::string> words;
                std::size_t w = 0;
                while (w < head.size())
                {
                    std::size_t blank = head.find(' ', w);
                    if (blank == std::string::npos)
                        blank = head.size();
                    if (blank > w)
                        words.push_back(head.substr(w, blank - w));
                    w = blank + 1;
                }
                if (!words.empty())
                    action.qualifier = words.front();
                // Head words: "S Lamp" gives qualifier S and name Lamp, "L T5 Lamp" adds duration
                // T5, and a name of "-" means no name.
                if (words.size() >= 3)
                    action.duration = words[1];
                if (words.size() >= 2)
                    action.name = words.back() == "-" ? std::string() : words.back();
                if (emptyBody)
                {
                    after += std::string(kMarkEnd).size();
                }
                else
                {
                    action.body = SFCCommentUnescape(main.substr(after, end - after));
                    // Skips the body, the line break before the closing marker and the marker
                    // itself; one more line break after it is consumed below.
                    after = end + 1 + std::string(kMarkEnd).size();
                }
                if (after < main.size() && main[after] == '\n')
                    ++after;
                marked.push_back(action);
                pos = after;
                continue;
            }
        }
        plainMain += line;
        if (eol != std::string::npos)
            plainMain += "\n";
        pos = after;
    }
    // Trailing line breaks left by removed blocks are trimmed.
    while (!plainMain.empty() && plainMain.back() == '\n')
        plainMain.pop_back();
    if (!plainMain.empty())
        actions.push_back({"", "", prefix + "Main", plainMain});
    if (!texts.p1.empty())
        actions.push_back({"P1", "", prefix + "P1", SFCPlainText(texts.p1)});
    if (!texts.n.empty())
        actions.push_back({"N", "", prefix + "N", SFCPlainText(texts.n)});
    if (!texts.p0.empty())
        actions.push_back({"P0", "", prefix + "P0", SFCPlainText(texts.p0)});
    // Marked actions follow the slot actions.
    actions.insert(actions.end(), marked.begin(), marked.end());
    return actions;
}

std::string SFCTrim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // Blanks are space, tab, CR and LF only.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::string SFCPlainText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // CR LF and a lone CR both become LF, and trailing line breaks are removed: "a\r\nb\rc\n"
        // gives "a\nb\nc".
        if (text[i] == '\r')
        {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            out += '\n';
        }
        else
        {
            out += text[i];
        }
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Example with dropLeadingEmpty: "\n\nx\ny" gives "x\r\ny\r\n"; empty lines after the first
// non-empty one stay, and empty input gives empty output.
std::string SFCCodeText(std::string_view text, bool dropLeadingEmpty)
{
    std::string plain = SFCPlainText(text);
    std::string out;
    std::size_t pos = 0;
    bool any = false;
    while (pos <= plain.size() && !plain.empty())
    {
        std::size_t eol = plain.find('\n', pos);
        std::string_view line(plain.data() + pos,
                              (eol == std::string::npos ? plain.size() : eol) - pos);
        if (!(dropLeadingEmpty && !any && line.empty()))
        {
            out.append(line);
            out += "\r\n";
            any = true;
        }
        if (eol == std::string::npos)
            break;
        pos = eol + 1;
    }
    return out;
}

std::string SFCReplaceAll(std::string text, std::string_view what, std::string_view with)
{
    // An empty pattern would match everywhere without advancing, so it changes nothing.
    if (what.empty())
        return text;
    std::size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos)
    {
        text.replace(at, what.size(), with);
        // Jumping past the inserted text keeps it from being matched again, as when replacing "a"
        // with "aa".
        at += with.size();
    }
    return text;
}

namespace
{

// Rewrites each "*" + blanks + ")" and "(" + blanks + "*" with one blank
// more (delta 1) or one blank fewer (delta -1, only where there is one).
std::string CommentPairs(std::string_view text, int delta)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        out += c;
        // For "*" the partner is ")", for "(" it is "*".
        char close = c == '*' ? ')' : c == '(' ? '*' : 0;
        if (!close)
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && text[j] == ' ')
            ++j;
        if (j >= text.size() || text[j] != close)
            continue;
        std::size_t blanks = j - i - 1;
        if (delta > 0)
            out.append(blanks + 1, ' ');
        else
            out.append(blanks > 0 ? blanks - 1 : 0, ' ');
        // Resumes at the partner character, which the next iteration copies and checks as a start
        // of its own. Example: escaping "(*)" gives "( * )", and unescaping gives "(*)" again.
        i = j - 1;
    }
    return out;
}

} // namespace

// Adds a blank inside each "*)" and "(*" pair so code placed in a marked comment block cannot end
// it; SFCCommentUnescape removes exactly that blank.
std::string SFCCommentEscape(std::string_view text)
{
    return CommentPairs(text, 1);
}

std::string SFCCommentUnescape(std::string_view text)
{
    return CommentPairs(text, -1);
}

// Example with names {S1: GS3}: "s1.x OR S1.Tx" gives "GS3.x OR S1.Tx"; only whole identifiers
// followed by .X or .T and then a non-word character or the end are renamed, and keys must be
// upper case since lookups use the upper-cased identifier.
std::string SFCRenameSteps(const std::string& text, const std::map<std::string, std::string>& names)
{
    if (names.empty() || text.empty())
        return text;
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    std::size_t i = 0;
    while (i < text.size())
    {
        // Only word starts are tested, so a name inside a longer identifier is never matched.
        if (word(text[i]) && (i == 0 || !word(text[i - 1])))
        {
            std::size_t end = i;
            while (end < text.size() && word(text[end]))
                ++end;
            std::string id = text.substr(i, end - i);
            auto found = names.find(r8::ToUpperAscii(id));
            if (found != names.end() && end + 1 < text.size() && text[end] == '.' &&
                std::string("XxTt").find(text[end + 1]) != std::string::npos &&
                (end + 2 >= text.size() || !word(text[end + 2])))
                out += found->second;
            else
                out += id;
            i = end;
            continue;
        }
        out += text[i++];
    }
    return out;
}
