// The one small XML interface of the interchange code: a document read
// into a tree of elements, and a writer that emits one element at a time.
// Each platform implements both with its own library (libxml2 on Linux,
// XmlLite on Windows); nothing here reads or writes XML characters itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct R8XmlNode;

struct R8XmlAttribute
{
    std::string_view name; // local name, without prefix
    std::string_view value;
};

// An element's attributes, in document order.
struct R8XmlAttributes
{
    const R8XmlAttribute* first = nullptr;
    std::uint32_t count = 0;

    const R8XmlAttribute* begin() const { return first; }
    const R8XmlAttribute* end() const { return first + count; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
};

// An element's child elements, in document order; iterating gives pointers.
struct R8XmlChildren
{
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = const R8XmlNode*;
        using difference_type = std::ptrdiff_t;
        using pointer = const R8XmlNode* const*;
        using reference = const R8XmlNode* const&;

        Iterator() = default;
        explicit Iterator(const R8XmlNode* node) : m_node(node) {}
        reference operator*() const { return m_node; }
        Iterator& operator++();
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }
        bool operator!=(const Iterator& other) const { return m_node != other.m_node; }

    private:
        const R8XmlNode* m_node = nullptr;
    };

    const R8XmlNode* first = nullptr;

    Iterator begin() const { return Iterator(first); }
    Iterator end() const { return Iterator(); }
    bool empty() const { return first == nullptr; }
};

// A node of the tree. Every node and string of a tree lives in the tree's
// own storage (R8XmlTree), so a large file costs a few big allocations
// instead of several small ones per element; element names, attribute names
// and namespace URIs are held once per distinct string.
struct R8XmlNode
{
    std::string_view name; // local name, without prefix
    std::string_view ns;   // namespace URI
    R8XmlAttributes attributes;
    R8XmlChildren children;
    std::string_view text; // the element's own text and CDATA, in order
    int line = 0;
    const R8XmlNode* parent = nullptr;
    const R8XmlNode* next = nullptr; // the next sibling

    // The attribute's value, or null.
    const std::string_view* Attribute(std::string_view attribute) const;
    std::string AttributeOr(std::string_view attribute, std::string_view fallback) const;
    // The first child element of that name, or null.
    const R8XmlNode* Child(std::string_view childName) const;
    // Its own text and that of every element below it, in document order.
    std::string DeepText() const;
};

inline R8XmlChildren::Iterator& R8XmlChildren::Iterator::operator++()
{
    m_node = m_node->next;
    return *this;
}

class R8XmlTreeBuilder;

// A parsed document: its root element and the storage of the whole tree.
class R8XmlTree
{
public:
    R8XmlTree();
    R8XmlTree(R8XmlTree&&) noexcept;
    R8XmlTree& operator=(R8XmlTree&&) noexcept;
    ~R8XmlTree();

    explicit operator bool() const { return m_root != nullptr; }
    const R8XmlNode& operator*() const { return *m_root; }
    const R8XmlNode* operator->() const { return m_root; }
    const R8XmlNode* get() const { return m_root; }

private:
    friend class R8XmlTreeBuilder;
    struct Storage;
    std::unique_ptr<Storage> m_storage;
    const R8XmlNode* m_root = nullptr;
};

// Builds a tree from a reader's events; both platforms' readers use it.
class R8XmlTreeBuilder
{
public:
    R8XmlTreeBuilder();
    ~R8XmlTreeBuilder();
    R8XmlTreeBuilder(const R8XmlTreeBuilder&) = delete;
    R8XmlTreeBuilder& operator=(const R8XmlTreeBuilder&) = delete;

    // A start tag; its attributes follow. False (and nothing added) for a
    // second root element. Names and the namespace URI are interned here,
    // unless the reader passes views that Intern already answered.
    bool Open(std::string_view name, std::string_view ns, int line, bool interned = false);
    void Attribute(std::string_view name, std::string_view value, bool interned = false);
    // The end of the innermost open element (right after Open for an empty one).
    void Close();
    // Text or CDATA of the innermost open element; ignored outside the root.
    void Text(std::string_view text);
    bool HasRoot() const;
    R8XmlTree Finish();
    // The tree's one copy of a name.
    std::string_view Intern(std::string_view text);

private:
    void FlushAttributes();
    std::string_view Copy(std::string_view text);

    R8XmlTree m_tree;
    R8XmlNode* m_root = nullptr;
    struct OpenElement
    {
        R8XmlNode* node;
        R8XmlNode* lastChild;
    };
    std::vector<OpenElement> m_open;
    R8XmlNode* m_pending = nullptr; // the element whose attributes are being read
    std::vector<R8XmlAttribute> m_attributes;
};

class CR8XmlReader
{
public:
    // Parses UTF-8 XML. Answers an empty tree with a message naming the line
    // on malformed input. No external entity or DTD is ever fetched.
    static R8XmlTree Parse(std::string_view data, std::string& error);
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
