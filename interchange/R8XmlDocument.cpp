#include "interchange/R8XmlDocument.h"

const std::string* R8XmlNode::Attribute(std::string_view attribute) const
{
    for (const auto& [key, value] : attributes)
        if (key == attribute)
            return &value;
    return nullptr;
}

std::string R8XmlNode::AttributeOr(std::string_view attribute, const std::string& fallback) const
{
    const std::string* value = Attribute(attribute);
    return value ? *value : fallback;
}

const R8XmlNode* R8XmlNode::Child(std::string_view childName) const
{
    for (const auto& child : children)
        if (child->name == childName)
            return child.get();
    return nullptr;
}

std::string R8XmlNode::DeepText() const
{
    // Iterative, so a deep document cannot exhaust the stack.
    std::string out = text;
    std::vector<std::pair<const R8XmlNode*, std::size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [node, index] = stack.back();
        if (index >= node->children.size()) {
            stack.pop_back();
            continue;
        }
        const R8XmlNode* child = node->children[index++].get();
        out += child->text;
        stack.push_back({child, 0});
    }
    return out;
}
