/*
 * Reads a PLCopen XML project back into charts. Import first re-encodes a file declared in a known
 * single-byte encoding as UTF-8, parses it, checks the root element and namespace, and collects
 * every pou in document order. Each SFC body of a POU, its actions or its transitions becomes one
 * chart: either the chart text our export kept in addData, or a rebuild by CSFCBodyReader. The
 * reader gathers elements by localId and makes graph nodes in Collect, reverses the links, follows
 * them through connectors to successors, reads conditions and actions, then numbers the nodes and
 * renames steps and report lines. Names and texts finally go to the editor's code page.
 */
#include "interchange/R8PLCopen.h"
#include "support/TextCase.h"

#include "interchange/R8CodePage.h"
#include "interchange/R8PLCopenActions.h"
#include "interchange/R8SFCChartText.h"
#include "interchange/R8SFCNetwork.h"
#include "interchange/R8XmlDocument.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_map>

// Names the addData entry in which the export keeps a chart's own text; OurChart looks for this
// name.
const char* const kR8ChartDataName = "urn:r8editsfc:chart";

namespace
{

// A missing attribute, or text that does not start with a number, gives 0. "12.5" gives 12.5, and
// "40px" gives 40, because trailing characters are ignored.
double Number(const std::string_view* text)
{
    if (!text)
        return 0;
    std::string copy(*text); // strtod wants the terminating zero
    char* end = nullptr;
    double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() ? 0 : value;
}

// The text of a body in a textual language, and the language's name.
bool BodyText(const R8XmlNode* body, std::string& text, std::string& language)
{
    // The first ST or IL child wins, with its text trimmed. A graphic body met first stops the
    // search and returns false with its language set. With neither, language is left as it was.
    if (!body)
        return false;
    for (const auto& child : body->children)
    {
        std::string_view name = child->name;
        if (name == "ST" || name == "IL")
        {
            text = SFCTrim(child->DeepText());
            language = name;
            return true;
        }
        if (name == "FBD" || name == "LD" || name == "SFC")
        {
            language = name;
            return false;
        }
    }
    return false;
}

// n of "GSn" or "GTn" (our names), else 0.
int OurNumber(const std::string& name, const char* prefix)
{
    // Lengths 3 to 11 allow one to nine digits, so stoi cannot overflow. "GS12" gives 12, while
    // "GS" and "GS1a" give 0, and so does "GS0", which reads as no number.
    if (name.size() < 3 || name.size() > 11 || name.compare(0, 2, prefix) != 0 ||
        name.find_first_not_of("0123456789", 2) != std::string::npos)
        return 0;
    return std::stoi(name.substr(2));
}

class CSFCBodyReader
{
public:
    // m_firstLine marks where this body's report lines begin, for the renaming at the end of Read.
    CSFCBodyReader(const R8XmlNode& pou, const std::string& chartName, R8SFCReport& report)
        : m_pou(pou), m_report(report), m_firstLine(report.lines.size()),
          m_actions(pou, chartName, report)
    {
        m_graph.name = chartName;
    }

    CR8SFCGraph Read(const R8XmlNode& sfc);

private:
    // There is one Element per accepted XML element, keyed by localId in m_elements. Divergences,
    // convergences, jumps and action blocks keep node -1.
    struct Element
    {
        const R8XmlNode* xml = nullptr;
        int node = -1; // graph node of a step, macro step or transition
        int owner = -1;
        std::vector<int> from; // localIds this element's inputs connect to
    };

    void Collect(const R8XmlNode& sfc, int owner);
    std::vector<int> Successors(int localId);
    std::string Condition(const Element& element, int node);
    void Actions(const Element& block);
    void Note(const std::string& text) { m_report.Add(m_graph.name, "", text); }

    const R8XmlNode& m_pou;
    R8SFCReport& m_report;
    std::size_t m_firstLine; // the first report line of this body
    CR8SFCGraph m_graph;
    std::map<int, Element> m_elements;
    std::unordered_map<int, std::vector<int>> m_after; // localId -> localIds it leads to
    std::map<std::string, int> m_stepByName;           // upper-case name -> node
    // Every accepted element by localId; the network of wired conditions reads this map.
    std::map<int, const R8XmlNode*> m_xmlById;
    CR8PLCopenActions m_actions;
    // Made only when a transition has a wired condition.
    std::unique_ptr<CR8SFCNetwork> m_network;
};

void CSFCBodyReader::Collect(const R8XmlNode& sfc, int owner)
{
    for (const auto& child : sfc.children)
    {
        const R8XmlNode& xml = *child;
        // A comment's text comes from its content child, or from the whole element when there is
        // none; empty comments are dropped.
        if (xml.name == "comment")
        {
            const R8XmlNode* content = xml.Child("content");
            std::string text = SFCTrim(content ? content->DeepText() : xml.DeepText());
            if (!text.empty())
                m_graph.comments.push_back(text);
            continue;
        }
        if (xml.name == "addData" || xml.name == "documentation")
            continue;
        const std::string_view* id = xml.Attribute("localId");
        // A localId must be 1 to 9 digits, so stoi cannot overflow. An element without a valid one
        // is reported with its line and skipped, and later links to it are reported as naming no
        // element.
        if (!id || id->empty() || id->find_first_not_of("0123456789") != std::string::npos ||
            id->size() > 9)
        {
            Note("line " + std::to_string(xml.line) + ": <" + std::string(xml.name) +
                 "> has no valid localId and is left out");
            continue;
        }
        int localId = std::stoi(std::string(*id));
        // The first element with a given localId keeps it.
        if (m_elements.count(localId))
        {
            Note("line " + std::to_string(xml.line) + ": localId " + std::string(*id) +
                 " is used twice; the second element is left out");
            continue;
        }
        Element element;
        element.xml = &xml;
        element.owner = owner;
        R8SFCNodeKind kind = R8SFCNodeKind::Step;
        bool isNode = true;
        if (xml.name == "step")
            kind = R8SFCNodeKind::Step;
        else if (xml.name == "macroStep")
            kind = R8SFCNodeKind::Macro;
        else if (xml.name == "transition")
            kind = R8SFCNodeKind::Transition;
        else
            isNode = false;
        if (isNode)
        {
            std::string name = xml.AttributeOr("name", "");
            element.node = m_graph.AddNode(kind, name);
            R8SFCNode& node = m_graph.nodes[element.node];
            node.owner = owner;
            // Only the exact value "true" makes a node initial.
            node.initial = xml.AttributeOr("initialStep", "false") == "true";
            // Our own names keep their numbers; other names become the note.
            std::string label = name;
            // For a transition, the label comes from the inline condition's name, where the export
            // writes it. The name attribute still becomes the note when that label is not one of
            // ours.
            if (kind == R8SFCNodeKind::Transition)
                if (const R8XmlNode* condition = xml.Child("condition"))
                    if (const R8XmlNode* inlineCondition = condition->Child("inline"))
                        label = inlineCondition->AttributeOr("name", "");
            // A label like "GS7" keeps number 7. Any other label leaves 0 for AssignNumbers, and
            // the source name becomes the note, except for a macro named "GMn".
            node.number = OurNumber(label, kind == R8SFCNodeKind::Transition ? "GT" : "GS");
            if (node.number == 0 && !(kind == R8SFCNodeKind::Macro && OurNumber(label, "GM")))
                node.note = name;
            // Documentation, when present, replaces that note.
            if (const R8XmlNode* documentation = xml.Child("documentation"))
                node.note = SFCTrim(documentation->DeepText());
            if (const R8XmlNode* position = xml.Child("position"))
            {
                node.hasPosition = true;
                node.x = Number(position->Attribute("x"));
                node.y = Number(position->Attribute("y"));
            }
            // Steps and macro steps are found by upper-cased name, for jumps and for renaming in
            // texts. Of two equal names, the first is kept.
            if (kind != R8SFCNodeKind::Transition && !name.empty())
                m_stepByName.emplace(r8::ToUpperAscii(name), element.node);
        }
        // Inputs: every connection of every connectionPointIn (a
        // transition's condition is not an input of the chart).
        for (const auto& part : xml.children)
        {
            if (part->name != "connectionPointIn")
                continue;
            for (const auto& connection : part->children)
            {
                if (connection->name != "connection")
                    continue;
                const std::string_view* ref = connection->Attribute("refLocalId");
                // The same digit rule as for localId applies.
                if (ref && !ref->empty() && ref->size() < 10 &&
                    ref->find_first_not_of("0123456789") == std::string::npos)
                    element.from.push_back(std::stoi(std::string(*ref)));
                else
                    Note("line " + std::to_string(connection->line) +
                         ": a connection without a valid refLocalId is left out");
            }
        }
        m_elements[localId] = std::move(element);
        m_xmlById[localId] = &xml;
        if (kind == R8SFCNodeKind::Macro && isNode)
        {
            int macro = m_elements[localId].node;
            const R8XmlNode* body = xml.Child("body");
            const R8XmlNode* inner = body ? body->Child("SFC") : nullptr;
            // Inner elements are read with the macro as owner into the same maps, so localIds must
            // be unique across the whole body, nested ones included.
            std::size_t before = m_graph.nodes.size();
            if (inner)
                Collect(*inner, macro);
            // The body entry is the first non-transition node the macro owns directly, replaced by
            // each initial one: with inner steps at 4 and 5 and step 5 initial, the entry is 5.
            for (std::size_t i = before; i < m_graph.nodes.size(); ++i)
                if (m_graph.nodes[i].owner == macro &&
                    m_graph.nodes[i].kind != R8SFCNodeKind::Transition &&
                    (m_graph.nodes[macro].bodyEntry < 0 || m_graph.nodes[i].initial))
                    m_graph.nodes[macro].bodyEntry = static_cast<int>(i);
            // A macro with no body, or with no step in it, is turned into a plain step.
            if (m_graph.nodes[macro].bodyEntry < 0)
            {
                m_graph.nodes[macro].kind = R8SFCNodeKind::Step;
                m_report.Add(m_graph.name, "",
                             "macro step " + m_graph.nodes[macro].name +
                                 " has no body; it becomes a plain step");
            }
            else
            {
                // The entry is implied by the macro, so the inner initial flag is dropped; the
                // export sets it again from bodyEntry.
                m_graph.nodes[m_graph.nodes[macro].bodyEntry].initial = false;
            }
        }
    }
}

std::vector<int> CSFCBodyReader::Successors(int localId)
{
    // Through divergences, convergences and jumps to the next steps and
    // transitions; a loop of such elements without a step ends the walk.
    std::vector<int> result;
    // The start element is expanded without being classified. Every other element met is a result
    // (a step, macro step or transition, where that branch ends), a jump resolved to its named
    // step, an action block (a dead end), or a connector whose outgoing links are followed.
    std::set<int> seen;
    std::vector<int> work{localId};
    bool first = true;
    while (!work.empty())
    {
        int id = work.back();
        work.pop_back();
        if (!first)
        {
            // seen holds only the elements after the start, so meeting one twice means the links
            // circle through connectors.
            if (!seen.insert(id).second)
            {
                Note("the links after element " + std::to_string(localId) +
                     " run in a loop without a step; the loop is cut");
                continue;
            }
            auto found = m_elements.find(id);
            if (found == m_elements.end())
                continue;
            const Element& element = found->second;
            if (element.node >= 0)
            {
                result.push_back(element.node);
                continue;
            }
            if (element.xml->name == "jumpStep")
            {
                std::string target = element.xml->AttributeOr("targetName", "");
                // Target names match without regard to case, like the keys of m_stepByName.
                auto step = m_stepByName.find(r8::ToUpperAscii(target));
                if (step != m_stepByName.end())
                    result.push_back(step->second);
                else
                    Note("line " + std::to_string(element.xml->line) + ": the jump to \"" + target +
                         "\" names no step and is left out");
                continue;
            }
            if (element.xml->name == "actionBlock")
                continue;
        }
        first = false;
        auto after = m_after.find(id);
        if (after == m_after.end())
            continue;
        // Branches in the order of their x position, leftmost first; work is
        // a stack, so push them the other way round.
        std::vector<int> next = after->second;
        // A divergence leading to transitions at x 300 and x 100 sorts them as [100, 300], pushes
        // 300 and then 100, and so yields the transition at 100 first. Equal x values keep their
        // link order.
        std::stable_sort(next.begin(), next.end(),
                         [&](int a, int b)
                         {
                             auto position = [&](int n)
                             {
                                 const R8XmlNode* pos = m_elements[n].xml->Child("position");
                                 return pos ? Number(pos->Attribute("x")) : 0.0;
                             };
                             return position(a) < position(b);
                         });
        for (auto it = next.rbegin(); it != next.rend(); ++it)
            work.push_back(*it);
    }
    return result;
}

std::string CSFCBodyReader::Condition(const Element& element, int node)
{
    const R8XmlNode* condition = element.xml->Child("condition");
    // where names the node as "#n", which Read later rewrites in the report to the node's label.
    std::string where = "#" + std::to_string(node);
    auto report = [&](const std::string& text)
    {
        // Findings also go into the node's note, one per line, so they stay visible in the chart.
        m_graph.nodes[node].note += (m_graph.nodes[node].note.empty() ? "" : "\n") + text;
        m_report.Add(m_graph.name, where, text);
    };
    // A network's expression: gaps are kept as comments in the condition.
    auto network = [&](const R8SFCExpression& value, const std::string& what)
    {
        for (const std::string& gap : value.gaps)
            m_report.Add(m_graph.name, where,
                         what + ": " + gap +
                             " is not translated and stays a comment in the condition");
        if (!value.any)
            report(what + " gives no expression; the transition is left without a condition");
        else if (value.gaps.empty())
            m_report.Add(m_graph.name, where, what + " is translated to ST");
        return SFCConditionText(value);
    };
    if (!condition)
    {
        report("the transition has no condition");
        return {};
    }
    // The first child that is inline, reference or connectionPointIn decides; anything else is
    // passed over.
    for (const auto& child : condition->children)
    {
        std::string text;
        std::string language;
        if (child->name == "inline")
        {
            if (BodyText(child, text, language))
            {
                if (language != "ST")
                    report("the condition is written in " + language + "; kept as text");
                // The placeholder that the export writes for a missing condition reads back as
                // empty.
                return text == kSFCNoCondition ? std::string() : text;
            }
            for (const auto& graphic : child->children)
                if (graphic->name == "LD" || graphic->name == "FBD")
                {
                    R8SFCExpression value;
                    if (CR8SFCNetwork::Output(*graphic, child->AttributeOr("name", ""), value))
                        return network(value,
                                       "the inline " + std::string(graphic->name) + " condition");
                }
            report("the inline condition in " +
                   (language.empty() ? std::string("an unknown language") : language) +
                   " cannot be read as text");
            return {};
        }
        if (child->name == "reference")
        {
            // The name is looked up among the POU's transitions without regard to case, and the
            // first match decides.
            std::string name = child->AttributeOr("name", "");
            const R8XmlNode* transitions = m_pou.Child("transitions");
            if (transitions)
                for (const auto& transition : transitions->children)
                    if (r8::ToUpperAscii(transition->AttributeOr("name", "")) == r8::ToUpperAscii(name))
                    {
                        if (BodyText(transition->Child("body"), text, language))
                        {
                            // "Name := expression;" gives the expression.
                            std::string upper = r8::ToUpperAscii(text);
                            std::string head = r8::ToUpperAscii(name);
                            // For example, "T1 := a AND b;" in transition T1 gives "a AND b". A
                            // body whose left side names something else is kept whole.
                            std::size_t assign = upper.find(":=");
                            if (assign != std::string::npos &&
                                SFCTrim(upper.substr(0, assign)) == head)
                            {
                                text = SFCTrim(text.substr(assign + 2));
                                if (!text.empty() && text.back() == ';')
                                    text.pop_back();
                                text = SFCTrim(text);
                            }
                            return text;
                        }
                        const R8XmlNode* body = transition->Child("body");
                        const R8XmlNode* graphic = body ? body->Child(language) : nullptr;
                        R8SFCExpression value;
                        if (graphic && (language == "LD" || language == "FBD") &&
                            CR8SFCNetwork::Output(*graphic, name, value))
                            return network(value, "the condition " + name + " in " + language);
                        report("the condition refers to transition " + name + ", written in " +
                               (language.empty() ? std::string("no language") : language) +
                               ", which cannot be read as an expression: " + name);
                        return {};
                    }
            report("the condition refers to transition \"" + name +
                   "\", which the POU does not define");
            return {};
        }
        if (child->name == "connectionPointIn")
        {
            // The network is built once per body, over every element Collect accepted.
            if (!m_network)
                m_network = std::make_unique<CR8SFCNetwork>(m_xmlById);
            return network(m_network->Input(*child), "the wired condition");
        }
    }
    report("the condition is empty");
    return {};
}

void CSFCBodyReader::Actions(const Element& block)
{
    int step = -1;
    // The block belongs to a plain step among its inputs, the last such step if there are several;
    // macro steps and transitions do not count.
    for (int from : block.from)
    {
        auto found = m_elements.find(from);
        if (found != m_elements.end() && found->second.node >= 0 &&
            m_graph.nodes[found->second.node].kind == R8SFCNodeKind::Step)
            step = found->second.node;
    }
    if (step < 0)
    {
        Note("line " + std::to_string(block.xml->line) +
             ": an action block that belongs to no step is left out");
        return;
    }
    m_actions.Block(*block.xml, "#" + std::to_string(step), m_graph.nodes[step].actions);
}

CR8SFCGraph CSFCBodyReader::Read(const R8XmlNode& sfc)
{
    // One node per element at most, so the nodes are not moved as they come.
    m_graph.nodes.reserve(
        static_cast<std::size_t>(std::distance(sfc.children.begin(), sfc.children.end())));
    Collect(sfc, -1);
    // m_after reverses the input links: an element listing 3 and 8 as inputs is added under 3 and
    // under 8.
    for (const auto& [id, element] : m_elements)
        for (int from : element.from)
        {
            if (!m_elements.count(from))
            {
                Note("line " + std::to_string(element.xml->line) + ": refLocalId " +
                     std::to_string(from) + " names no element; the link is left out");
                continue;
            }
            m_after[from].push_back(id);
        }
    // Successors need the whole of m_after, so they run only after it is complete. Action blocks
    // are attached in localId order.
    for (const auto& [id, element] : m_elements)
    {
        if (element.node >= 0)
            m_graph.nodes[element.node].next = Successors(id);
        else if (element.xml->name == "actionBlock")
            Actions(element);
    }
    for (auto& [id, element] : m_elements)
        if (element.node >= 0 && m_graph.nodes[element.node].kind == R8SFCNodeKind::Transition)
            m_graph.nodes[element.node].condition = Condition(element, element.node);
    // Actions that a step's vendor data names, after its action blocks.
    for (auto& [id, element] : m_elements)
        if (element.node >= 0 && m_graph.nodes[element.node].kind == R8SFCNodeKind::Step)
            m_actions.Vendor(*element.xml, "#" + std::to_string(element.node),
                             m_graph.nodes[element.node].actions);
    // Our names for the source's, in conditions and actions too.
    m_graph.AssignNumbers();
    // Labels exist only after AssignNumbers. A macro's source name maps to the label of its body
    // entry, so a text naming the macro refers to that step.
    std::map<std::string, std::string> names;
    for (const auto& [name, node] : m_stepByName)
        names[name] = m_graph.NodeLabel(m_graph.nodes[node].kind == R8SFCNodeKind::Macro
                                            ? m_graph.nodes[node].bodyEntry
                                            : node);
    // Source step names in conditions and action bodies become our labels, and kSFCStepToken in an
    // action body becomes the label of the step that holds it.
    for (std::size_t i = 0; i < m_graph.nodes.size(); ++i)
    {
        R8SFCNode& node = m_graph.nodes[i];
        node.condition = SFCRenameSteps(node.condition, names);
        for (R8SFCAction& action : node.actions)
            action.body = SFCReplaceAll(SFCRenameSteps(action.body, names), kSFCStepToken,
                                        m_graph.NodeLabel(static_cast<int>(i)));
    }
    // Findings about a node name it as the chart does; only this body's,
    // so a file of many bodies is not read over again for each.
    for (std::size_t k = m_firstLine; k < m_report.lines.size(); ++k)
    {
        // In a line holding ": #7:", "#7" is replaced by node 7's label. Lines without the second
        // colon, or with a number out of range, are left alone.
        std::string& line = m_report.lines[k];
        std::size_t hash = line.find(": #");
        if (hash == std::string::npos)
            continue;
        std::size_t end = line.find(':', hash + 3);
        if (end == std::string::npos)
            continue;
        int node = std::atoi(line.c_str() + hash + 3);
        if (node >= 0 && node < static_cast<int>(m_graph.nodes.size()))
            line = line.substr(0, hash + 2) + m_graph.NodeLabel(node) + line.substr(end);
    }
    return std::move(m_graph); // read once: the reader is done with it
}

// A chart text kept by our own export beside a body.
const R8XmlNode* OurChart(const R8XmlNode& holder)
{
    // Only the first data entry with our name counts. The result is null when there is no such
    // entry or it lacks a chart child.
    const R8XmlNode* addData = holder.Child("addData");
    if (!addData)
        return nullptr;
    for (const auto& data : addData->children)
        if (data->name == "data" && data->AttributeOr("name", "") == kR8ChartDataName)
            return data->Child("chart");
    return nullptr;
}

} // namespace

namespace
{

// A file declared in one of the single-byte encodings we hold ourselves is
// handed to the XML library as UTF-8 with that declaration, so every
// platform's library reads it alike (not every XmlLite knows them all).
// Only the declaration's encoding value is looked at.
bool AsUtf8(std::string_view xml, std::string& converted, std::vector<std::string>& lost)
{
    // The declaration must start the text and close within 512 characters. The value is taken
    // between the first quote after "encoding" and the next quote of the same kind.
    if (xml.substr(0, 5) != "<?xml")
        return false;
    std::size_t end = xml.find("?>");
    if (end == std::string_view::npos || end > 512)
        return false;
    std::string_view declaration = xml.substr(0, end);
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return false;
    std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string_view::npos)
        return false;
    std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos)
        return false;
    R8CodePage page;
    std::string name(declaration.substr(open + 1, close - open - 1));
    // UTF-8 and unknown names are left to the XML library.
    if (!CR8CodePage::FromName(name, page) || page == R8CodePage::Utf8)
        return false;
    // For example, encoding='NAME' with a known single-byte NAME becomes encoding='UTF-8'.
    // Everything from the closing quote on is converted, the part before it is copied byte for
    // byte, and bytes with no mapping are listed in lost.
    converted = std::string(xml.substr(0, open + 1)) + "UTF-8" +
                CR8CodePage(page).ToUtf8(xml.substr(close), &lost);
    return true;
}

} // namespace

bool CR8PLCopen::Import(std::string_view xml, std::vector<R8SFCChartFile>& charts,
                        R8SFCReport& report, std::string& error, R8CodePage codePage)
{
    std::string converted;
    std::vector<std::string> undefined;
    // converted must outlive xml, which from here on views it.
    if (AsUtf8(xml, converted, undefined))
        xml = converted;
    for (const std::string& what : undefined)
        report.Add("project", "",
                   "the file's " + what +
                       " is not defined in its declared encoding and reads as \"?\"");
    // The XML library reads the declared encoding and a byte order mark and
    // hands us UTF-8; the charts hold the editor's code page.
    CR8CodePage page(codePage);
    // charts may already hold entries; only those added from here on are converted and checked at
    // the end.
    std::size_t firstChart = charts.size();
    R8XmlTree root = CR8XmlReader::Parse(xml, error);
    // A parse failure leaves error as the parser set it.
    if (!root)
        return false;
    if (root->name != "project")
    {
        error = "the document is no PLCopen project (its root element is <" +
                std::string(root->name) + ">)";
        return false;
    }
    static const char* const known[] = {"http://www.plcopen.org/xml/tc6_0201",
                                        "http://www.plcopen.org/xml/tc6_0200",
                                        "http://www.plcopen.org/xml/tc6.xsd"};
    // An unknown namespace is only reported, and reading goes on.
    if (std::find(std::begin(known), std::end(known), root->ns) == std::end(known))
        report.Add("project", "",
                   "unknown namespace \"" + std::string(root->ns) + "\"; read as version 2.01");

    // Every POU wherever it sits, found without recursion.
    std::vector<const R8XmlNode*> pous;
    // The search does not go below a pou, so a pou nested inside another is not collected
    // separately. The reversal keeps document order.
    std::vector<const R8XmlNode*> work{root.get()};
    while (!work.empty())
    {
        const R8XmlNode* node = work.back();
        work.pop_back();
        if (node->name == "pou")
        {
            pous.push_back(node);
            continue;
        }
        // Children last to first, so the first is taken next.
        std::size_t mark = work.size();
        for (const R8XmlNode* child : node->children)
            work.push_back(child);
        std::reverse(work.begin() + static_cast<std::ptrdiff_t>(mark), work.end());
    }
    // item: the action or transition whose body it is, null for the POU's.
    auto readBody = [&](const R8XmlNode& pou, const std::string& pouName, const R8XmlNode* item)
    {
        // Only SFC bodies become charts; bodies in other languages are passed over without a
        // report.
        const R8XmlNode& holder = item ? *item : pou;
        const R8XmlNode* body = holder.Child("body");
        const R8XmlNode* sfc = body ? body->Child("SFC") : nullptr;
        if (!sfc)
            return;
        // Named only now: most actions of a file have no chart.
        const std::string name = item ? pouName + "." + item->AttributeOr("name", "?") : pouName;
        // A body carrying our kept chart is taken as it is, with no rebuild and no findings, and
        // the kept name attribute wins over the built name.
        if (const R8XmlNode* kept = OurChart(*body))
        {
            // XML reads line ends as LF; chart text ends every line with CR LF.
            std::string text;
            // For example, "a\r\nb\nc" becomes "a\r\nb\r\nc", and a lone CR is dropped.
            for (char c : kept->DeepText())
            {
                if (c == '\r')
                    continue;
                if (c == '\n')
                    text += '\r';
                text += c;
            }
            charts.push_back({kept->AttributeOr("name", name), text});
            return;
        }
        // Each body gets a fresh reader, since its maps and m_firstLine belong to that body alone.
        CSFCBodyReader reader(pou, name, report);
        CR8SFCGraph graph = reader.Read(*sfc);
        charts.push_back({name, SFCChartFromGraph(graph, report)});
    };
    // For each POU, its own body comes first, then every action's, then every transition's, each
    // in file order.
    for (const R8XmlNode* pou : pous)
    {
        std::string pouName = pou->AttributeOr("name", "Pou");
        readBody(*pou, pouName, nullptr);
        for (const char* group : {"actions", "transitions"})
            if (const R8XmlNode* list = pou->Child(group))
                for (const R8XmlNode* item : list->children)
                    readBody(*pou, pouName, item);
    }
    for (std::size_t i = firstChart; i < charts.size(); ++i)
    {
        std::vector<std::string> lost;
        std::string utf8Name = charts[i].name;
        // Name and text share one lost list, and the report names the chart in the code page.
        charts[i].name = page.FromUtf8(utf8Name, &lost);
        charts[i].chartText = page.FromUtf8(charts[i].chartText, &lost);
        if (!lost.empty())
        {
            std::string list;
            for (const std::string& what : lost)
                list += (list.empty() ? "" : ", ") + what;
            report.Add(charts[i].name, "",
                       "characters the code page cannot hold are replaced by \"?\": " + list);
        }
    }
    // A file without SFC bodies is still a successful import, with a note.
    if (charts.size() == firstChart)
        report.Add("project", "", "the file holds no SFC body");
    return true;
}
