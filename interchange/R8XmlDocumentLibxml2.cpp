// The XML interface on libxml2.
#include "interchange/R8XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>

#include <climits>
#include <cstdint>

namespace {

const char* Chars(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

struct ReaderFree
{
    void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};

// The first error the parser reports, with its line.
void KeepFirstError(void* arg, xmlErrorPtr error)
{
    auto* message = static_cast<std::string*>(arg);
    if (!message->empty() || !error || error->level < XML_ERR_ERROR)
        return;
    std::string text = error->message ? error->message : "malformed XML";
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    *message = "line " + std::to_string(error->line) + ": " + text;
}

// The reader hands out names from its dictionary, one pointer per distinct
// name: remembering our copy by that pointer spares a hash lookup of the
// name (and of the namespace URI) for every element. The text is compared
// still, so a pointer that came to hold another name cannot mislead.
class CNameCache
{
public:
    explicit CNameCache(R8XmlTreeBuilder& tree) : m_tree(tree) {}

    std::string_view operator()(const xmlChar* name)
    {
        std::string_view text = Chars(name);
        // The dictionary packs short names a few bytes apart: mix every bit.
        std::uint64_t key = reinterpret_cast<std::uintptr_t>(name);
        Slot& slot = m_slots[(key * 0x9E3779B97F4A7C15ull) >> 56];
        if (slot.key != name || slot.value != text) {
            slot.key = name;
            slot.value = m_tree.Intern(text);
        }
        return slot.value;
    }

private:
    static constexpr std::size_t kSlots = 256; // the top 8 bits of the mixed key
    struct Slot
    {
        const xmlChar* key = nullptr;
        std::string_view value;
    };
    R8XmlTreeBuilder& m_tree;
    Slot m_slots[kSlots];
};

} // namespace

// Streams the document straight into our tree: no second tree is built and
// copied, which keeps an import close to the cost of parsing.
R8XmlTree CR8XmlReader::Parse(std::string_view data, std::string& error)
{
    if (data.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return {};
    }
    // No network, no entity expansion, no DTD loading.
    std::unique_ptr<xmlTextReader, ReaderFree> reader(
        xmlReaderForMemory(data.data(), static_cast<int>(data.size()), "input.xml", nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOBLANKS));
    if (!reader) {
        error = data.empty() ? "line 1: the document is empty" : "out of memory";
        return {};
    }
    std::string message;
    xmlTextReaderSetStructuredErrorHandler(reader.get(), KeepFirstError, &message);
    R8XmlTreeBuilder tree;
    CNameCache names(tree);
    int status;
    while ((status = xmlTextReaderRead(reader.get())) == 1) {
        int type = xmlTextReaderNodeType(reader.get());
        if (type == XML_READER_TYPE_ELEMENT) {
            if (!tree.Open(names(xmlTextReaderConstLocalName(reader.get())),
                           names(xmlTextReaderConstNamespaceUri(reader.get())),
                           xmlTextReaderGetParserLineNumber(reader.get()), true))
                break;
            bool empty = xmlTextReaderIsEmptyElement(reader.get()) == 1;
            while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1) {
                if (xmlTextReaderIsNamespaceDecl(reader.get()) == 1)
                    continue;
                tree.Attribute(names(xmlTextReaderConstLocalName(reader.get())),
                               Chars(xmlTextReaderConstValue(reader.get())), true);
            }
            xmlTextReaderMoveToElement(reader.get());
            if (empty)
                tree.Close();
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            tree.Close();
        } else if (type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
                   type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
            tree.Text(Chars(xmlTextReaderConstValue(reader.get())));
        } else if (type == XML_READER_TYPE_DOCUMENT_TYPE) {
            // Entities defined in a DTD are a way to blow a small file up.
            error = "line " + std::to_string(xmlTextReaderGetParserLineNumber(reader.get())) +
                    ": a document type declaration is not accepted";
            return {};
        }
    }
    if (status != 0 || !message.empty() || !tree.HasRoot()) {
        error = !message.empty()  ? message
                : tree.HasRoot() ? std::string("malformed XML")
                                  : std::string("line 1: the document has no element");
        return {};
    }
    return tree.Finish();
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
