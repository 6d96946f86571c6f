/*
 * Writes an SFC chart as IEC 61131-3 textual SFC and reads such text back into one or more charts.
 * Write emits steps with their action associations, transitions with FROM/TO lists and priorities,
 * ACTION bodies and @NOTE comments. Reading is done by CIECReader, a scanner that walks the text
 * word by word and collects each POU's steps, transitions and actions in an IECPou. Finish then
 * turns that into a CR8SFCGraph, resolving step links, priorities, renames and associations.
 * ReadAll first converts UTF-8 input to the code page, and Read keeps only the first chart.
 */
#include "interchange/R8IECText.h"
#include "support/TextCase.h"

#include "interchange/R8PLCopenActions.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <memory>
#include <set>

namespace
{

// The step a node stands for in the text: a macro step is its body's entry.
int Flatten(const CR8SFCGraph& graph, int node)
{
    // Macro steps may nest, and each pass follows bodyEntry one level down; after 64 levels, or on
    // a negative entry, the result is -1, which stepList drops.
    for (int guard = 0; guard < 64 && node >= 0; ++guard)
    {
        const R8SFCNode& n = graph.nodes[node];
        if (n.kind != R8SFCNodeKind::Macro)
            return node;
        node = n.bodyEntry;
    }
    return -1;
}

} // namespace

// Action bodies are gathered while the steps are written and emitted only after all transitions,
// under the names the associations used.
std::string CR8IECText::Write(const CR8SFCGraph& graph)
{
    std::string out;
    std::map<std::string, std::string> actionBodies;
    std::vector<std::string> actionOrder;
    auto line = [&](const std::string& text) { out += text + "\n"; };
    // A node's note becomes a plain comment right before its element, which the reader's
    // NoteBefore attaches back to it.
    auto note = [&](const std::string& text)
    {
        if (!text.empty())
            line("(* " + SFCCommentEscape(text) + " *)");
    };
    // Steps, then transitions, then actions, each in node order.
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        if (node.kind != R8SFCNodeKind::Step)
            continue;
        note(node.note);
        line(std::string(node.initial ? "INITIAL_STEP " : "STEP ") + graph.NodeLabel(int(i)) + ":");
        int k = 0;
        for (const R8SFCAction& action : node.actions)
        {
            std::string name = action.name;
            ++k;
            // Unnamed actions are numbered by their position among all of the step's actions, so
            // the second action of GS1 becomes GS1_A2.
            if (name.empty())
                name = graph.NodeLabel(int(i)) + "_A" + std::to_string(k);
            auto known = actionBodies.find(name);
            // Two different bodies under one name would collide in the shared ACTION list, so the
            // later one is prefixed with its step's label; equal bodies share one ACTION.
            if (known != actionBodies.end() && known->second != action.body)
                name = graph.NodeLabel(int(i)) + "_" + name;
            if (!actionBodies.count(name))
            {
                actionBodies[name] = action.body;
                actionOrder.push_back(name);
            }
            std::string assoc = "    " + name + "(" + action.qualifier;
            if (!action.duration.empty())
                assoc += ", " + action.duration;
            line(assoc + ");");
        }
        line("END_STEP");
        line("");
    }
    // One step is written bare and several as "(GS1, GS2)"; negative indices, such as a Flatten
    // that found no step, are left out.
    auto stepList = [&](const std::vector<int>& list)
    {
        std::vector<std::string> names;
        for (int n : list)
            if (n >= 0)
                names.push_back(graph.NodeLabel(n));
        if (names.size() == 1)
            return names.front();
        std::string joined = "(";
        for (std::size_t i = 0; i < names.size(); ++i)
            joined += (i ? ", " : "") + names[i];
        return joined + ")";
    };
    // from[t] lists the non-macro nodes that lead to transition t, which become its FROM list.
    std::vector<std::vector<int>> from(graph.nodes.size());
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        if (node.kind == R8SFCNodeKind::Transition)
            continue;
        // The end of a macro body leads where its macro step leads.
        const std::vector<int>& next =
            graph.IsBodyEnd(int(i)) ? graph.nodes[node.owner].next : node.next;
        // A macro step's own links are not written: its body end stands in for it, having taken
        // the macro's next list above.
        if (node.kind == R8SFCNodeKind::Macro)
            continue;
        for (int t : next)
            if (t >= 0 && graph.nodes[t].kind == R8SFCNodeKind::Transition)
                from[t].push_back(int(i));
    }
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        if (node.kind != R8SFCNodeKind::Transition)
            continue;
        std::vector<int> to;
        for (int s : node.next)
            to.push_back(Flatten(graph, s));
        note(node.note);
        std::string head = "TRANSITION " + graph.NodeLabel(int(i));
        // A step with several transitions tries them left to right.
        if (!from[i].empty())
        {
            // The priority is the transition's 1-based place in the first source step's list and
            // is written only when that step has a choice, so the second of three transitions gets
            // PRIORITY := 2.
            const R8SFCNode& step = graph.nodes[from[i].front()];
            const std::vector<int>& tried =
                graph.IsBodyEnd(from[i].front()) ? graph.nodes[step.owner].next : step.next;
            auto at = std::find(tried.begin(), tried.end(), int(i));
            if (tried.size() > 1 && at != tried.end())
                head += " (PRIORITY := " + std::to_string(at - tried.begin() + 1) + ")";
        }
        if (!from[i].empty())
            head += " FROM " + stepList(from[i]);
        if (!to.empty())
            head += " TO " + stepList(to);
        line(head + " :=");
        std::string condition = SFCPlainText(node.condition);
        // An empty condition is written as kSFCNoCondition so the transition body is never blank;
        // ReadTransition turns that token back into an empty condition.
        line((SFCTrim(condition).empty() ? std::string(kSFCNoCondition) : condition) + ";");
        line("END_TRANSITION");
        line("");
    }
    for (const std::string& name : actionOrder)
    {
        line("ACTION " + name + ":");
        const std::string& body = actionBodies[name];
        if (!body.empty())
            line(SFCPlainText(body));
        line("END_ACTION");
        line("");
    }
    // Chart comments and macro step notes use the @NOTE form, which Skip adds to the chart's
    // comments instead of attaching it to an element.
    for (const std::string& comment : graph.comments)
        line("(*@NOTE " + SFCCommentEscape(comment) + " *)");
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
        if (graph.nodes[i].kind == R8SFCNodeKind::Macro && !graph.nodes[i].note.empty())
            line("(*@NOTE " +
                 SFCCommentEscape(graph.NodeLabel(int(i)) + ": " + graph.nodes[i].note) + " *)");
    return out;
}

namespace
{

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// n of "GS12" or "GT3" (any case), else 0.
int OurNumber(const std::string& upperName, const char* prefix)
{
    // The name must be the prefix followed by 1 to 8 digits, so "GS12" gives 12 and the length cap
    // keeps stoi within int; "GS", "GSX1" and "GS0" give 0, which marks the name as foreign.
    if (upperName.size() > 2 && upperName.size() < 11 && upperName.rfind(prefix, 0) == 0 &&
        upperName.find_first_not_of("0123456789", 2) == std::string::npos)
        return std::stoi(upperName.substr(2));
    return 0;
}

// The chart of one POU while it is read.
struct IECPou
{
    CR8SFCGraph graph;
    std::map<std::string, int> steps; // upper-case name -> node
    // declared holds the nodes named by a STEP or INITIAL_STEP, as opposed to those named only in
    // FROM or TO.
    std::set<int> declared;
    std::map<std::string, std::string> actions;              // upper-case name -> body
    // Every association is remembered so Finish can attach ACTION bodies, which may come after the
    // step in the text.
    std::vector<std::pair<int, std::size_t>> pendingActions; // node, action index
    // Each transition's FROM steps wait here until Finish adds the links, since steps may be
    // declared after the transition.
    std::vector<std::pair<std::vector<int>, int>> from;      // steps, transition
    std::map<int, long> priority;                            // transition -> priority
    int declarations = 0;                                    // VAR blocks stepped over
};

// Keeps a single cursor m_pos into the text. Each Read method starts after its keyword and leaves
// the cursor after its element. Every failure is reported with the cursor's line and returns
// false, which stops Run.
class CIECReader
{
public:
    CIECReader(std::string_view text, const std::string& name, std::vector<CR8SFCGraph>& graphs,
               R8SFCReport& report)
        : m_text(text), m_name(name), m_graphs(graphs), m_report(report)
    {
    }

    bool Run();

private:
    // Counts newlines from the start on every call; only report messages use it.
    int LineAt(std::size_t pos) const
    {
        int line = 1;
        for (std::size_t i = 0; i < pos && i < m_text.size(); ++i)
            if (m_text[i] == '\n')
                ++line;
        return line;
    }
    // Messages before any POU is opened are filed under the file name.
    const std::string& ChartName() const { return m_pou ? m_pou->graph.name : m_name; }
    bool Fail(const std::string& text)
    {
        m_report.Add(ChartName(), "", "(" + std::to_string(LineAt(m_pos)) + "): " + text);
        return false;
    }
    void Tell(std::size_t at, const std::string& text)
    {
        m_report.Add(ChartName(), "", "(" + std::to_string(LineAt(at)) + "): " + text);
    }
    // Skips blanks and comments; the last comment read is kept as a note.
    void Skip();
    std::string Word();
    bool Expect(char c);
    bool Peek(char c)
    {
        Skip();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }
    // Raw text up to the keyword as a word of its own; the cursor ends
    // after that word.
    bool RawUntil(std::string_view keyword, std::string& body);
    bool Find(std::string_view keyword, std::size_t& at) const;
    // The comment right before the element that starts at start, if any.
    std::string NoteBefore(std::size_t start);
    IECPou& Pou();
    void Begin(const std::string& name);
    void Finish();
    int StepNode(const std::string& name, bool declare);
    bool ReadStep(bool initial, std::size_t start);
    bool ReadTransition(std::size_t start);
    bool ReadAction();
    bool ReadList(std::vector<int>& list);
    bool SkipBlock(const std::string& keyword, std::size_t start);

    std::string_view m_text;
    std::string m_name;
    std::vector<CR8SFCGraph>& m_graphs;
    R8SFCReport& m_report;
    std::size_t m_pos = 0;
    // The last ordinary comment and where it ended; m_commentEnd is npos when none was read or
    // NoteBefore has already handed it out.
    std::string m_comment;
    std::size_t m_commentEnd = std::string::npos;
    std::unique_ptr<IECPou> m_pou;
    std::string m_pouEnd; // END_PROGRAM or END_FUNCTION_BLOCK while inside one
    // @NOTE comments read outside any POU; Run gives them to the first chart at the end.
    std::vector<std::string> m_freeNotes;
};

void CIECReader::Skip()
{
    while (m_pos < m_text.size())
    {
        char c = m_text[m_pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            ++m_pos;
        }
        else if (c == '(' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '*')
        {
            // An unterminated comment swallows the rest of the text.
            std::size_t end = m_text.find("*)", m_pos + 2);
            std::size_t stop = end == std::string_view::npos ? m_text.size() : end;
            std::string body = SFCTrim(m_text.substr(m_pos + 2, stop - m_pos - 2));
            m_pos = end == std::string_view::npos ? m_text.size() : end + 2;
            // "(*@NOTE ...*)" is a chart comment, not an element note, so it leaves m_comment
            // untouched.
            if (body.rfind("@NOTE", 0) == 0)
            {
                std::string note = SFCCommentUnescape(SFCTrim(std::string_view(body).substr(5)));
                if (m_pou)
                    m_pou->graph.comments.push_back(note);
                else
                    m_freeNotes.push_back(note);
            }
            else
            {
                m_comment = SFCCommentUnescape(body);
                m_commentEnd = m_pos;
            }
        }
        else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
        {
            // Line comments are dropped without becoming notes.
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        }
        else
        {
            break;
        }
    }
}

std::string CIECReader::NoteBefore(std::size_t start)
{
    // The comment counts only if nothing but whitespace lies between it and the element; it is
    // then cleared so no later element takes it too.
    if (m_commentEnd == std::string::npos || m_commentEnd > start)
        return {};
    for (std::size_t i = m_commentEnd; i < start; ++i)
        if (m_text[i] != ' ' && m_text[i] != '\t' && m_text[i] != '\r' && m_text[i] != '\n')
            return {};
    m_commentEnd = std::string::npos;
    return m_comment;
}

std::string CIECReader::Word()
{
    Skip();
    std::size_t start = m_pos;
    while (m_pos < m_text.size())
    {
        char c = m_text[m_pos];
        // '#' and '.' keep typed literals such as T#5s and dotted names in one word; any other
        // character ends it, and the word is empty when the cursor already stands on one.
        if (!(IsWordChar(c) || c == '#' || c == '.'))
            break;
        ++m_pos;
    }
    return std::string(m_text.substr(start, m_pos - start));
}

bool CIECReader::Expect(char c)
{
    Skip();
    if (m_pos < m_text.size() && m_text[m_pos] == c)
    {
        ++m_pos;
        return true;
    }
    return Fail(std::string("expected \"") + c + "\"");
}

bool CIECReader::Find(std::string_view keyword, std::size_t& at) const
{
    // Case-insensitive, as a word of its own, without copying the text.
    for (std::size_t i = m_pos; i + keyword.size() <= m_text.size(); ++i)
    {
        std::size_t k = 0;
        while (k < keyword.size() &&
               std::toupper(static_cast<unsigned char>(m_text[i + k])) == keyword[k])
            ++k;
        if (k < keyword.size())
            continue;
        bool before = i == 0 || !IsWordChar(m_text[i - 1]);
        bool after = i + k >= m_text.size() || !IsWordChar(m_text[i + k]);
        if (before && after)
        {
            at = i;
            return true;
        }
    }
    return false;
}

bool CIECReader::RawUntil(std::string_view keyword, std::string& body)
{
    std::size_t at = 0;
    if (!Find(keyword, at))
        return Fail("missing " + std::string(keyword));
    // The body is the raw text between the cursor and the keyword, blanks and comments included,
    // because no Skip runs first.
    body = std::string(m_text.substr(m_pos, at - m_pos));
    m_pos = at + keyword.size();
    return true;
}

IECPou& CIECReader::Pou()
{
    if (!m_pou)
    {
        // Elements outside any POU make a chart named after the file.
        m_pou = std::make_unique<IECPou>();
        m_pou->graph.name = m_name;
    }
    return *m_pou;
}

void CIECReader::Begin(const std::string& name)
{
    // A PROGRAM or FUNCTION_BLOCK that begins while elements are pending closes the current chart
    // first.
    Finish();
    m_pou = std::make_unique<IECPou>();
    m_pou->graph.name = name.empty() ? m_name : name;
}

void CIECReader::Finish()
{
    if (!m_pou)
        return;
    IECPou& pou = *m_pou;
    CR8SFCGraph& graph = pou.graph;
    // Steps lead to the transitions that name them in FROM, in text order,
    // then by priority: the first of a step's transitions is tried first.
    for (const auto& [steps, trans] : pou.from)
        for (int step : steps)
            graph.nodes[step].next.push_back(trans);
    // The priority report below names each step by GS and its number, so numbering must come
    // first.
    graph.AssignNumbers();
    for (R8SFCNode& node : graph.nodes)
    {
        if (node.kind != R8SFCNodeKind::Step || node.next.size() < 2)
            continue;
        bool any = false;
        for (int t : node.next)
            any = any || pou.priority.count(t);
        if (!any)
            continue;
        // Transitions without a priority rank LONG_MAX, and the sort is stable, so they keep their
        // text order after all prioritised ones: T1 (none) and T2 (PRIORITY 1) become T2, T1.
        auto rank = [&](int t)
        {
            auto found = pou.priority.find(t);
            return found == pou.priority.end() ? LONG_MAX : found->second;
        };
        std::vector<int> textOrder = node.next;
        std::stable_sort(node.next.begin(), node.next.end(),
                         [&](int a, int b) { return rank(a) < rank(b); });
        // Only an order that the priorities actually changed is reported.
        if (node.next == textOrder)
            continue;
        std::string order;
        for (int t : node.next)
            order += (order.empty() ? "" : ", ") + graph.NodeLabel(t) +
                     (pou.priority.count(t) ? " (PRIORITY " + std::to_string(pou.priority[t]) + ")"
                                            : "");
        m_report.Add(graph.name, "GS" + std::to_string(node.number),
                     "the transitions are tried in the order of their priorities, left to right: " +
                         order);
    }
    // Source step names in flags and times become ours.
    std::map<std::string, std::string> names;
    // names maps each source name, in upper case, to the label the chart now gives that step, so
    // conditions and action bodies that mention step flags or times follow the new labels.
    for (const auto& [name, index] : pou.steps)
        if (graph.NodeLabel(index) != name)
            names[name] = graph.NodeLabel(index);
    // Bodies are attached only here because an ACTION may appear after the step that uses it.
    for (const auto& [node, index] : pou.pendingActions)
    {
        R8SFCAction& action = graph.nodes[node].actions[index];
        auto body = pou.actions.find(r8::ToUpperAscii(action.name));
        if (body != pou.actions.end())
            action.body = body->second;
    }
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    {
        R8SFCNode& node = graph.nodes[i];
        node.condition = SFCRenameSteps(node.condition, names);
        if (node.kind != R8SFCNodeKind::Step)
            continue;
        // Associations of names with no ACTION are Boolean variables.
        std::vector<R8SFCAction> associated;
        for (R8SFCAction& action : node.actions)
        {
            // SFCAssociate appends the resulting actions to associated, which replaces the step's
            // list once all its associations are done.
            bool boolean = !pou.actions.count(r8::ToUpperAscii(action.name));
            action.body = SFCRenameSteps(action.body, names);
            SFCAssociate(action, boolean, graph.name, graph.NodeLabel(int(i)), m_report,
                         associated);
        }
        // kSFCStepToken in the associated bodies stands for the step and is replaced by its label.
        for (R8SFCAction& action : associated)
            action.body = SFCReplaceAll(action.body, kSFCStepToken, graph.NodeLabel(int(i)));
        node.actions = std::move(associated);
    }
    // A step reached only through FROM or TO lists is kept in the chart but reported.
    for (const auto& [name, index] : pou.steps)
        if (!pou.declared.count(index))
            m_report.Add(graph.name, graph.NodeLabel(index),
                         "step " + graph.nodes[index].name +
                             " is named in a transition but never declared");
    if (pou.declarations)
        m_report.Add(graph.name, "",
                     std::to_string(pou.declarations) +
                         " variable declaration block(s) of the POU are not kept: a chart holds no "
                         "declarations");
    // The chart is moved out and m_pou cleared, so the next element starts a new chart through Pou
    // or Begin.
    m_graphs.push_back(std::move(graph));
    m_pou.reset();
}

int CIECReader::StepNode(const std::string& name, bool declare)
{
    // Names match without regard to case, so "Fill" and "FILL" are one step whose node takes the
    // first spelling seen. A name that is not GSn is kept in the note so it survives renumbering.
    IECPou& pou = Pou();
    std::string key = r8::ToUpperAscii(name);
    auto found = pou.steps.find(key);
    int index;
    if (found == pou.steps.end())
    {
        index = pou.graph.AddNode(R8SFCNodeKind::Step, name);
        pou.graph.nodes[index].number = OurNumber(key, "GS");
        if (pou.graph.nodes[index].number == 0)
            pou.graph.nodes[index].note = name;
        pou.steps[key] = index;
    }
    else
    {
        index = found->second;
    }
    if (declare)
        pou.declared.insert(index);
    return index;
}

bool CIECReader::ReadStep(bool initial, std::size_t start)
{
    // The note must be taken before Word, whose Skip may read a newer comment.
    std::string note = NoteBefore(start);
    std::string name = Word();
    if (name.empty())
        return Fail("expected a step name");
    int node = StepNode(name, true);
    R8SFCNode& step = Pou().graph.nodes[node];
    step.initial = initial;
    // A name of another tool stays in the note, before the comment.
    if (!note.empty())
        step.note = step.note.empty() || step.note == note ? note : step.note + "\n" + note;
    if (!Expect(':'))
        return false;
    for (;;)
    {
        std::string word = Word();
        if (r8::ToUpperAscii(word) == "END_STEP")
            break;
        if (word.empty())
            return Fail("expected an action association or END_STEP");
        R8SFCAction action;
        action.name = word;
        if (!Expect('('))
            return false;
        std::string qualifier = Word();
        action.qualifier = r8::ToUpperAscii(qualifier);
        // Only the first extra argument is kept as the duration; any further ones are read and
        // dropped.
        if (Peek(','))
        {
            ++m_pos;
            action.duration = Word();
            while (Peek(','))
            {
                ++m_pos;
                Word();
            }
        }
        if (!Expect(')') || !Expect(';'))
            return false;
        Pou().graph.nodes[node].actions.push_back(action);
        // The association is recorded by node and by the index just pushed.
        Pou().pendingActions.push_back({node, Pou().graph.nodes[node].actions.size() - 1});
    }
    // A ';' after END_STEP is optional.
    if (Peek(';'))
        ++m_pos;
    return true;
}

bool CIECReader::ReadList(std::vector<int>& list)
{
    // Accepts a bare name or a parenthesised, comma-separated list; every name is a reference, not
    // a declaration.
    if (Peek('('))
    {
        ++m_pos;
        for (;;)
        {
            std::string name = Word();
            if (name.empty())
                return Fail("expected a step name");
            list.push_back(StepNode(name, false));
            if (Peek(','))
            {
                ++m_pos;
                continue;
            }
            return Expect(')');
        }
    }
    std::string name = Word();
    if (name.empty())
        return Fail("expected a step name");
    list.push_back(StepNode(name, false));
    return true;
}

bool CIECReader::ReadTransition(std::size_t start)
{
    std::string note = NoteBefore(start);
    IECPou& pou = Pou();
    // The node is created first so that a PRIORITY can be keyed by its index.
    int node = pou.graph.AddNode(R8SFCNodeKind::Transition, "");
    std::string word = Word();
    if (r8::ToUpperAscii(word) != "FROM")
    {
        if (r8::ToUpperAscii(word) != "(" && !word.empty())
        {
            // A name of the form GTn keeps its number; any other name is kept in the note.
            pou.graph.nodes[node].number = OurNumber(r8::ToUpperAscii(word), "GT");
            if (pou.graph.nodes[node].number == 0)
                pou.graph.nodes[node].note = word;
        }
        if (Peek('('))
        {
            // (PRIORITY := n): the order in which a step tries its transitions.
            ++m_pos;
            if (r8::ToUpperAscii(Word()) != "PRIORITY")
                return Fail("expected PRIORITY");
            Skip();
            if (m_text.substr(m_pos, 2) != ":=")
                return Fail("expected \":=\"");
            m_pos += 2;
            std::string value = Word();
            // At most nine digits, so stol cannot overflow.
            if (value.empty() || value.size() > 9 ||
                value.find_first_not_of("0123456789") != std::string::npos)
                return Fail("expected a priority");
            pou.priority[node] = std::stol(value);
            if (!Expect(')'))
                return false;
        }
        word = Word();
    }
    // A transition of an unfinished chart may lack FROM or TO (our own
    // export writes what the chart has); it is kept, unlinked there.
    std::vector<int> from;
    std::vector<int> to;
    bool hasFrom = r8::ToUpperAscii(word) == "FROM";
    if (hasFrom)
    {
        if (!ReadList(from))
            return false;
        word = Word();
    }
    if (r8::ToUpperAscii(word) == "TO")
    {
        if (!ReadList(to))
            return false;
    }
    else if (!word.empty())
    {
        return Fail(hasFrom ? "expected TO" : "expected FROM");
    }
    // Tell only reports, and reading goes on, unlike with Fail.
    if (!hasFrom || to.empty())
        Tell(start, std::string("a transition without ") +
                        (hasFrom      ? "TO"
                         : to.empty() ? "FROM and TO"
                                      : "FROM") +
                        " is kept without that link");
    Skip();
    std::string condition;
    // In the expression form ":= expr; END_TRANSITION" the trailing ';' is removed and the
    // kSFCNoCondition placeholder becomes an empty condition; the ":" form below keeps its body as
    // it stands.
    if (m_text.substr(m_pos, 2) == ":=")
    {
        m_pos += 2;
        if (!RawUntil("END_TRANSITION", condition))
            return false;
        condition = SFCTrim(condition);
        if (!condition.empty() && condition.back() == ';')
            condition.pop_back();
        condition = SFCTrim(condition);
        if (condition == kSFCNoCondition)
            condition.clear();
    }
    else if (Peek(':'))
    {
        ++m_pos;
        if (!RawUntil("END_TRANSITION", condition))
            return false;
    }
    else
    {
        return Fail("expected \":=\" or \":\"");
    }
    if (Peek(';'))
        ++m_pos;
    R8SFCNode& trans = Pou().graph.nodes[node];
    trans.condition = SFCPlainText(condition);
    // Leading newlines are dropped so the condition starts with its text.
    while (!trans.condition.empty() && trans.condition.front() == '\n')
        trans.condition.erase(0, 1);
    if (!note.empty())
        trans.note = trans.note.empty() ? note : trans.note + "\n" + note;
    trans.next = to;
    // The FROM links are only recorded here; Finish adds them to the steps' next lists.
    Pou().from.push_back({from, node});
    return true;
}

bool CIECReader::ReadAction()
{
    std::string name = Word();
    if (name.empty())
        return Fail("expected an action name");
    if (!Expect(':'))
        return false;
    // When the rest of the header line is blank it is dropped, so the body starts on the next
    // line.
    std::size_t eol = m_text.find('\n', m_pos);
    if (eol != std::string_view::npos && SFCTrim(m_text.substr(m_pos, eol - m_pos)).empty())
        m_pos = eol + 1;
    std::string body;
    if (!RawUntil("END_ACTION", body))
        return false;
    if (Peek(';'))
        ++m_pos;
    // A later ACTION of the same name, in any case, replaces an earlier one.
    Pou().actions[r8::ToUpperAscii(name)] = SFCPlainText(body);
    return true;
}

bool CIECReader::SkipBlock(const std::string& keyword, std::size_t start)
{
    std::string end = "END_" + keyword;
    std::string skipped;
    if (!RawUntil(end, skipped))
        return false;
    // The first token before a line end, ';' or ':' names the block in the message, so "TYPE
    // Colour : ..." gives "TYPE Colour"; a token longer than 40 characters is left out.
    std::string first = SFCTrim(skipped.substr(0, skipped.find_first_of("\r\n;:")));
    std::string what = keyword + (first.empty() || first.size() > 40 ? std::string() : " " + first);
    // VAR blocks inside a POU are only counted, and Finish reports them once.
    if (m_pou && keyword.rfind("VAR", 0) == 0)
        ++m_pou->declarations;
    else
        Tell(start, what + " ... " + end + " is not part of a chart and is left out");
    return true;
}

bool CIECReader::Run()
{
    for (;;)
    {
        std::string word = r8::ToUpperAscii(Word());
        // Word leaves the cursor right after the word, so this is where the word began, used for
        // notes and report lines.
        std::size_t start = m_pos - word.size();
        if (word.empty())
        {
            // An empty word at the end of the text ends the loop; anywhere else the next character
            // starts no element.
            if (m_pos >= m_text.size())
                break;
            return Fail("unexpected \"" + std::string(1, m_text[m_pos]) + "\"");
        }
        bool ok = true;
        if (word == "INITIAL_STEP")
            ok = ReadStep(true, start);
        else if (word == "STEP")
            ok = ReadStep(false, start);
        else if (word == "TRANSITION")
            ok = ReadTransition(start);
        else if (word == "ACTION")
            ok = ReadAction();
        else if (word == "PROGRAM" || word == "FUNCTION_BLOCK")
        {
            Begin(Word());
            // m_pouEnd lets the matching END_PROGRAM or END_FUNCTION_BLOCK close this chart.
            m_pouEnd = "END_" + word;
        }
        else if (word == m_pouEnd)
        {
            Finish();
            m_pouEnd.clear();
        }
        else if (word.rfind("VAR", 0) == 0 || word == "CONFIGURATION" || word == "RESOURCE" ||
                 word == "TYPE" || word == "FUNCTION" || word == "NAMESPACE" ||
                 word == "INTERFACE" || word == "METHOD")
        {
            // Every VAR_... block ends with END_VAR, so its keyword is reduced to VAR.
            ok = SkipBlock(word.rfind("VAR", 0) == 0 ? std::string("VAR") : word, start);
        }
        else if (word == "TASK")
        {
            std::string skipped;
            ok = RawUntil(";", skipped);
            if (ok)
                Tell(start, "TASK is not part of a chart and is left out");
        }
        else if (!m_pouEnd.empty() && (!m_pou || m_pou->graph.nodes.empty()))
        {
            // A POU whose body is not SFC: it has no chart.
            std::string name = m_pou ? m_pou->graph.name : m_name;
            std::string skipped;
            // The body up to the POU's end keyword is skipped and the empty chart begun for it
            // discarded.
            if (!RawUntil(m_pouEnd, skipped))
                return false;
            Tell(start, "POU " + name + " has no SFC body and is left out");
            m_pou.reset();
            m_pouEnd.clear();
        }
        else
        {
            return Fail("unexpected \"" + word + "\"");
        }
        if (!ok)
            return false;
    }
    // Elements outside any POU, or a POU left without its end keyword, are finished here.
    Finish();
    if (m_graphs.empty())
    {
        // The result holds at least one chart, empty and named after the file when the text had
        // none.
        CR8SFCGraph empty;
        empty.name = m_name;
        m_graphs.push_back(std::move(empty));
    }
    // Free notes outside any POU go with the first chart.
    for (const std::string& note : m_freeNotes)
        m_graphs.front().comments.push_back(note);
    return true;
}

} // namespace

bool CR8IECText::ReadAll(std::string_view text, const std::string& name,
                         std::vector<CR8SFCGraph>& graphs, R8SFCReport& report, R8CodePage codePage)
{
    graphs.clear();
    // A byte order mark or well-formed UTF-8 with other characters than
    // ASCII is UTF-8; anything else is taken to be in the code page already.
    std::string converted;
    // A UTF-8 byte order mark is dropped whatever the code page.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    bool ascii = std::all_of(text.begin(), text.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && codePage != R8CodePage::Utf8 && CR8CodePage::IsUtf8(text))
    {
        std::vector<std::string> lost;
        converted = CR8CodePage(codePage).FromUtf8(text, &lost);
        // converted must outlive the reader, since text now views it.
        text = converted;
        if (!lost.empty())
        {
            std::string list;
            for (const std::string& what : lost)
                list += (list.empty() ? "" : ", ") + what;
            report.Add(name, "",
                       "characters the code page cannot hold are replaced by \"?\": " + list);
        }
    }
    CIECReader reader(text, name, graphs, report);
    return reader.Run();
}

bool CR8IECText::Read(std::string_view text, const std::string& name, CR8SFCGraph& graph,
                      R8SFCReport& report, R8CodePage codePage)
{
    std::vector<CR8SFCGraph> graphs;
    bool ok = ReadAll(text, name, graphs, report, codePage);
    // On failure, or with no chart, the caller gets an empty chart named after the file.
    graph = CR8SFCGraph();
    graph.name = name;
    if (!ok || graphs.empty())
        return ok;
    graph = std::move(graphs.front());
    for (std::size_t i = 1; i < graphs.size(); ++i)
        report.Add(graphs[i].name, "", "a chart of its own, which this import leaves out");
    return true;
}
