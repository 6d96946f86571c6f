/*
 * Turns a PLCopen step's action blocks and vendor data into the actions of a graph step. The
 * constructor indexes the POU's named actions by upper-case name, and Find and Body resolve a
 * reference into code or a comment. Block reads each action association and hands it to
 * SFCAssociate, which keeps the action as it is or rewrites a Boolean variable's qualifier as ST
 * on the P1, N and P0 blocks. Vendor should run after Block on the same actions vector, because it
 * skips names already there; it walks addData for names of POU actions and guesses their block
 * from the words around them. Every change of form is added to the shared report.
 */
#include "interchange/R8PLCopenActions.h"

#include "support/TextCase.h"

#include <algorithm>
#include <cctype>

// SFCAssociate joins this with ".T", so timed qualifiers read the step's elapsed time through it.
const char* const kSFCStepToken = "@@STEP@@";

namespace
{

// Gives the key form of m_byName, so Find matches action names without regard to ASCII case.
std::string Upper(std::string_view text)
{
    return r8::ToUpperAscii(text);
}

// Calls each(word) for the words of a name as the data writes them:
// "onEntryAction", "exit_action", "Fill-Active" give {on, entry, action},
// {exit, action}, {fill, active}; each answers false to stop. Every
// attribute value of a step's data goes through here, so no word is built
// on the heap.
template <class Each> void ForEachWord(std::string_view name, Each each)
{
    // Sixteen characters is enough for the longest role word ("deactivate", ten). A longer word
    // sets tooLong and flush drops it, so it is never passed to each.
    char word[16];
    std::size_t length = 0;
    bool tooLong = false; // no role word is that long
    // Passes on the pending word unless it is empty or too long, then resets. It returns each's
    // answer so the loop can stop early.
    auto flush = [&]
    {
        bool go = true;
        if (length > 0 && !tooLong)
            go = each(std::string_view(word, length));
        length = 0;
        tooLong = false;
        return go;
    };
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // Any character that is not a letter or digit ends the word, so "_", "-" and "." all
        // split.
        if (!std::isalnum(c))
        {
            if (!flush())
                return;
            continue;
        }
        // A new word starts only where a lower-case letter is followed by an upper-case one.
        // "onEntry" splits into "on" and "entry", but "ONENTRY" stays the single word "onentry".
        if (std::isupper(c) && i > 0 && std::islower(static_cast<unsigned char>(name[i - 1])))
            if (!flush())
                return;
        // Letters are stored in lower case, which is how the role lists are written.
        if (length < sizeof word)
            word[length++] = static_cast<char>(std::tolower(c));
        else
            tooLong = true;
    }
    // Flushes the last word. Its stop answer is not needed here.
    flush();
}

// The block a word of a name speaks for: "P1" for an entry, "P0" for an
// exit, "N" while the step is active; "" when it says none of these.
const char* RoleOfWord(std::string_view word)
{
    // Each list is compared against whole lower-case words, so "entry" matches in "onEntryAction",
    // but "entrycode" matches nothing.
    static const char* const entry[] = {"entry", "enter", "onentry", "begin",
                                        "start", "p1",    "init",    "first"};
    static const char* const exit[] = {"exit", "leave", "onexit", "end",
                                       "p0",   "final", "last",   "deactivate"};
    static const char* const active[] = {"active", "during", "do",   "cyclic",   "while",  "n",
                                         "main",   "run",    "body", "activity", "running"};
    auto in = [&](const auto& list)
    { return std::find(std::begin(list), std::end(list), word) != std::end(list); };
    if (in(entry))
        return "P1";
    if (in(exit))
        return "P0";
    if (in(active))
        return "N";
    return "";
}

// The one role the words of a text name; "" for none or for two different ones.
std::string RoleOf(std::string_view text)
{
    // Points at a literal returned by RoleOfWord, so it stays valid after the lambda returns.
    std::string_view role;
    bool clash = false;
    ForEachWord(text,
                [&](std::string_view word)
                {
                    std::string_view r = RoleOfWord(word);
                    if (r.empty())
                        return true;
                    // Words without a role are skipped. "start_end" gives P1 and then P0, which is
                    // a clash, so the result is "". "entry_begin" gives P1 twice, so the result is
                    // "P1".
                    if (!role.empty() && role != r)
                    {
                        clash = true;
                        return false;
                    }
                    role = r;
                    return true;
                });
    return clash ? std::string() : std::string(role);
}

// Letters, digits, "_" and "." are accepted, with no digit first, so "Inst.Flag" passes and "3Way"
// does not. Block uses this to treat an unknown reference as a Boolean variable.
bool IsIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(
        name.begin(), name.end(),
        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; });
}

} // namespace

// Keeps references to pou and report, so both must outlive this object. For duplicate action names
// emplace keeps the first one. An unnamed action is stored under "", which Find never looks up.
CR8PLCopenActions::CR8PLCopenActions(const R8XmlNode& pou, const std::string& chart,
                                     R8SFCReport& report)
    : m_pou(pou), m_chart(chart), m_report(report)
{
    // Looked up for every name a step's data holds: by map, not by search.
    if (const R8XmlNode* actions = pou.Child("actions"))
        for (const auto& candidate : actions->children)
            if (candidate->name == "action")
                m_byName.emplace(Upper(candidate->AttributeOr("name", "")), candidate);
}

const R8XmlNode* CR8PLCopenActions::Find(std::string_view name) const
{
    // An empty name finds nothing, even when an unnamed action sits in the map under "".
    if (name.empty())
        return nullptr;
    auto found = m_byName.find(Upper(name));
    return found == m_byName.end() ? nullptr : found->second;
}

// The first ST or IL child of the body wins. An LD, FBD or SFC child met before it ends the
// search. Other children are passed over. Only the ST and IL cases return true.
bool CR8PLCopenActions::Body(const R8XmlNode& action, const std::string& element, std::string& text)
{
    std::string name = action.AttributeOr("name", "");
    const R8XmlNode* body = action.Child("body");
    std::string language;
    if (body)
        for (const auto& child : body->children)
        {
            if (child->name == "ST" || child->name == "IL")
            {
                text = SFCTrim(child->DeepText());
                if (child->name == "IL")
                    m_report.Add(m_chart, element,
                                 "action " + name + " is written in IL; kept as its text");
                return true;
            }
            if (child->name == "LD" || child->name == "FBD" || child->name == "SFC")
            {
                language = child->name;
                break;
            }
        }
    // The comment builds the chart name from the part of m_chart before the first "."; the report
    // line uses the POU's name attribute instead.
    if (language == "SFC")
    {
        text = "(* action " + name +
               " is a chart of its own: " + m_chart.substr(0, m_chart.find('.')) + "." + name +
               " *)";
        m_report.Add(m_chart, element,
                     "action " + name + " is a chart of its own, imported as " +
                         m_pou.AttributeOr("name", "Pou") + "." + name);
    }
    else
    {
        text = "(* action " + name + " is written in " +
               (language.empty() ? std::string("no language") : language) + " and not kept here *)";
        m_report.Add(m_chart, element,
                     "action " + name + " is written in " +
                         (language.empty() ? std::string("no language") : language) +
                         "; the step keeps its name in a comment");
    }
    return false;
}

// A non-Boolean action is pushed unchanged; its qualifier decides only which report line is added,
// if any.
void SFCAssociate(R8SFCAction action, bool boolean, const std::string& chart,
                  const std::string& element, R8SFCReport& report,
                  std::vector<R8SFCAction>& actions)
{
    const std::string& q = action.qualifier;
    const std::string& t = action.duration;
    std::string who = "action " + (action.name.empty() ? std::string("(inline)") : action.name);
    if (!boolean)
    {
        if (q == "P")
            report.Add(chart, element, who + " with qualifier P runs as P1");
        else if (!SFCQualifierIsNative(q))
            report.Add(chart, element,
                       who + " with qualifier " + q + (t.empty() ? "" : " " + t) +
                           " is kept in the main action as a marked comment, which the "
                           "controller does not run");
        actions.push_back(std::move(action));
        return;
    }
    // A Boolean variable as the action: what the qualifier does to it.
    const std::string& v = action.name;
    // For example, L with duration T#5s on variable Lamp gives an N block "Lamp := @@STEP@@.T <
    // T#5s;" and a P0 block "Lamp := FALSE;".
    std::string time = std::string(kSFCStepToken) + ".T";
    std::vector<R8SFCAction> code;
    std::string how;
    if (q == "N")
    {
        // Each entry names its block, has no duration, carries the variable as its name, and holds
        // one ST statement.
        code = {{"N", "", v, v + " := TRUE;"}, {"P0", "", v, v + " := FALSE;"}};
        how = "TRUE in N while the step is active, FALSE in P0";
    }
    else if (q == "S")
    {
        code = {{"P1", "", v, v + " := TRUE;"}};
        how = "set in P1";
    }
    else if (q == "R")
    {
        code = {{"P1", "", v, v + " := FALSE;"}};
        how = "reset in P1";
    }
    else if (q == "L" && !t.empty())
    {
        code = {{"N", "", v, v + " := " + time + " < " + t + ";"}, {"P0", "", v, v + " := FALSE;"}};
        how = "TRUE in N while the step's time is below " + t + ", FALSE in P0";
    }
    else if (q == "D" && !t.empty())
    {
        code = {{"N", "", v, v + " := " + time + " >= " + t + ";"},
                {"P0", "", v, v + " := FALSE;"}};
        how = "TRUE in N once the step's time reaches " + t + ", FALSE in P0";
    }
    else if (q == "DS" && !t.empty())
    {
        code = {{"N", "", v, "IF " + time + " >= " + t + " THEN\n    " + v + " := TRUE;\nEND_IF;"}};
        how = "set in N once the step's time reaches " + t;
    }
    // No translation exists for SD, SL, P, P1, P0, for L, D or DS without a time, or for any other
    // qualifier. The action is pushed with its body cleared, keeping only the qualifier, duration
    // and name.
    if (code.empty())
    {
        std::string why =
            q == "SD" || q == "SL"
                ? "its timer runs on after the step ends, which the step's time cannot"
                  " express"
            : q == "P" || q == "P1" || q == "P0" ? "a pulse of one cycle has no block of its own"
            : t.empty() && (q == "L" || q == "D" || q == "DS") ? "it has no time"
                                                               : "the qualifier is unknown";
        report.Add(chart, element,
                   "Boolean action " + v + " with qualifier " + q + (t.empty() ? "" : " " + t) +
                       " is kept in the main action as a marked comment, which the controller "
                       "does not run (" +
                       why + ")");
        action.body.clear();
        actions.push_back(std::move(action));
        return;
    }
    // For example, S on Valve pushes one P1 action, "Valve := TRUE;".
    report.Add(chart, element,
               "Boolean action " + v + " with qualifier " + q + (t.empty() ? "" : " " + t) +
                   " is translated: " + how);
    for (R8SFCAction& part : code)
        actions.push_back(std::move(part));
}

// The qualifier defaults to N and is upper-cased; the duration is taken as written. An action with
// neither inline code nor a reference is still passed on, with an empty name and body.
void CR8PLCopenActions::Block(const R8XmlNode& block, const std::string& element,
                              std::vector<R8SFCAction>& actions)
{
    for (const auto& child : block.children)
    {
        if (child->name != "action")
            continue;
        R8SFCAction action;
        action.qualifier = Upper(child->AttributeOr("qualifier", "N"));
        action.duration = child->AttributeOr("duration", "");
        bool boolean = false;
        if (const R8XmlNode* inlineBody = child->Child("inline"))
        {
            std::string language;
            // A later ST or IL child overwrites an earlier one's text. A non-text language is
            // recorded only while no ST or IL has been seen.
            for (const auto& code : inlineBody->children)
                if (code->name == "ST" || code->name == "IL")
                {
                    action.body = SFCTrim(code->DeepText());
                    language = code->name;
                }
                else if (language.empty())
                {
                    language = code->name;
                }
            if (language != "ST" && language != "IL")
            {
                action.body = "(* an inline action in " + language + " is not kept here *)";
                m_report.Add(m_chart, element,
                             "an inline action in " + language + " cannot be kept as text");
            }
        }
        else if (const R8XmlNode* reference = child->Child("reference"))
        {
            action.name = reference->AttributeOr("name", "");
            // The POU's actions are tried first, then an identifier is taken as a Boolean
            // variable, and anything else becomes a comment. Body's result is not needed, because
            // on failure its text is already a comment.
            if (const R8XmlNode* defined = Find(action.name))
            {
                Body(*defined, element, action.body);
            }
            else if (IsIdentifier(action.name))
            {
                // Not an action of the POU: the standard's Boolean action, a variable.
                boolean = true;
            }
            else
            {
                action.body = "(* action \"" + action.name + "\" is not defined *)";
                m_report.Add(m_chart, element,
                             "action " + action.name +
                                 " is not defined in the POU; kept as a comment");
            }
        }
        // Our own export names the main action "<step>_Main".
        if (action.qualifier == "N" && action.name.size() > 5 &&
            action.name.compare(action.name.size() - 5, 5, "_Main") == 0)
            action.qualifier.clear();
        SFCAssociate(std::move(action), boolean, m_chart, element, m_report, actions);
    }
}

void CR8PLCopenActions::Vendor(const R8XmlNode& step, const std::string& element,
                               std::vector<R8SFCAction>& actions)
{
    // A step without addData adds nothing.
    const R8XmlNode* addData = step.Child("addData");
    if (!addData)
        return;
    struct Reference
    {
        std::string name;
        std::string role;
        std::string where; // how the data names it, for the report
        const R8XmlNode* holder = nullptr;
        bool byElimination = false;
    };
    std::vector<Reference> found;
    // Walk the vendor data; every attribute value or element text that
    // names an action of the POU is a reference, and the names around it
    // say which block it is.
    std::vector<std::pair<const R8XmlNode*, std::string>> work{{addData, ""}};
    while (!work.empty())
    {
        const R8XmlNode* node = work.back().first;
        std::string context = work.back().second;
        work.pop_back();
        // Role words among the element's own attribute values ("kind=exit").
        std::string valueRole;
        // A role word in a value that is not itself an action name is kept. The last such
        // attribute wins.
        for (const auto& [key, value] : node->attributes)
            if (!Find(value) && !RoleOf(value).empty())
                valueRole = RoleOf(value);
        // The first hint that names one role decides: the attribute's key, a role value on the
        // same element, the element's name, its ancestors, and last the action's own name. With <x
        // kind="exit" ref="Fill"/>, "ref" says nothing, so "exit" gives P0.
        auto classify = [&](std::string_view key, std::string_view actionName)
        {
            for (std::string_view hint : {key, std::string_view(valueRole), node->name,
                                          std::string_view(context), actionName})
            {
                std::string role = RoleOf(hint);
                if (!role.empty())
                    return role;
            }
            return std::string();
        };
        for (const auto& [key, value] : node->attributes)
            if (Find(value))
                found.push_back({std::string(value), classify(key, value),
                                 std::string(node->name) + "/@" + std::string(key), node});
        std::string text = SFCTrim(node->text);
        if (!text.empty() && Find(text))
            found.push_back({text, classify("", text), std::string(node->name), node});
        // Children last to first, so the first is walked next.
        std::size_t mark = work.size();
        for (const R8XmlNode* child : node->children)
            work.push_back({child, context + " " + std::string(node->name)});
        // Children are pushed and then reversed within their span, so they are popped in document
        // order.
        std::reverse(work.begin() + static_cast<std::ptrdiff_t>(mark), work.end());
    }
    // Where one element names all three blocks and two are known, the
    // third is the one left.
    for (Reference& open : found)
    {
        if (!open.role.empty())
            continue;
        std::vector<std::string> roles;
        int unknown = 0;
        for (const Reference& other : found)
            if (other.holder == open.holder)
            {
                if (other.role.empty())
                    ++unknown;
                else if (std::find(roles.begin(), roles.end(), other.role) == roles.end())
                    roles.push_back(other.role);
            }
        if (unknown != 1 || roles.size() != 2)
            continue;
        for (const char* role : {"P1", "N", "P0"})
            if (std::find(roles.begin(), roles.end(), role) == roles.end())
                open.role = role;
        open.byElimination = true;
    }
    // Names already in actions, such as those from Block, are skipped without regard to case.
    // Since each new action is pushed straight away, a second reference to the same name is
    // skipped as well.
    for (const Reference& reference : found)
    {
        bool known = std::any_of(actions.begin(), actions.end(),
                                 [&](const R8SFCAction& a)
                                 { return Upper(a.name) == Upper(reference.name); });
        if (known)
            continue;
        R8SFCAction action;
        // Uses the POU action's own spelling of the name rather than the case found in the data.
        action.name = Find(reference.name)->AttributeOr("name", reference.name);
        Body(*Find(reference.name), element, action.body);
        // With no role, the code is escaped into a comment and the qualifier is cleared, so the
        // action sits in the main block.
        if (reference.role.empty())
        {
            // Kept where the controller does not run it, and said so.
            std::string body = action.body;
            action.body = "(* action " + action.name + " named by the step's data (" +
                          reference.where + ") in an unknown role:\n" + SFCCommentEscape(body) +
                          "\n*)";
            action.qualifier.clear();
            m_report.Add(
                m_chart, element,
                "action " + action.name + " named by the step's data (" + reference.where +
                    ") has no recognisable role; its code is kept as a comment in the main action");
        }
        else
        {
            action.qualifier = reference.role;
            m_report.Add(
                m_chart, element,
                "action " + action.name + " named by the step's data (" + reference.where +
                    ") runs as " + reference.role +
                    (reference.byElimination ? " (the other two blocks are named beside it)" : ""));
        }
        actions.push_back(std::move(action));
    }
}
