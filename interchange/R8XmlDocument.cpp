/*
 * Builds an XML tree whose nodes, attributes and text live in bump-allocated storage freed
 * together with the R8XmlTree. R8XmlTreeBuilder takes Open, Attribute, Text and Close events in
 * document order. Open places a node in the storage and links it under the innermost open element,
 * while attributes gather in a vector until the next event flushes them as one contiguous array
 * onto the pending node. Text appends to the innermost open element, names are interned so equal
 * names share one copy, and Finish hands storage and root to the tree for the node accessors to
 * read.
 */
#include "interchange/R8XmlDocument.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <unordered_set>

// Nodes are never destroyed one by one: the storage goes as a whole.
static_assert(std::is_trivially_destructible_v<R8XmlNode>);
static_assert(std::is_trivially_destructible_v<R8XmlAttribute>);

// Memory handed out in order from a few growing blocks, freed all at once.
struct R8XmlTree::Storage
{
    static constexpr std::size_t kFirstBlock = 4096;
    static constexpr std::size_t kLargestBlock = std::size_t(1) << 20;

    std::vector<std::unique_ptr<char[]>> blocks;
    char* start = nullptr; // of the current block
    char* at = nullptr;
    std::size_t left = 0;
    std::size_t nextBlock = kFirstBlock;
    std::unordered_set<std::string_view> interned;

    void* Allocate(std::size_t size, std::size_t align)
    {
        // pad is the distance from at up to the next multiple of align: an address that is 5
        // modulo 8 with align 8 gives pad 3.
        std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(at) % align) % align;
        // A new block is taken when none exists or the request with its padding does not fit; it
        // holds at least size + align bytes so the request fits at any alignment, later blocks
        // double up to 1 MiB, and the old block's remainder is left unused.
        if (!at || left < size + pad)
        {
            std::size_t bytes = std::max(nextBlock, size + align);
            blocks.push_back(std::make_unique_for_overwrite<char[]>(bytes));
            start = at = blocks.back().get();
            left = bytes;
            nextBlock = std::min(nextBlock * 2, kLargestBlock);
            pad = (align - reinterpret_cast<std::uintptr_t>(at) % align) % align;
        }
        char* result = at + pad;
        at += pad + size;
        left -= pad + size;
        return result;
    }
};

R8XmlTree::R8XmlTree() = default;
R8XmlTree::R8XmlTree(R8XmlTree&&) noexcept = default;
R8XmlTree& R8XmlTree::operator=(R8XmlTree&&) noexcept = default;
R8XmlTree::~R8XmlTree() = default;

R8XmlTreeBuilder::R8XmlTreeBuilder()
{
    m_tree.m_storage = std::make_unique<R8XmlTree::Storage>();
}

R8XmlTreeBuilder::~R8XmlTreeBuilder() = default;

std::string_view R8XmlTreeBuilder::Copy(std::string_view text)
{
    // Empty text gets a default view with no storage behind it.
    if (text.empty())
        return {};
    char* copy = static_cast<char*>(m_tree.m_storage->Allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
}

std::string_view R8XmlTreeBuilder::Intern(std::string_view text)
{
    // The set holds views into the storage itself, so a found name is returned without copying and
    // each distinct name is stored once.
    auto& interned = m_tree.m_storage->interned;
    auto found = interned.find(text);
    if (found != interned.end())
        return *found;
    std::string_view copy = Copy(text);
    interned.insert(copy);
    return copy;
}

void R8XmlTreeBuilder::FlushAttributes()
{
    // Attributes are written only when the element's next event arrives, so they form one
    // contiguous array; a pending node without attributes keeps its empty range.
    if (!m_pending)
        return;
    if (!m_attributes.empty())
    {
        void* memory = m_tree.m_storage->Allocate(m_attributes.size() * sizeof(R8XmlAttribute),
                                                  alignof(R8XmlAttribute));
        auto* first = static_cast<R8XmlAttribute*>(memory);
        // Constructs into raw storage; nothing destroys them later, which the trivially
        // destructible assertion permits.
        std::uninitialized_copy(m_attributes.begin(), m_attributes.end(), first);
        m_pending->attributes.first = first;
        m_pending->attributes.count = static_cast<std::uint32_t>(m_attributes.size());
        m_attributes.clear();
    }
    m_pending = nullptr;
}

bool R8XmlTreeBuilder::Open(std::string_view name, std::string_view ns, int line, bool interned)
{
    FlushAttributes();
    // A second top-level element is refused: the open stack is empty but a root exists, so false
    // is returned with nothing allocated.
    if (m_open.empty() && m_root)
        return false;
    void* memory = m_tree.m_storage->Allocate(sizeof(R8XmlNode), alignof(R8XmlNode));
    auto* node = new (memory) R8XmlNode;
    node->name = interned ? name : Intern(name);
    node->ns = interned ? ns : Intern(ns);
    node->line = line;
    if (m_open.empty())
    {
        m_root = node;
    }
    else
    {
        OpenElement& parent = m_open.back();
        node->parent = parent.node;
        // lastChild is kept per open element, so appending a child takes constant time.
        if (parent.lastChild)
            parent.lastChild->next = node;
        else
            parent.node->children.first = node;
        parent.lastChild = node;
    }
    m_open.push_back({node, nullptr});
    m_pending = node;
    return true;
}

void R8XmlTreeBuilder::Attribute(std::string_view name, std::string_view value, bool interned)
{
    // Ignored unless an element was just opened with no other event since, so attributes arriving
    // after text or a child are dropped.
    if (m_pending)
        m_attributes.push_back({interned ? name : Intern(name), Copy(value)});
}

void R8XmlTreeBuilder::Close()
{
    FlushAttributes();
    // A Close with nothing open does nothing.
    if (!m_open.empty())
        m_open.pop_back();
}

void R8XmlTreeBuilder::Text(std::string_view text)
{
    FlushAttributes();
    if (m_open.empty() || text.empty())
        return;
    R8XmlNode& node = *m_open.back().node;
    if (node.text.empty())
    {
        node.text = Copy(text);
        return;
    }
    // A second piece (text after CDATA, or after a child element): it
    // grows in place when nothing was stored since the first.
    R8XmlTree::Storage& storage = *m_tree.m_storage;
    // The fast path needs the text inside the current block and ending exactly where the next
    // allocation would start, so nothing was stored in between; std::less_equal gives a defined
    // order even for pointers into different blocks.
    if (std::less_equal<const char*>()(storage.start, node.text.data()) &&
        node.text.data() + node.text.size() == storage.at && storage.left >= text.size())
    {
        std::memcpy(storage.at, text.data(), text.size());
        storage.at += text.size();
        storage.left -= text.size();
        node.text = {node.text.data(), node.text.size() + text.size()};
        return;
    }
    // Otherwise both pieces are copied into a fresh range, and the old copy stays in storage
    // unused.
    char* joined = static_cast<char*>(storage.Allocate(node.text.size() + text.size(), 1));
    std::memcpy(joined, node.text.data(), node.text.size());
    std::memcpy(joined + node.text.size(), text.data(), text.size());
    node.text = {joined, node.text.size() + text.size()};
}

bool R8XmlTreeBuilder::HasRoot() const
{
    return m_root != nullptr;
}

R8XmlTree R8XmlTreeBuilder::Finish()
{
    // Pending attributes are flushed first; elements still open stay in the tree as they stand,
    // and the builder keeps no root afterwards.
    FlushAttributes();
    m_tree.m_root = m_root;
    m_open.clear();
    m_root = nullptr;
    return std::move(m_tree);
}

const std::string_view* R8XmlNode::Attribute(std::string_view attribute) const
{
    // Linear search that returns the first attribute of that name; the pointer points into the
    // tree's storage.
    for (const R8XmlAttribute& each : attributes)
        if (each.name == attribute)
            return &each.value;
    return nullptr;
}

std::string R8XmlNode::AttributeOr(std::string_view attribute, std::string_view fallback) const
{
    const std::string_view* value = Attribute(attribute);
    return std::string(value ? *value : fallback);
}

const R8XmlNode* R8XmlNode::Child(std::string_view childName) const
{
    // Returns the first direct child with that name, not a deeper descendant.
    for (const R8XmlNode* child : children)
        if (child->name == childName)
            return child;
    return nullptr;
}

std::string R8XmlNode::DeepText() const
{
    // Iterative by the parent links, so a deep document cannot exhaust the
    // stack.
    std::string out(text);
    // Pre-order walk: each node's own text is added before its children, and after a leaf the walk
    // climbs parents until one has a next sibling.
    const R8XmlNode* at = children.first;
    while (at)
    {
        out += at->text;
        if (at->children.first)
        {
            at = at->children.first;
            continue;
        }
        // Climbing stops at this, so the starting node's own siblings and parents are never
        // visited.
        while (at != this && !at->next)
            at = at->parent;
        at = at == this ? nullptr : at->next;
    }
    return out;
}
