// The XML interface on libxml2.
#include "interchange/R8XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlwriter.h>

#include <climits>

namespace {

struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

const char* Chars(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

void Silent(void*, const char*, ...) {}

} // namespace

std::unique_ptr<R8XmlNode> CR8XmlReader::Parse(std::string_view data, std::string& error)
{
    if (data.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return nullptr;
    }
    xmlSetGenericErrorFunc(nullptr, Silent);
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) {
        error = "out of memory";
        return nullptr;
    }
    // No network, no entity expansion, no DTD loading; text nodes beyond
    // libxml2's default limits are refused rather than read.
    int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS;
    std::unique_ptr<xmlDoc, DocFree> doc(xmlCtxtReadMemory(
        context, data.data(), static_cast<int>(data.size()), "input.xml", nullptr, options));
    if (!doc) {
        const xmlError* last = xmlCtxtGetLastError(context);
        error = last && last->message ? std::string(last->message) : std::string("malformed XML");
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r'))
            error.pop_back();
        if (last)
            error = "line " + std::to_string(last->line) + ": " + error;
        xmlFreeParserCtxt(context);
        return nullptr;
    }
    xmlFreeParserCtxt(context);
    xmlNode* rootNode = xmlDocGetRootElement(doc.get());
    if (!rootNode) {
        error = "the document has no element";
        return nullptr;
    }
    auto root = std::make_unique<R8XmlNode>();
    // Copy the tree without recursion: (source, target) pairs.
    std::vector<std::pair<xmlNode*, R8XmlNode*>> work{{rootNode, root.get()}};
    while (!work.empty()) {
        auto [source, target] = work.back();
        work.pop_back();
        target->name = Chars(source->name);
        if (source->ns && source->ns->href)
            target->ns = Chars(source->ns->href);
        target->line = static_cast<int>(xmlGetLineNo(source));
        for (xmlAttr* attr = source->properties; attr; attr = attr->next) {
            xmlChar* value = xmlNodeListGetString(doc.get(), attr->children, 1);
            target->attributes.emplace_back(Chars(attr->name), value ? Chars(value) : "");
            xmlFree(value);
        }
        std::vector<std::pair<xmlNode*, R8XmlNode*>> childWork;
        for (xmlNode* child = source->children; child; child = child->next) {
            if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
                if (child->content)
                    target->text += Chars(child->content);
            } else if (child->type == XML_ELEMENT_NODE) {
                target->children.push_back(std::make_unique<R8XmlNode>());
                childWork.push_back({child, target->children.back().get()});
            }
        }
        work.insert(work.end(), childWork.rbegin(), childWork.rend());
    }
    return root;
}

struct CR8XmlWriter::Impl
{
    xmlBufferPtr buffer = nullptr;
    xmlTextWriterPtr writer = nullptr;
    bool ok = true;
};

CR8XmlWriter::CR8XmlWriter() : m_impl(std::make_unique<Impl>())
{
    m_impl->buffer = xmlBufferCreate();
    if (m_impl->buffer)
        m_impl->writer = xmlNewTextWriterMemory(m_impl->buffer, 0);
    m_impl->ok = m_impl->writer != nullptr;
    if (m_impl->ok) {
        xmlTextWriterSetIndent(m_impl->writer, 1);
        xmlTextWriterSetIndentString(m_impl->writer, BAD_CAST "  ");
        m_impl->ok = xmlTextWriterStartDocument(m_impl->writer, "1.0", "UTF-8", nullptr) >= 0;
    }
}

CR8XmlWriter::~CR8XmlWriter()
{
    if (m_impl->writer)
        xmlFreeTextWriter(m_impl->writer);
    if (m_impl->buffer)
        xmlBufferFree(m_impl->buffer);
}

void CR8XmlWriter::StartElement(const std::string& name)
{
    if (m_impl->ok)
        m_impl->ok = xmlTextWriterStartElement(m_impl->writer, BAD_CAST name.c_str()) >= 0;
}

void CR8XmlWriter::Attribute(const std::string& name, const std::string& value)
{
    if (m_impl->ok)
        m_impl->ok = xmlTextWriterWriteAttribute(m_impl->writer, BAD_CAST name.c_str(),
                                                 BAD_CAST value.c_str()) >= 0;
}

void CR8XmlWriter::Text(const std::string& text)
{
    if (m_impl->ok)
        m_impl->ok = xmlTextWriterWriteString(m_impl->writer, BAD_CAST text.c_str()) >= 0;
}

void CR8XmlWriter::EndElement()
{
    if (m_impl->ok)
        m_impl->ok = xmlTextWriterEndElement(m_impl->writer) >= 0;
}

bool CR8XmlWriter::Finish(std::string& out)
{
    if (!m_impl->ok || xmlTextWriterEndDocument(m_impl->writer) < 0)
        return false;
    xmlTextWriterFlush(m_impl->writer);
    out.assign(reinterpret_cast<const char*>(xmlBufferContent(m_impl->buffer)),
               static_cast<std::size_t>(xmlBufferLength(m_impl->buffer)));
    return true;
}
