#include "interchange/R8IECText.h"

#include <cctype>
#include <map>
#include <set>

namespace
{

std::string Upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The step a node stands for in the text: a macro step is its body's entry.
int Flatten(const CR8SFCGraph& graph, int node)
{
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

std::string CR8IECText::Write(const CR8SFCGraph& graph)
{
    std::string out;
    std::map<std::string, std::string> actionBodies;
    std::vector<std::string> actionOrder;
    auto line = [&](const std::string& text) { out += text + "\n"; };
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
            if (name.empty())
                name = graph.NodeLabel(int(i)) + "_A" + std::to_string(k);
            auto known = actionBodies.find(name);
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
    std::vector<std::vector<int>> from(graph.nodes.size());
    for (std::size_t i = 0; i < graph.nodes.size(); ++i)
    {
        const R8SFCNode& node = graph.nodes[i];
        if (node.kind == R8SFCNodeKind::Transition)
            continue;
        // The end of a macro body leads where its macro step leads.
        const std::vector<int>& next =
            graph.IsBodyEnd(int(i)) ? graph.nodes[node.owner].next : node.next;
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
        if (!from[i].empty())
            head += " FROM " + stepList(from[i]);
        if (!to.empty())
            head += " TO " + stepList(to);
        line(head + " :=");
        std::string condition = SFCPlainText(node.condition);
        line(condition + ";");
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
    for (const std::string& comment : graph.comments)
        line("(*@NOTE " + SFCCommentEscape(comment) + " *)");
    return out;
}

namespace
{

class CIECReader
{
public:
    CIECReader(std::string_view text, CR8SFCGraph& graph, R8SFCReport& report)
        : m_text(text), m_graph(graph), m_report(report)
    {
    }

    bool Run();

private:
    int LineAt(std::size_t pos) const
    {
        int line = 1;
        for (std::size_t i = 0; i < pos && i < m_text.size(); ++i)
            if (m_text[i] == '\n')
                ++line;
        return line;
    }
    bool Fail(const std::string& text)
    {
        m_report.Add(m_graph.name, "", "(" + std::to_string(LineAt(m_pos)) + "): " + text);
        return false;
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
    // Raw text up to a line whose first word is keyword; the cursor ends
    // after that word.
    bool RawUntil(const char* keyword, std::string& body);
    int StepNode(const std::string& name, bool declare);
    bool ReadStep(bool initial);
    bool ReadTransition();
    bool ReadAction();
    bool ReadList(std::vector<int>& list);

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_comment;
    bool m_haveComment = false;
    CR8SFCGraph& m_graph;
    R8SFCReport& m_report;
    std::map<std::string, int> m_steps;
    std::set<int> m_declared;
    std::map<std::string, std::string> m_actions;
    std::vector<std::pair<int, std::size_t>> m_pendingActions; // node, action index
    std::vector<std::pair<std::vector<int>, int>> m_from;      // steps, transition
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
            std::size_t end = m_text.find("*)", m_pos + 2);
            std::size_t stop = end == std::string_view::npos ? m_text.size() : end;
            std::string body = SFCTrim(m_text.substr(m_pos + 2, stop - m_pos - 2));
            m_pos = end == std::string_view::npos ? m_text.size() : end + 2;
            if (body.rfind("@NOTE", 0) == 0)
            {
                m_graph.comments.push_back(SFCTrim(std::string_view(body).substr(5)));
            }
            else
            {
                m_comment = body;
                m_haveComment = true;
            }
        }
        else if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/')
        {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
        }
        else
        {
            break;
        }
    }
}

std::string CIECReader::Word()
{
    Skip();
    std::size_t start = m_pos;
    while (m_pos < m_text.size())
    {
        unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
        if (!(std::isalnum(c) || c == '_' || c == '#' || c == '.'))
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

bool CIECReader::RawUntil(const char* keyword, std::string& body)
{
    // The keyword as a word of its own: the first one ends the raw text.
    std::string upper = Upper(m_text.substr(m_pos));
    std::string_view key(keyword);
    auto isWordChar = [](char c)
    { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::size_t at = 0;
    while ((at = upper.find(key, at)) != std::string::npos)
    {
        bool before = at == 0 || !isWordChar(upper[at - 1]);
        bool after = at + key.size() >= upper.size() || !isWordChar(upper[at + key.size()]);
        if (before && after)
        {
            body = std::string(m_text.substr(m_pos, at));
            m_pos += at + key.size();
            return true;
        }
        at += key.size();
    }
    return Fail(std::string("missing ") + keyword);
}

int CIECReader::StepNode(const std::string& name, bool declare)
{
    std::string key = Upper(name);
    auto found = m_steps.find(key);
    int index;
    if (found == m_steps.end())
    {
        index = m_graph.AddNode(R8SFCNodeKind::Step, name);
        if (key.size() > 2 && key.rfind("GS", 0) == 0 &&
            key.find_first_not_of("0123456789", 2) == std::string::npos && key.size() < 11)
            m_graph.nodes[index].number = std::stoi(key.substr(2));
        else
            m_graph.nodes[index].note = name;
        m_steps[key] = index;
    }
    else
    {
        index = found->second;
    }
    if (declare)
        m_declared.insert(index);
    return index;
}

bool CIECReader::ReadStep(bool initial)
{
    std::string note = m_haveComment ? m_comment : std::string();
    m_haveComment = false;
    std::string name = Word();
    if (name.empty())
        return Fail("expected a step name");
    int node = StepNode(name, true);
    R8SFCNode& step = m_graph.nodes[node];
    step.initial = initial;
    // A name of another tool stays in the note, before the comment.
    if (!note.empty())
        step.note = step.note.empty() || step.note == note ? note : step.note + "\n" + note;
    if (!Expect(':'))
        return false;
    for (;;)
    {
        std::string word = Word();
        if (Upper(word) == "END_STEP")
            break;
        if (word.empty())
            return Fail("expected an action association or END_STEP");
        R8SFCAction action;
        action.name = word;
        if (!Expect('('))
            return false;
        std::string qualifier = Word();
        action.qualifier = Upper(qualifier);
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
        m_graph.nodes[node].actions.push_back(action);
        m_pendingActions.push_back({node, m_graph.nodes[node].actions.size() - 1});
    }
    if (Peek(';'))
        ++m_pos;
    return true;
}

bool CIECReader::ReadList(std::vector<int>& list)
{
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

bool CIECReader::ReadTransition()
{
    std::string note = m_haveComment ? m_comment : std::string();
    m_haveComment = false;
    int node = m_graph.AddNode(R8SFCNodeKind::Transition, "");
    std::size_t save = m_pos;
    std::string word = Word();
    if (Upper(word) != "FROM")
    {
        std::string key = Upper(word);
        if (key.size() > 2 && key.rfind("GT", 0) == 0 &&
            key.find_first_not_of("0123456789", 2) == std::string::npos && key.size() < 11)
            m_graph.nodes[node].number = std::stoi(key.substr(2));
        else if (!word.empty())
            m_graph.nodes[node].note = word;
        if (Peek('('))
        {
            // (PRIORITY := n) is read and dropped: our branches are ordered
            // by their place.
            std::size_t close = m_text.find(')', m_pos);
            if (close == std::string_view::npos)
                return Fail("expected \")\"");
            m_pos = close + 1;
        }
        save = m_pos;
        word = Word();
    }
    static_cast<void>(save);
    if (Upper(word) != "FROM")
        return Fail("expected FROM");
    std::vector<int> from;
    if (!ReadList(from))
        return false;
    if (Upper(Word()) != "TO")
        return Fail("expected TO");
    std::vector<int> to;
    if (!ReadList(to))
        return false;
    Skip();
    std::string condition;
    if (m_text.substr(m_pos, 2) == ":=")
    {
        m_pos += 2;
        if (!RawUntil("END_TRANSITION", condition))
            return false;
        condition = SFCTrim(condition);
        if (!condition.empty() && condition.back() == ';')
            condition.pop_back();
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
    R8SFCNode& trans = m_graph.nodes[node];
    trans.condition = SFCPlainText(condition);
    while (!trans.condition.empty() && trans.condition.front() == '\n')
        trans.condition.erase(0, 1);
    if (!note.empty())
        trans.note = note;
    trans.next = to;
    m_from.push_back({from, node});
    return true;
}

bool CIECReader::ReadAction()
{
    m_haveComment = false;
    std::string name = Word();
    if (name.empty())
        return Fail("expected an action name");
    if (!Expect(':'))
        return false;
    std::size_t eol = m_text.find('\n', m_pos);
    if (eol != std::string_view::npos && SFCTrim(m_text.substr(m_pos, eol - m_pos)).empty())
        m_pos = eol + 1;
    std::string body;
    if (!RawUntil("END_ACTION", body))
        return false;
    if (Peek(';'))
        ++m_pos;
    m_actions[name] = SFCPlainText(body);
    return true;
}

bool CIECReader::Run()
{
    for (;;)
    {
        std::string word = Upper(Word());
        if (word.empty())
        {
            if (m_pos >= m_text.size())
                break;
            return Fail("unexpected \"" + std::string(1, m_text[m_pos]) + "\"");
        }
        bool ok = true;
        if (word == "INITIAL_STEP")
            ok = ReadStep(true);
        else if (word == "STEP")
            ok = ReadStep(false);
        else if (word == "TRANSITION")
            ok = ReadTransition();
        else if (word == "ACTION")
            ok = ReadAction();
        else if (word == "VAR" || word == "VAR_INPUT" || word == "VAR_OUTPUT" ||
                 word == "VAR_IN_OUT" || word == "VAR_GLOBAL" || word == "VAR_TEMP")
        {
            std::string skipped;
            ok = RawUntil("END_VAR", skipped);
        }
        else if (word == "PROGRAM" || word == "FUNCTION_BLOCK")
        {
            Word();
        }
        else if (word == "END_PROGRAM" || word == "END_FUNCTION_BLOCK")
        {
        }
        else
        {
            return Fail("unexpected \"" + word + "\"");
        }
        if (!ok)
            return false;
        m_haveComment = false;
    }
    // Steps lead to the transitions that name them in FROM, in text order.
    for (const auto& [steps, trans] : m_from)
        for (int step : steps)
            m_graph.nodes[step].next.push_back(trans);
    for (const auto& [node, index] : m_pendingActions)
    {
        R8SFCAction& action = m_graph.nodes[node].actions[index];
        auto body = m_actions.find(action.name);
        if (body != m_actions.end())
            action.body = body->second;
        else
            m_report.Add(m_graph.name, m_graph.NodeLabel(node),
                         "action " + action.name + " is not defined; kept as a name");
    }
    for (const auto& [name, index] : m_steps)
        if (!m_declared.count(index))
            m_report.Add(m_graph.name, name, "is named in a transition but never declared");
    return true;
}

} // namespace

bool CR8IECText::Read(std::string_view text, const std::string& name, CR8SFCGraph& graph,
                      R8SFCReport& report)
{
    graph = CR8SFCGraph();
    graph.name = name;
    CIECReader reader(text, graph, report);
    return reader.Run();
}
