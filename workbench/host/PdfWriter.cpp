/*
 * Writes a PDF of image pages in one pass. ReadPngImage pulls the size, colour count and joined
 * IDAT bytes out of a PNG. PdfWriter writes each page as three objects the moment AddPage is
 * called and records each object's file offset. Open must come first and Close last; Close fills
 * the reserved numbers with the page tree, catalog and info objects, then writes the
 * cross-reference table from the recorded offsets. A failed write closes the file, and every later
 * call then fails.
 */
#include "workbench/host/PdfWriter.h"

#include <cstdint>
#include <cstring>

namespace sfchost
{

namespace
{

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Objects 1 and 2 (catalog and page tree) are written last, once every page
// is known.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kInfo = 3;
constexpr int kFirstFree = 4;

// Reads four bytes most significant first, the byte order PNG uses for chunk lengths and header
// fields.
std::uint32_t BigEndian(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// A PDF literal string: backslash, parentheses and control characters
// escaped.
std::string Literal(const std::string& text)
{
    std::string s = "(";
    for (unsigned char c : text)
    {
        if (c == '\\' || c == '(' || c == ')')
        {
            s += '\\';
            s += static_cast<char>(c);
        }
        else if (c < 0x20 || c >= 0x7F)
        {
            char octal[8];
            // Bytes below space or from 0x7F up become three-digit octal escapes, so a tab is
            // written as \011.
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            s += octal;
        }
        else
            s += static_cast<char>(c);
    }
    return s + ")";
}

} // namespace

bool ReadPngImage(const std::vector<unsigned char>& png, PngImage& image, std::string& error)
{
    image = PngImage();
    if (png.size() < 8 || std::memcmp(png.data(), kPngSignature, 8) != 0)
    {
        error = "not a PNG picture";
        return false;
    }
    bool header = false;
    // Chunks start after the 8-byte signature; each is a 4-byte length, a 4-byte type, the data
    // and a 4-byte CRC, hence the 12 bytes of overhead checked below.
    std::size_t at = 8;
    while (true)
    {
        if (png.size() - at < 12)
        {
            error = "PNG picture cut short";
            return false;
        }
        const std::uint32_t length = BigEndian(&png[at]);
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // Compared by subtraction so a huge declared length cannot overflow a sum; this also keeps
        // at within the buffer for the next pass.
        if (length > png.size() - at - 12)
        {
            error = "PNG picture cut short";
            return false;
        }
        const unsigned char* data = &png[at + 8];
        if (type == "IHDR")
        {
            if (length < 13)
            {
                error = "bad PNG header";
                return false;
            }
            // A value above INT_MAX turns negative here and is then refused by the size test
            // below.
            image.width = static_cast<int>(BigEndian(data));
            image.height = static_cast<int>(BigEndian(data + 4));
            const int depth = data[8];
            const int colourType = data[9];
            const int interlace = data[12];
            // PNG colour type 0 is grey and 2 is RGB; palette, alpha and other types get 0 colours
            // and are refused.
            image.colors = colourType == 0 ? 1 : colourType == 2 ? 3 : 0;
            if (depth != 8 || image.colors == 0 || interlace != 0 || image.width <= 0 ||
                image.height <= 0)
            {
                error = "PNG picture is not 8-bit grey or RGB without interlacing";
                return false;
            }
            header = true;
        }
        else if (type == "IDAT")
        {
            if (!header)
            {
                error = "PNG picture data before its header";
                return false;
            }
            // The IDAT chunks together form one zlib stream, so their data is joined in order.
            image.data.insert(image.data.end(), data, data + length);
        }
        else if (type == "IEND")
            break;
        // Steps over this chunk's data and CRC; unknown chunk types are passed over the same way.
        at += 12 + std::size_t(length);
    }
    if (!header || image.data.empty())
    {
        error = "PNG picture without pixels";
        return false;
    }
    return true;
}

PdfWriter::~PdfWriter()
{
    if (out != nullptr)
        std::fclose(out);
}

bool PdfWriter::Fail(const std::string& what, std::string& error)
{
    error = what + " " + path;
    if (out != nullptr)
        std::fclose(out);
    out = nullptr;
    return false;
}

bool PdfWriter::Open(const std::string& file, const std::string& documentTitle, std::string& error)
{
    path = file;
    title = documentTitle;
    // Reserves slots for objects 1 to 3 so new objects start at 4; the first page's image, content
    // and page objects are 4, 5 and 6.
    offsets.assign(kFirstFree - 1, -1);
    pages.clear();
    out = std::fopen(file.c_str(), "wb");
    if (out == nullptr)
        return Fail("cannot create", error);
    // The comment of high bytes marks the file as binary for transfer tools.
    std::fputs("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", out);
    return true;
}

int PdfWriter::BeginObject(int number)
{
    if (number == 0)
    {
        // Number 0 asks for a fresh object number, one past the last, whose slot is appended
        // before its offset is stored.
        offsets.push_back(-1);
        number = static_cast<int>(offsets.size());
    }
    offsets[static_cast<std::size_t>(number) - 1] = std::ftell(out);
    std::fprintf(out, "%d 0 obj\n", number);
    return number;
}

bool PdfWriter::AddPage(double widthPt, double heightPt, const PngImage& image, std::string& error)
{
    if (out == nullptr)
        return Fail("not open:", error);
    const int imageObject = BeginObject(0);
    // The PNG predictor parameters let a PDF reader undo the per-row filters in the PNG data, so
    // the IDAT bytes go in unchanged.
    std::fprintf(out,
                 "<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /%s "
                 "/BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 "
                 "/Colors %d /BitsPerComponent 8 /Columns %d >> /Length %zu >>\nstream\n",
                 image.width, image.height, image.colors == 1 ? "DeviceGray" : "DeviceRGB",
                 image.colors, image.width, image.data.size());
    std::fwrite(image.data.data(), 1, image.data.size(), out);
    std::fputs("\nendstream\nendobj\n", out);

    char content[128];
    // Image space is a unit square, so scaling by the page size in points makes the image cover
    // the whole MediaBox.
    const int length = std::snprintf(content, sizeof content, "q %.2f 0 0 %.2f 0 0 cm /Im0 Do Q\n",
                                     widthPt, heightPt);
    const int contentObject = BeginObject(0);
    std::fprintf(out, "<< /Length %d >>\nstream\n%s\nendstream\nendobj\n", length, content);

    const int pageObject = BeginObject(0);
    std::fprintf(out,
                 "<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %.2f %.2f] /Resources << "
                 "/XObject << /Im0 %d 0 R >> >> /Contents %d 0 R >>\nendobj\n",
                 kPageTree, widthPt, heightPt, imageObject, contentObject);
    pages.push_back(pageObject);
    if (std::ferror(out))
        return Fail("cannot write", error);
    return true;
}

bool PdfWriter::Close(std::string& error)
{
    if (out == nullptr)
        return Fail("not open:", error);
    // The page tree can only be written now, as its Kids list needs every page's object number;
    // the pages already point to it as object 2.
    BeginObject(kPageTree);
    std::fprintf(out, "<< /Type /Pages /Count %zu /Kids [", pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        std::fprintf(out, "%s%d 0 R", i % 8 == 0 ? "\n" : " ", pages[i]);
    std::fputs("] >>\nendobj\n", out);
    BeginObject(kCatalog);
    std::fprintf(out, "<< /Type /Catalog /Pages %d 0 R >>\nendobj\n", kPageTree);
    BeginObject(kInfo);
    std::fprintf(out, "<< /Title %s /Producer (sfchost) >>\nendobj\n", Literal(title).c_str());

    const long xref = std::ftell(out);
    // Entry 0 is the head of the free list, so the table has one entry more than the written
    // objects; each entry is exactly 20 bytes.
    std::fprintf(out, "xref\n0 %zu\n0000000000 65535 f \n", offsets.size() + 1);
    for (long offset : offsets)
        std::fprintf(out, "%010ld 00000 n \n", offset);
    std::fprintf(out,
                 "trailer\n<< /Size %zu /Root %d 0 R /Info %d 0 R >>\nstartxref\n%ld\n%%%%EOF\n",
                 offsets.size() + 1, kCatalog, kInfo, xref);
    // ferror catches earlier buffered failures and fclose can still fail while flushing, so both
    // are checked before the file counts as written.
    const bool failed = std::ferror(out) != 0;
    const bool closed = std::fclose(out) == 0;
    out = nullptr;
    if (failed || !closed)
        return Fail("cannot write", error);
    return true;
}

} // namespace sfchost
