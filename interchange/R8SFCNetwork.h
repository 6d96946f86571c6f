// LD and FBD networks that compute a Boolean, as one Structured Text
// expression: contacts in series AND, parallel connections OR, negated
// contacts, variables and pins NOT, the standard Boolean, comparison,
// arithmetic and selection blocks, variables and connectors. What has no
// expression (function block instances, edges, loops, unknown elements)
// stands in the text as a marked comment and is listed in gaps.
#pragma once

#include "interchange/R8XmlDocument.h"

#include <map>
#include <string>
#include <vector>

struct R8SFCExpression
{
    std::string text;
    std::vector<std::string> gaps; // what could not be translated, one line each
    bool any = false;              // whether any part was translated
    int precedence = 0;            // of text's outermost operator (10: an operand)
};

class CR8SFCNetwork
{
public:
    // Every element of the network by its localId (the elements of a chart
    // body and its network share one numbering).
    explicit CR8SFCNetwork(std::map<int, const R8XmlNode*> elements);
    // The elements with a localId among the children of a body or an SFC.
    static std::map<int, const R8XmlNode*> Elements(const R8XmlNode& holder);

    // The value a connectionPointIn receives; several connections are OR.
    R8SFCExpression Input(const R8XmlNode& connectionPointIn);
    // The value of an LD or FBD body (the <LD>/<FBD> element) that assigns
    // name, by a coil or an output variable of that name, or by its only one.
    // False when the body assigns nothing it could name.
    static bool Output(const R8XmlNode& body, const std::string& name, R8SFCExpression& value);

private:
    R8SFCExpression Element(int localId, const std::string& pin, int depth);
    R8SFCExpression Block(const R8XmlNode& block, const std::string& pin, int depth);
    R8SFCExpression Gap(const std::string& what);
    R8SFCExpression InputAt(const R8XmlNode& connectionPointIn, int depth);

    std::map<int, const R8XmlNode*> m_elements;
    std::vector<int> m_path; // the elements being translated, to find loops
};

// The condition text for an expression: the expression itself, or when
// nothing could be translated, a comment that names what was there.
std::string SFCConditionText(const R8SFCExpression& value);
