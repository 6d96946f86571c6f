// The one small XML interface of the interchange code: a document read
// into a tree of elements, and a writer that emits one element at a time.
// Each platform implements both with its own library (libxml2 on Linux,
// XmlLite on Windows); nothing here reads or writes XML characters itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct R8XmlNode
{
    std::string name; // local name, without prefix
    std::string ns;   // namespace URI
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<R8XmlNode>> children;
    std::string text; // the element's own text and CDATA, in order
    int line = 0;

    // The attribute's value, or null.
    const std::string* Attribute(std::string_view attribute) const;
    std::string AttributeOr(std::string_view attribute, const std::string& fallback) const;
    // The first child element of that name, or null.
    const R8XmlNode* Child(std::string_view childName) const;
    // Its own text and that of every element below it, in document order.
    std::string DeepText() const;
};

class CR8XmlReader
{
public:
    // Parses UTF-8 XML. Answers null with a message naming the line on
    // malformed input. No external entity or DTD is ever fetched.
    static std::unique_ptr<R8XmlNode> Parse(std::string_view data, std::string& error);
};

class CR8XmlWriter
{
public:
    CR8XmlWriter();
    ~CR8XmlWriter();
    CR8XmlWriter(const CR8XmlWriter&) = delete;
    CR8XmlWriter& operator=(const CR8XmlWriter&) = delete;

    // Element names may carry a prefix ("xhtml:p"); namespaces are declared
    // with attributes ("xmlns", "xmlns:xhtml").
    void StartElement(const std::string& name);
    void Attribute(const std::string& name, const std::string& value);
    void Text(const std::string& text);
    void EndElement();
    // The document, indented, with its XML declaration; false when the
    // library failed.
    bool Finish(std::string& out);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
