/*
 * Parses the program section of a chart text line by line into step and transition declarations,
 * successor lists and code blocks, then links and checks them. Load splits the text into lines
 * with any trailing CR removed and skips a leading #info= ... #endinfo block. It then collects
 * _step and _trans lines into steps and transitions, attaches each _next line to the element
 * declared just before it, and gathers #sfc= blocks in a separate Block list. Only after every
 * line has been read are the blocks attached by number and each transition's previous list filled
 * from the steps' successor lists, so a block may come before its declaration and successor lists
 * may name elements declared later in the text. Each error is formatted by RunMessage and kept up
 * to maxErrors.
 */
#include "runtime/R8RunProgram.h"

#include <cstdlib>
#include <map>

namespace r8
{

namespace
{

// Ignores ASCII letter case only; a line shorter than the prefix never matches, and an empty
// prefix always does.
bool StartsWithNoCase(const std::string& line, const char* prefix)
{
    std::size_t k = 0;
    for (; prefix[k] != '\0'; ++k)
    {
        if (k >= line.size())
            return false;
        char a = line[k];
        char b = prefix[k];
        if (a >= 'a' && a <= 'z')
            a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = static_cast<char>(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

// Strips only spaces and tabs; a CR has already been removed when the text was split into lines.
std::string Trim(const std::string& s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// "GS12" or "GT3" (any case) after prefix letters; 0 when not such a name.
unsigned NameNumber(const std::string& s, std::size_t& pos, char kind)
{
    // Needs 'G', the kind letter and at least one more character, so "GS" alone gives 0; at most 9
    // digits are read, which keeps n below 10^9; pos moves past the digits only on success, e.g.
    // "gt12;" read from 0 gives 12 with pos 4; "GS0" counts as no name.
    if (pos + 2 >= s.size() + 0 || (s[pos] != 'G' && s[pos] != 'g') ||
        (s[pos + 1] != kind && s[pos + 1] != kind + ('a' - 'A')))
        return 0;
    std::size_t p = pos + 2;
    unsigned long n = 0;
    const std::size_t start = p;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9' && p - start < 9)
        n = n * 10 + static_cast<unsigned>(s[p++] - '0');
    if (p == start || n == 0)
        return 0;
    pos = p;
    return static_cast<unsigned>(n);
}

// One #sfc= code block as read, held until all declarations are known; code keeps a step's four
// action texts in RunAction order, or a transition's condition in code[0].
struct Block
{
    bool step = false;
    unsigned number = 0;
    std::string code[4];
    int line = 0;
};

} // namespace

// ("Main", "GT3", 12, 4, "x") gives "Main: GT3 (12,4): x", and ("Main", "", 0, 0, "x") gives
// "Main: x"; a column is shown only together with a line.
std::string RunMessage(const std::string& object, const std::string& element, int line, int column,
                       const std::string& message)
{
    std::string out = object + ":";
    if (element.empty() && line <= 0)
        return out + " " + message;
    if (!element.empty())
        out += " " + element;
    if (line > 0)
    {
        out += " (" + std::to_string(line);
        if (column > 0)
            out += "," + std::to_string(column);
        out += ")";
    }
    return out + ": " + message;
}

int CR8RunProgram::FindStep(unsigned number) const
{
    const auto it = m_stepAt.find(number);
    return it != m_stepAt.end() ? it->second : -1;
}

int CR8RunProgram::FindTransition(unsigned number) const
{
    const auto it = m_transAt.find(number);
    return it != m_transAt.end() ? it->second : -1;
}

// The output vectors are cleared first and filled as the text is read, so after a failed load they
// hold whatever part of this text was accepted.
bool CR8RunProgram::Load(const std::string& text, const std::string& object, std::vector<std::string>& errors)
{
    steps.clear();
    transitions.clear();
    errors.clear();
    // Errors beyond maxErrors are dropped; the list is already non-empty by then, so Load still
    // returns false.
    const auto fail = [&](const std::string& element, int line, const std::string& why)
    {
        if (errors.size() < maxErrors)
            errors.push_back(RunMessage(object, element, line, 0, why));
    };

    std::vector<std::string> lines;
    // p runs up to text.size() inclusive, so a text ending in '\n' yields a final empty line and
    // an empty text yields one empty line; line numbers are the index plus 1.
    for (std::size_t p = 0; p <= text.size();)
    {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos)
            e = text.size();
        std::string l = text.substr(p, e - p);
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        lines.push_back(l);
        p = e + 1;
    }

    std::map<unsigned, int> stepAt;
    std::map<unsigned, int> transAt;
    std::vector<Block> blocks;
    // The element the next "_next" line belongs to: +index step, -index-1 transition.
    int last = 0;
    bool haveLast = false;
    std::size_t k = 0;
    // The chart block is skipped only when it starts on the very first line; without #endinfo
    // every remaining line is skipped and one error is reported.
    if (!lines.empty() && StartsWithNoCase(Trim(lines[0]), "#info="))
    {
        while (k < lines.size() && !StartsWithNoCase(Trim(lines[k]), "#endinfo"))
            ++k;
        if (k == lines.size())
            fail("", 1, "chart block without #endinfo");
        // Steps over the #endinfo line itself.
        ++k;
    }
    for (; k < lines.size(); ++k)
    {
        const int lineNo = static_cast<int>(k) + 1;
        const std::string line = Trim(lines[k]);
        if (line.empty())
            continue;
        // The space in the prefixes keeps names such as "_stepX" from matching; a valid
        // declaration is "_step [_init] GSn ;" or "_trans GTn ;", with the ';' as the only text
        // after the name.
        if (StartsWithNoCase(line, "_step ") || StartsWithNoCase(line, "_trans "))
        {
            const bool isStep = StartsWithNoCase(line, "_step ");
            // 6 and 7 are the lengths of "_step " and "_trans ".
            std::string rest = Trim(line.substr(isStep ? 6 : 7));
            bool initial = false;
            if (isStep && StartsWithNoCase(rest, "_init "))
            {
                initial = true;
                rest = Trim(rest.substr(6));
            }
            std::size_t p = 0;
            const unsigned n = NameNumber(rest, p, isStep ? 'S' : 'T');
            if (n == 0 || Trim(rest.substr(p)) != ";")
            {
                fail("", lineNo, "bad declaration \"" + line + "\"");
                continue;
            }
            // The upper-case name is used in messages whatever case the source used.
            const std::string name = (isStep ? "GS" : "GT") + std::to_string(n);
            auto& at = isStep ? stepAt : transAt;
            // A duplicate changes neither last nor haveLast, so a _next right after it goes to the
            // element declared before it, if that one has no list yet.
            if (at.count(n) != 0)
            {
                fail(name, 0, std::string(isStep ? "step" : "transition") + " declared twice");
                continue;
            }
            if (isStep)
            {
                RunStepDecl d;
                d.number = n;
                d.initial = initial;
                steps.push_back(d);
                at[n] = static_cast<int>(steps.size()) - 1;
                // Steps are remembered by their index, transitions as -index-1, so transition 0
                // becomes -1 and never collides with step 0.
                last = at[n];
            }
            else
            {
                RunTransDecl d;
                d.number = n;
                transitions.push_back(d);
                at[n] = static_cast<int>(transitions.size()) - 1;
                last = -at[n] - 1;
            }
            haveLast = true;
            continue;
        }
        if (StartsWithNoCase(line, "_next"))
        {
            if (!haveLast)
            {
                fail("", lineNo, "successor list before any declaration");
                continue;
            }
            // The owner comes from last, which was set by the most recent accepted declaration.
            const bool ofStep = last >= 0;
            std::vector<unsigned>& next =
                ofStep ? steps[static_cast<std::size_t>(last)].next
                       : transitions[static_cast<std::size_t>(-last - 1)].next;
            const std::string owner = ofStep ? "GS" + std::to_string(steps[static_cast<std::size_t>(last)].number)
                                             : "GT" + std::to_string(transitions[static_cast<std::size_t>(-last - 1)].number);
            // 5 is the length of "_next"; the list must end in ';', which is dropped before
            // parsing.
            std::string rest = Trim(line.substr(5));
            if (rest.empty() || rest.back() != ';')
            {
                fail(owner, 0, "successor list without ';'");
                continue;
            }
            rest.pop_back();
            std::size_t p = 0;
            bool ok = true;
            // Reads entries such as "GT1, GT2": a step lists transitions and a transition lists
            // steps; entries read before an error stay in next.
            while (ok)
            {
                while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\t'))
                    ++p;
                const char want = ofStep ? 'T' : 'S';
                const char other = ofStep ? 'S' : 'T';
                std::size_t q = p;
                const unsigned n = NameNumber(rest, p, want);
                if (n == 0)
                {
                    // q retries the same position with the other letter only to choose the
                    // message.
                    if (NameNumber(rest, q, other) != 0)
                        fail(owner, 0, ofStep ? "a step must be followed by transitions"
                                              : "a transition must be followed by steps");
                    else
                        fail(owner, 0, "bad successor list \"" + line + "\"");
                    ok = false;
                    break;
                }
                next.push_back(n);
                while (p < rest.size() && (rest[p] == ' ' || rest[p] == '\t'))
                    ++p;
                if (p == rest.size())
                    break;
                if (rest[p] != ',')
                {
                    fail(owner, 0, "bad successor list \"" + line + "\"");
                    ok = false;
                }
                // Skips the comma; after a trailing comma p is at the end, where NameNumber fails
                // and the list is reported as bad.
                ++p;
            }
            // A second _next in a row is then reported as coming before any declaration.
            haveLast = false; // one list per element
            continue;
        }
        // The header is "#sfc=GSn(" or "#sfc=GTn(" with anything after the '('; a step number is
        // tried first, then a transition number.
        if (StartsWithNoCase(line, "#sfc="))
        {
            std::string head = line.substr(5);
            std::size_t p = 0;
            Block b;
            b.line = lineNo;
            b.step = true;
            b.number = NameNumber(head, p, 'S');
            if (b.number == 0)
            {
                p = 0;
                b.step = false;
                b.number = NameNumber(head, p, 'T');
            }
            if (b.number == 0 || p >= head.size() || head[p] != '(')
            {
                fail("", lineNo, "bad code block header \"" + line + "\"");
                // Skip the block so its code is not read as program lines.
                while (k + 1 < lines.size() && !StartsWithNoCase(lines[k + 1], "#sfc=end"))
                    ++k;
                // Also steps over the #sfc=end line, so reading resumes after the skipped block.
                ++k;
                continue;
            }
            // Read as the editor does, so line numbers in messages match its texts.
            int current = actionMain;
            bool closed = false;
            while (++k < lines.size())
            {
                const std::string& raw = lines[k];
                // Block lines are matched untrimmed, unlike program lines, so #sfc=end and the
                // action markers must start in the first column.
                if (StartsWithNoCase(raw, "#sfc=end"))
                {
                    closed = true;
                    break;
                }
                // The action markers switch targets only in a step block; inside a transition
                // block they are kept as condition text.
                if (b.step && StartsWithNoCase(raw, "__BEGIN_P1"))
                    current = actionP1;
                else if (b.step && StartsWithNoCase(raw, "__BEGIN_N"))
                    current = actionN;
                else if (b.step && StartsWithNoCase(raw, "__BEGIN_P0"))
                    current = actionP0;
                else if (b.step && StartsWithNoCase(raw, "__END_ACTION"))
                    current = actionMain;
                else
                {
                    std::string& t = b.code[current];
                    t += raw;
                    // Each kept line ends in CRLF; in a step block, empty lines at the start of
                    // each action are dropped until some text has been added, while a transition
                    // keeps every line.
                    if (!b.step || !t.empty())
                        t += "\r\n";
                }
            }
            // A block without #sfc=end runs to the end of the text and is still kept and attached.
            if (!closed)
                fail((b.step ? "GS" : "GT") + std::to_string(b.number), 0, "code block without #sfc=end");
            blocks.push_back(b);
            continue;
        }
        fail("", lineNo, "unexpected line \"" + line.substr(0, 60) + "\"");
    }

    // A later block for the same element overwrites an earlier one; a block for an undeclared
    // number is reported and dropped.
    for (const Block& b : blocks)
    {
        const std::string name = (b.step ? "GS" : "GT") + std::to_string(b.number);
        const auto& at = b.step ? stepAt : transAt;
        const auto it = at.find(b.number);
        if (it == at.end())
        {
            fail(name, 0, std::string("code for an undeclared ") + (b.step ? "step" : "transition"));
            continue;
        }
        if (b.step)
            for (int a = 0; a < 4; ++a)
                steps[static_cast<std::size_t>(it->second)].code[a] = b.code[a];
        else
            transitions[static_cast<std::size_t>(it->second)].condition = b.code[0];
    }

    bool initial = false;
    // Each transition's previous list is built from the steps' next lists, in step declaration
    // order.
    for (const RunStepDecl& s : steps)
    {
        initial = initial || s.initial;
        for (unsigned t : s.next)
            if (transAt.count(t) == 0)
                fail("GS" + std::to_string(s.number), 0, "successor GT" + std::to_string(t) + " is not declared");
            else
                transitions[static_cast<std::size_t>(transAt[t])].previous.push_back(stepAt[s.number]);
    }
    for (RunTransDecl& t : transitions)
    {
        const std::string name = "GT" + std::to_string(t.number);
        if (t.previous.empty())
            fail(name, 0, "transition has no preceding step");
        if (t.next.empty())
            fail(name, 0, "transition has no successor");
        for (unsigned s : t.next)
            if (stepAt.count(s) == 0)
                fail(name, 0, "successor GS" + std::to_string(s) + " is not declared");
    }
    // At least one step must carry _init; more than one is accepted here.
    if (!initial)
        fail("", 0, "no initial step");
    // Numbers are unique (a second declaration is refused): looked up by
    // every symbol a client asks for.
    m_stepAt.clear();
    m_transAt.clear();
    // The lookup maps are filled even when errors were found, so FindStep and FindTransition match
    // this text whatever Load returns.
    m_stepAt.insert(stepAt.begin(), stepAt.end());
    m_transAt.insert(transAt.begin(), transAt.end());
    return errors.empty();
}

} // namespace r8
