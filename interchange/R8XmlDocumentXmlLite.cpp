// The XML interface on XmlLite, which Windows ships; it is loaded at run
// time, so a system without it gets a clear error instead of a failed start.
#include "interchange/R8XmlDocument.h"

#include <windows.h>

#include <algorithm>

#include <objbase.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <climits>
#include <cstdio>

namespace {

// Holds one COM interface reference and releases it when destroyed. Copying is deleted, so no
// reference is released twice. Out and OutVoid hand its address to a creation call that fills it.
template <class T> class CComRef
{
public:
    CComRef() = default;
    CComRef(const CComRef&) = delete;
    CComRef& operator=(const CComRef&) = delete;
    ~CComRef()
    {
        if (m_p)
            m_p->Release();
    }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    T** Out() { return &m_p; }
    void** OutVoid() { return reinterpret_cast<void**>(&m_p); }

private:
    T* m_p = nullptr;
};

using CreateFn = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// xmllite.dll stays loaded for the life of the process once used.
CreateFn XmlLiteEntry(const char* name)
{
    // The load runs once, on the first call. A failed load is remembered as null, and every later
    // lookup then answers null without trying again.
    static HMODULE module = LoadLibraryA("xmllite.dll");
    FARPROC proc = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<CreateFn>(reinterpret_cast<void*>(proc));
}

// Into a buffer kept across calls, so a document's names and texts do not
// each cost an allocation on the way to the tree.
std::string_view Narrow(const wchar_t* text, UINT length, std::string& buffer)
{
    // Clearing first means a null or empty input leaves the buffer empty. The returned view points
    // into the buffer and holds only until the next Narrow into the same buffer.
    buffer.clear();
    if (!text || length == 0)
        return {};
    // This first call only measures: with no output buffer it answers how many UTF-8 bytes the
    // text needs, e.g. 3 for L"abc" and 6 for two CJK characters. The second call fills exactly
    // that many.
    int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    buffer.resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), buffer.data(), size, nullptr, nullptr);
    return buffer;
}

// The same measure-then-fill conversion in the other direction; a measure of zero or less yields
// an empty string.
std::wstring Wide(const std::string& text)
{
    if (text.empty())
        return {};
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

} // namespace

R8XmlTree CR8XmlReader::Parse(std::string_view data, std::string& error)
{
    // The entry is looked up before anything else, so a system without the library gets its own
    // message.
    auto create = XmlLiteEntry("CreateXmlReader");
    if (!create) {
        error = "the XML library (xmllite.dll) is missing";
        return {};
    }
    // The size goes to SHCreateMemStream as a UINT, so larger input is turned away here.
    if (data.size() > static_cast<std::size_t>(UINT_MAX / 2)) {
        error = "the file is too large";
        return {};
    }
    CComRef<IXmlReader> reader;
    if (FAILED(create(__uuidof(IXmlReader), reader.OutVoid(), nullptr))) {
        error = "the XML library could not start";
        return {};
    }
    IStream* raw = SHCreateMemStream(reinterpret_cast<const BYTE*>(data.data()), static_cast<UINT>(data.size()));
    if (!raw) {
        error = "out of memory";
        return {};
    }
    // With DTDs prohibited, a document that has one fails in Read and ends in the malformed-XML
    // message below.
    reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
    HRESULT hr = reader->SetInput(raw);
    raw->Release();
    if (FAILED(hr)) {
        error = "the XML library refused the input";
        return {};
    }
    R8XmlTreeBuilder tree;
    std::string name;
    std::string ns;
    std::string value;
    std::string prefix;
    XmlNodeType type;
    while ((hr = reader->Read(&type)) == S_OK) {
        if (type == XmlNodeType_Element) {
            const wchar_t* text = nullptr;
            UINT length = 0;
            reader->GetLocalName(&text, &length);
            Narrow(text, length, name);
            reader->GetNamespaceUri(&text, &length);
            Narrow(text, length, ns);
            UINT line = 0;
            reader->GetLineNumber(&line);
            // This is asked while the reader still sits on the element, before the attribute loop
            // moves it.
            bool empty = reader->IsEmptyElement() != FALSE;
            // Open gets views into the reused buffers with interned left false, so it interns the
            // names itself before the buffers are overwritten.
            if (!tree.Open(name, ns, static_cast<int>(line))) {
                error = "line " + std::to_string(line) + ": a second root element";
                return {};
            }
            for (HRESULT a = reader->MoveToFirstAttribute(); a == S_OK; a = reader->MoveToNextAttribute()) {
                // Attributes the reader supplies from defaults, rather than from the document, are
                // skipped.
                if (reader->IsDefault())
                    continue;
                const wchar_t* prefixText = nullptr;
                UINT prefixLength = 0;
                reader->GetPrefix(&prefixText, &prefixLength);
                reader->GetLocalName(&text, &length);
                Narrow(text, length, name);
                Narrow(prefixText, prefixLength, prefix);
                // e.g. xmlns:xhtml="..." has prefix "xmlns", and xmlns="..." has no prefix and
                // local name "xmlns". The element's ns already carries the URI they declare.
                if (prefix == "xmlns" || (prefix.empty() && name == "xmlns"))
                    continue; // namespace declarations are not attributes
                reader->GetValue(&text, &length);
                tree.Attribute(name, Narrow(text, length, value));
            }
            // Returns the reader from the last attribute to the element itself before the next
            // Read.
            reader->MoveToElement();
            // An empty element such as <a/> yields no EndElement node, so it is closed here to
            // keep the builder's open elements matched.
            if (empty)
                tree.Close();
        } else if (type == XmlNodeType_EndElement) {
            tree.Close();
        } else if (type == XmlNodeType_Text || type == XmlNodeType_CDATA) {
            const wchar_t* text = nullptr;
            UINT length = 0;
            reader->GetValue(&text, &length);
            tree.Text(Narrow(text, length, value));
        }
    }
    // Read answers S_FALSE at the end of input and a failure code on malformed input. A document
    // that ends without any element also lands here.
    if (FAILED(hr) || !tree.HasRoot()) {
        UINT line = 0;
        reader->GetLineNumber(&line);
        // An empty document fails before its first line is counted.
        line = std::max<UINT>(line, 1);
        char code[16];
        // The HRESULT as eight upper-case hex digits, e.g. E_FAIL gives "80004005".
        std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(hr));
        error = "line " + std::to_string(line) + ": malformed XML (XmlLite error 0x" + code + ")";
        return {};
    }
    return tree.Finish();
}

// Holds the writer and the memory stream it writes to. It also keeps an ok flag that turns every
// later call into a no-op after the first failure, and the one element whose start tag is still
// being collected.
struct CR8XmlWriter::Impl
{
    CComRef<IStream> stream;
    CComRef<IXmlWriter> writer;
    bool ok = false;
    // An element is written once its attributes are known, so that its
    // default namespace can be given with it.
    bool pending = false;
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;

    // Writes the held start tag. The value of an "xmlns" attribute becomes the element's namespace
    // URI, and a prefix is split off the name, e.g. "xhtml:p" gives prefix "xhtml" and local name
    // "p".
    void Flush()
    {
        if (!pending || !ok)
            return;
        pending = false;
        std::string ns;
        for (const auto& [key, value] : attributes)
            if (key == "xmlns")
                ns = value;
        std::size_t colon = name.find(':');
        std::wstring prefix = colon == std::string::npos ? L"" : Wide(name.substr(0, colon));
        std::wstring local = Wide(colon == std::string::npos ? name : name.substr(colon + 1));
        std::wstring uri = Wide(ns);
        ok = SUCCEEDED(writer->WriteStartElement(prefix.empty() ? nullptr : prefix.c_str(), local.c_str(),
                                                 ns.empty() ? nullptr : uri.c_str()));
        // "xmlns" was already used above. "xmlns:x" is written as attribute x in the xmlns prefix,
        // and anything else as a plain attribute. Once a write fails, the rest are skipped.
        for (const auto& [key, value] : attributes) {
            if (!ok || key == "xmlns")
                continue;
            std::wstring v = Wide(value);
            if (key.rfind("xmlns:", 0) == 0) {
                std::wstring p = Wide(key.substr(6));
                ok = SUCCEEDED(writer->WriteAttributeString(L"xmlns", p.c_str(), nullptr, v.c_str()));
            } else {
                std::wstring k = Wide(key);
                ok = SUCCEEDED(writer->WriteAttributeString(nullptr, k.c_str(), nullptr, v.c_str()));
            }
        }
        attributes.clear();
    }
};

// Any failed step leaves ok false, so every later call does nothing and Finish answers false. A
// null handle makes CreateStreamOnHGlobal allocate its own memory, which the stream frees when
// released.
CR8XmlWriter::CR8XmlWriter() : m_impl(std::make_unique<Impl>())
{
    auto create = XmlLiteEntry("CreateXmlWriter");
    if (!create || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, m_impl->stream.Out())) ||
        FAILED(create(__uuidof(IXmlWriter), m_impl->writer.OutVoid(), nullptr)))
        return;
    m_impl->writer->SetProperty(XmlWriterProperty_Indent, TRUE);
    m_impl->ok = SUCCEEDED(m_impl->writer->SetOutput(m_impl->stream.Get())) &&
                 SUCCEEDED(m_impl->writer->WriteStartDocument(XmlStandalone_Omit));
}

// The members release the writer before the stream, the reverse of their declaration order.
CR8XmlWriter::~CR8XmlWriter() = default;

// A start tag still being held is written first, so a parent's start tag comes before its child's.
void CR8XmlWriter::StartElement(const std::string& name)
{
    m_impl->Flush();
    m_impl->pending = true;
    m_impl->name = name;
}

// Attributes given when no start tag is held are dropped.
void CR8XmlWriter::Attribute(const std::string& name, const std::string& value)
{
    if (m_impl->pending)
        m_impl->attributes.emplace_back(name, value);
}

void CR8XmlWriter::Text(const std::string& text)
{
    m_impl->Flush();
    std::wstring wide = Wide(text);
    if (m_impl->ok)
        m_impl->ok = SUCCEEDED(m_impl->writer->WriteString(wide.c_str()));
}

// For an element with no content, the held start tag is written here and then ended at once.
void CR8XmlWriter::EndElement()
{
    m_impl->Flush();
    if (m_impl->ok)
        m_impl->ok = SUCCEEDED(m_impl->writer->WriteEndElement());
}

bool CR8XmlWriter::Finish(std::string& out)
{
    m_impl->Flush();
    if (!m_impl->ok || FAILED(m_impl->writer->WriteEndDocument()) || FAILED(m_impl->writer->Flush()))
        return false;
    HGLOBAL memory = nullptr;
    // The size from Stat, not the memory block's size, bounds the copy below.
    if (FAILED(GetHGlobalFromStream(m_impl->stream.Get(), &memory)) || !memory)
        return false;
    STATSTG stat{};
    if (FAILED(m_impl->stream->Stat(&stat, STATFLAG_NONAME)))
        return false;
    const char* bytes = static_cast<const char*>(GlobalLock(memory));
    if (!bytes)
        return false;
    std::size_t size = static_cast<std::size_t>(stat.cbSize.QuadPart);
    // Skip a byte order mark: our texts are plain UTF-8.
    std::size_t skip = size >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
                               static_cast<unsigned char>(bytes[1]) == 0xBB &&
                               static_cast<unsigned char>(bytes[2]) == 0xBF
                           ? 3
                           : 0;
    // e.g. 100 bytes that start with EF BB BF are copied as 97 bytes from offset 3.
    out.assign(bytes + skip, size - skip);
    GlobalUnlock(memory);
    return true;
}
