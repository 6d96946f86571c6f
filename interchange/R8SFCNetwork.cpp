/*
 * Translates an LD or FBD network into one Structured Text expression by walking backwards from an
 * output's connectionPointIn. Output picks the coil or outVariable to evaluate, builds a
 * CR8SFCNetwork over the body's elements and calls Input. InputAt ORs the values of its
 * connections, Element dispatches on the element kind and recurses into that element's inputs, and
 * Block maps block types onto operators, calls or gaps. Each result carries its text, the
 * precedence of its outermost operator so that Wrapped adds only the parentheses needed, the
 * untranslated parts as gaps, and whether anything was translated. m_path and the depth count stop
 * loops and runaway nesting.
 */
#include "interchange/R8SFCNetwork.h"
#include "support/TextCase.h"

#include "interchange/R8SFCGraph.h"

#include <algorithm>

namespace
{

// Precedence of something that never needs parentheses: operators use 1 to 8 and NOT uses 9, so
// Wrapped never wraps an operand.
constexpr int kOperand = 10;
constexpr int kUnary = 9;
// Element returns a gap instead of recursing once the chain of inputs is deeper than this; only
// InputAt raises the depth, by one per connection followed.
constexpr int kMaxDepth = 256;

// Only the exact text "true" counts, so a missing attribute or any other value reads as not
// negated.
bool Negated(const R8XmlNode& node)
{
    return node.AttributeOr("negated", "false") == "true";
}

// A comment must not close early inside itself.
std::string CommentSafe(std::string text)
{
    // Each replacement puts a space between the two characters, so the same pair is never found
    // again and both loops end; "(*)" becomes "(* )" in the first loop, and the second loop then
    // turns that into "( * )".
    std::size_t at;
    while ((at = text.find("*)")) != std::string::npos)
        text.replace(at, 2, "* )");
    while ((at = text.find("(*")) != std::string::npos)
        text.replace(at, 2, "( *");
    return text;
}

// A variable or literal as an operand: names, numbers and typed literals
// stand alone, anything else is an expression of unknown shape.
R8SFCExpression Variable(const std::string& text)
{
    // Text made only of letters, digits and _ . # % [ ] is an operand, e.g. "Tank.Level" or
    // "T#5s"; text such as "a+b" gets precedence 0, so any operator placed around it wraps it in
    // parentheses.
    R8SFCExpression value;
    value.text = SFCTrim(text);
    value.any = true;
    bool plain = !value.text.empty() &&
                 value.text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                              "0123456789_.#%[]") == std::string::npos;
    value.precedence = plain ? kOperand : 0;
    return value;
}

std::string Wrapped(const R8SFCExpression& value, int need)
{
    // Parenthesises when the value binds more loosely than its context needs: an OR (1) inside an
    // AND (needs 3) becomes "(a OR b)", while an AND inside an OR stays bare.
    return value.precedence >= need ? value.text : "(" + value.text + ")";
}

R8SFCExpression Not(R8SFCExpression value)
{
    // Any binary expression is wrapped because all of them rank below 9: "a AND b" gives "NOT (a
    // AND b)", while an operand x gives "NOT x".
    value.text = "NOT " + Wrapped(value, kUnary);
    value.precedence = kUnary;
    return value;
}

// Combines only the bookkeeping; the caller builds the text. The result counts as translated when
// any part was.
void Merge(R8SFCExpression& into, const R8SFCExpression& part)
{
    into.gaps.insert(into.gaps.end(), part.gaps.begin(), part.gaps.end());
    into.any = into.any || part.any;
}

// a op b op c ...; chained comparisons (GT with three inputs) become a
// conjunction of neighbours, as the standard defines them.
R8SFCExpression Binary(const std::vector<R8SFCExpression>& args, const std::string& op,
                       int precedence, bool associative)
{
    // Built from scratch, so the result's any is true only if some argument was translated.
    R8SFCExpression value;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        Merge(value, args[i]);
        // For a non-associative operator every operand after the first needs one level more, so
        // SUB of a and "b - c" gives "a - (b - c)", while ADD of a and "b + c" gives "a + b + c".
        int need = i == 0 || associative ? precedence : precedence + 1;
        value.text += (i ? " " + op + " " : "") + Wrapped(args[i], need);
    }
    // With one argument no operator is written, so the result keeps that argument's precedence.
    value.precedence = args.size() == 1 ? args[0].precedence : precedence;
    return value;
}

R8SFCExpression Call(const std::string& name, const std::vector<R8SFCExpression>& args)
{
    // Arguments sit between the call's own parentheses and commas, so none needs wrapping, and the
    // whole call binds like an operand.
    R8SFCExpression value;
    value.text = name + "(";
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        Merge(value, args[i]);
        value.text += (i ? ", " : "") + args[i].text;
    }
    value.text += ")";
    value.precedence = kOperand;
    return value;
}

struct Operator
{
    const char* type;
    const char* op;
    int precedence;
    bool associative;
    bool comparison;
};

// Ranks run from OR (1), XOR, AND, equality (4), ordering (5), additive (6) and multiplicative (7)
// up to ** (8); entries marked as comparisons are expanded pairwise by Block.
const Operator kOperators[] = {
    {"OR", "OR", 1, true, false},  {"XOR", "XOR", 2, true, false},  {"AND", "AND", 3, true, false},
    {"EQ", "=", 4, false, true},   {"NE", "<>", 4, false, true},    {"LT", "<", 5, false, true},
    {"LE", "<=", 5, false, true},  {"GT", ">", 5, false, true},     {"GE", ">=", 5, false, true},
    {"ADD", "+", 6, true, false},  {"SUB", "-", 6, false, false},   {"MUL", "*", 7, true, false},
    {"DIV", "/", 7, false, false}, {"MOD", "MOD", 7, false, false}, {"EXPT", "**", 8, false, false},
};

// Standard functions written as calls.
bool IsFunction(const std::string& type)
{
    static const char* const names[] = {"SEL",  "MAX",   "MIN",   "LIMIT", "MUX",    "ABS",
                                        "SQRT", "LN",    "LOG",   "EXP",   "SIN",    "COS",
                                        "TAN",  "TRUNC", "SHL",   "SHR",   "ROL",    "ROR",
                                        "LEN",  "LEFT",  "RIGHT", "MID",   "CONCAT", "FIND"};
    if (std::find(std::begin(names), std::end(names), type) != std::end(names))
        return true;
    // Besides the listed names, any conversion counts: a type containing "_TO_", such as
    // INT_TO_REAL, or starting with "TO_".
    return type.find("_TO_") != std::string::npos || type.rfind("TO_", 0) == 0;
}

} // namespace

CR8SFCNetwork::CR8SFCNetwork(std::map<int, const R8XmlNode*> elements)
    : m_elements(std::move(elements))
{
}

std::map<int, const R8XmlNode*> CR8SFCNetwork::Elements(const R8XmlNode& holder)
{
    std::map<int, const R8XmlNode*> elements;
    for (const auto& child : holder.children)
    {
        const std::string_view* id = child->Attribute("localId");
        // Only decimal localIds of one to nine digits are kept, so stoi cannot overflow an int;
        // other children are left out, and for a repeated id emplace keeps the first element.
        if (id && !id->empty() && id->size() < 10 &&
            id->find_first_not_of("0123456789") == std::string::npos)
            elements.emplace(std::stoi(std::string(*id)), child);
    }
    return elements;
}

R8SFCExpression CR8SFCNetwork::Gap(const std::string& what)
{
    R8SFCExpression value;
    // The marker is a Structured Text comment, so the surrounding expression still reads
    // correctly; the raw description goes to gaps, precedence kOperand keeps the marker unwrapped,
    // and any stays false.
    value.text = "(*? " + CommentSafe(what) + " *)";
    value.gaps.push_back(what);
    value.precedence = kOperand;
    return value;
}

R8SFCExpression CR8SFCNetwork::Input(const R8XmlNode& connectionPointIn)
{
    // Starts a fresh walk: m_path holds only the chain currently being followed, so an element
    // reached again by a separate branch is not taken for a loop.
    m_path.clear();
    return InputAt(connectionPointIn, 0);
}

R8SFCExpression CR8SFCNetwork::InputAt(const R8XmlNode& connectionPointIn, int depth)
{
    std::vector<R8SFCExpression> parallel;
    bool rail = false;
    for (const auto& connection : connectionPointIn.children)
    {
        if (connection->name != "connection")
            continue;
        const std::string_view* ref = connection->Attribute("refLocalId");
        // The same digit rule as in Elements; a bad reference becomes one gap among the ORed
        // inputs instead of ending the input.
        if (!ref || ref->empty() || ref->size() > 9 ||
            ref->find_first_not_of("0123456789") != std::string::npos)
        {
            parallel.push_back(Gap("a connection without a valid refLocalId"));
            continue;
        }
        R8SFCExpression value = Element(std::stoi(std::string(*ref)),
                                        connection->AttributeOr("formalParameter", ""), depth + 1);
        // Power straight from the rail makes a parallel branch always true.
        if (value.any && value.text == "TRUE" && value.gaps.empty())
            rail = true;
        parallel.push_back(value);
    }
    // An input with no connection children yields a gap rather than empty text.
    if (parallel.empty())
        return Gap("an input that is connected to nothing");
    // Once any branch is the bare TRUE, the other branches and their gaps are dropped: "a OR TRUE"
    // yields just "TRUE".
    if (rail)
    {
        R8SFCExpression value;
        value.text = "TRUE";
        value.any = true;
        value.precedence = kOperand;
        return value;
    }
    // Several connections join by OR; a single connection comes back as its own value through
    // Binary's one-argument case.
    return Binary(parallel, "OR", 1, true);
}

R8SFCExpression CR8SFCNetwork::Element(int localId, const std::string& pin, int depth)
{
    auto found = m_elements.find(localId);
    if (found == m_elements.end())
        return Gap("refLocalId " + std::to_string(localId) + " names no element");
    if (depth > kMaxDepth)
        return Gap("a network nested too deep at element " + std::to_string(localId));
    // A localId already on the current chain means the inputs lead back to it, so the walk stops
    // there with a gap instead of recursing forever.
    if (std::find(m_path.begin(), m_path.end(), localId) != m_path.end())
        return Gap("a loop through element " + std::to_string(localId));
    const R8XmlNode& xml = *found->second;
    // Only the three early returns above skip the push; every other path reaches the pop below, so
    // m_path is as before the call.
    m_path.push_back(localId);
    R8SFCExpression value;
    const std::string kind(xml.name);
    if (kind == "inVariable" || kind == "inOutVariable")
    {
        const R8XmlNode* expression = xml.Child("expression");
        std::string text = expression ? expression->DeepText() : "";
        // Blank expression text is a gap; NOT is applied only to a translated value, so a gap is
        // never written as NOT of a comment.
        value = SFCTrim(text).empty()
                    ? Gap(kind + " " + std::to_string(localId) + " without an expression")
                    : Variable(text);
        if (value.any && Negated(xml))
            value = Not(value);
    }
    else if (kind == "leftPowerRail")
    {
        // The rail stands for the operand TRUE, which InputAt and the contact case recognise by
        // its text to drop redundant terms.
        value = Variable("TRUE");
    }
    else if (kind == "contact" || kind == "coil")
    {
        const R8XmlNode* in = xml.Child("connectionPointIn");
        R8SFCExpression power =
            in ? InputAt(*in, depth) : Gap(kind + " " + std::to_string(localId) + " without input");
        // A contact whose edge is anything but none becomes a gap, and its input power is not part
        // of the result.
        std::string edge = xml.AttributeOr("edge", "none");
        if (kind == "coil")
        {
            // A coil passes the power of its rung on.
            value = power;
        }
        else if (edge != "none")
        {
            value = Gap("the " + edge + " edge contact " + std::to_string(localId));
        }
        else
        {
            const R8XmlNode* variable = xml.Child("variable");
            std::string name = variable ? variable->DeepText() : "";
            R8SFCExpression self =
                SFCTrim(name).empty()
                    ? Gap("contact " + std::to_string(localId) + " without a variable")
                    : Variable(name);
            if (self.any && Negated(xml))
                self = Not(self);
            // A contact fed straight from the rail is just its variable; otherwise it ANDs its
            // power with itself, e.g. power "a" and a negated contact x give "a AND NOT x".
            if (power.any && power.gaps.empty() && power.text == "TRUE")
                value = self;
            else
                value = Binary({power, self}, "AND", 3, true);
        }
    }
    else if (kind == "block")
    {
        value = Block(xml, pin, depth);
    }
    else if (kind == "continuation")
    {
        // Jumps to the connector of the same name.
        std::string name = r8::ToUpperAscii(xml.AttributeOr("name", ""));
        // Names compare case-insensitively; with several connectors of that name the one with the
        // highest localId wins, since the loop keeps the last match in map order.
        const R8XmlNode* connector = nullptr;
        for (const auto& [id, element] : m_elements)
            if (element->name == "connector" && r8::ToUpperAscii(element->AttributeOr("name", "")) == name)
                connector = element;
        const R8XmlNode* in = connector ? connector->Child("connectionPointIn") : nullptr;
        // The connector is not entered through Element and so is not on m_path; a loop through it
        // is caught when the walk reaches this continuation again.
        value = in ? InputAt(*in, depth)
                   : Gap("continuation " + xml.AttributeOr("name", "") + " without its connector");
    }
    else if (kind == "connector" || kind == "outVariable")
    {
        const R8XmlNode* in = xml.Child("connectionPointIn");
        value =
            in ? InputAt(*in, depth) : Gap(kind + " " + std::to_string(localId) + " without input");
    }
    else
    {
        // Any other kind is reported by its tag and id.
        value = Gap("<" + kind + "> " + std::to_string(localId));
    }
    m_path.pop_back();
    return value;
}

R8SFCExpression CR8SFCNetwork::Block(const R8XmlNode& block, const std::string& pin, int depth)
{
    // Types compare in upper case, so "and" and "AND" map alike; the label keeps the original
    // spelling for messages.
    std::string type = r8::ToUpperAscii(block.AttributeOr("typeName", ""));
    std::string label =
        "block " + block.AttributeOr("typeName", "?") + " " + block.AttributeOr("localId", "");
    std::vector<R8SFCExpression> args;
    if (const R8XmlNode* inputs = block.Child("inputVariables"))
        for (const auto& variable : inputs->children)
        {
            // EN and any child that is not a variable are left out; the remaining inputs keep
            // document order, which becomes the operand order.
            if (variable->name != "variable" ||
                r8::ToUpperAscii(variable->AttributeOr("formalParameter", "")) == "EN")
                continue;
            const R8XmlNode* in = variable->Child("connectionPointIn");
            R8SFCExpression arg =
                in ? InputAt(*in, depth)
                   : Gap("input " + variable->AttributeOr("formalParameter", "?") + " of " + label +
                         " is connected to nothing");
            if (arg.any && Negated(*variable))
                arg = Not(arg);
            args.push_back(arg);
        }
    // The output pin: the one the connection names, or the first one.
    const R8XmlNode* output = nullptr;
    // The first non-ENO output is taken, and a later one whose name equals pin replaces it, so a
    // named pin wins over the first output and an empty pin keeps the first.
    if (const R8XmlNode* outputs = block.Child("outputVariables"))
        for (const auto& variable : outputs->children)
            if (variable->name == "variable" &&
                r8::ToUpperAscii(variable->AttributeOr("formalParameter", "")) != "ENO" &&
                (!output || (!pin.empty() &&
                             r8::ToUpperAscii(variable->AttributeOr("formalParameter", "")) == r8::ToUpperAscii(pin))))
                output = variable;
    // An instance yields only its own gap: the inputs translated above, and their gaps, are not
    // merged into it.
    if (!block.AttributeOr("instanceName", "").empty())
        return Gap(label + " (an instance " + block.AttributeOr("instanceName", "") +
                   ", which must be called)");
    R8SFCExpression value;
    const Operator* op = nullptr;
    for (const Operator& candidate : kOperators)
        if (type == candidate.type)
            op = &candidate;
    // Order matters: NOT and MOVE with one input come first, and an operator with an unsuitable
    // input count falls through to IsFunction and then to the gap.
    if (args.empty())
    {
        return Gap(label + " without inputs");
    }
    else if (type == "NOT" && args.size() == 1)
    {
        value = Not(args[0]);
    }
    else if (type == "MOVE" && args.size() == 1)
    {
        value = args[0];
    }
    else if (op && op->comparison && args.size() >= 2)
    {
        std::vector<R8SFCExpression> pairs;
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            pairs.push_back(Binary({args[i], args[i + 1]}, op->op, op->precedence, false));
        value = pairs.size() == 1 ? pairs[0] : Binary(pairs, "AND", 3, true);
    }
    else if (op && !op->comparison && (op->associative ? args.size() >= 2 : args.size() == 2))
    {
        value = Binary(args, op->op, op->precedence, op->associative);
    }
    else if (IsFunction(type))
    {
        value = Call(type, args);
    }
    else
    {
        // An unknown block collects its inputs' gaps too, and any is forced false even if some
        // inputs translated, so the whole block counts as untranslated.
        R8SFCExpression gap = Gap(label);
        for (const R8SFCExpression& arg : args)
            Merge(gap, arg);
        gap.any = false;
        return gap;
    }
    // A negated output pin wraps the complete result after the operator or call has been formed.
    if (output && Negated(*output))
        value = Not(value);
    return value;
}

bool CR8SFCNetwork::Output(const R8XmlNode& body, const std::string& name, R8SFCExpression& value)
{
    // LD and FBD bodies hold their elements directly.
    std::map<int, const R8XmlNode*> elements = Elements(body);
    const R8XmlNode* target = nullptr;
    int outputs = 0;
    const R8XmlNode* only = nullptr;
    for (const auto& [id, element] : elements)
    {
        // Only coils and outVariables count as outputs; the name each assigns is compared with
        // name case-insensitively.
        std::string assigned;
        if (element->name == "coil")
        {
            const R8XmlNode* variable = element->Child("variable");
            assigned = variable ? SFCTrim(variable->DeepText()) : "";
        }
        else if (element->name == "outVariable")
        {
            const R8XmlNode* expression = element->Child("expression");
            assigned = expression ? SFCTrim(expression->DeepText()) : "";
        }
        else
        {
            continue;
        }
        // With several matches the last one wins; when none matches, the body is used only if it
        // has exactly one output, whatever that output assigns.
        ++outputs;
        only = element;
        if (!name.empty() && r8::ToUpperAscii(assigned) == r8::ToUpperAscii(name))
            target = element;
    }
    if (!target && outputs == 1)
        target = only;
    const R8XmlNode* in = target ? target->Child("connectionPointIn") : nullptr;
    if (!in)
        return false;
    // The map is moved only after the loop; target points into the document rather than into the
    // map, so it stays valid.
    CR8SFCNetwork network(std::move(elements));
    value = network.Input(*in);
    // A negated coil or outVariable wraps the network's value once more.
    if (value.any && Negated(*target))
        value = Not(value);
    return true;
}

std::string SFCConditionText(const R8SFCExpression& value)
{
    // A translated value already shows its gaps as inline comments; otherwise every gap goes into
    // one comment, each made comment-safe and ended by a semicolon.
    if (value.any)
        return value.text;
    std::string text = "(* not translated:";
    for (const std::string& gap : value.gaps)
        text += " " + CommentSafe(gap) + ";";
    return text + " *)";
}
