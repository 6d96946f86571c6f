// The host's page geometry and its PDF writer, linked directly: folio
// rectangles for papers, orientations, margins and devices with borders,
// and the structure of the PDF files it writes.
#include "workbench/host/PageGeometry.h"
#include "workbench/host/PdfWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using sfchost::DeviceMetrics;
using sfchost::Margins;
using sfchost::PageLayout;
using sfchost::PageRequest;

namespace
{

// The same margin, in millimetres, on all four sides. FindPaper gives nullptr for an unknown name,
// which the tests check before use.
PageRequest Request(const char* paper, bool landscape, double margin)
{
    PageRequest r;
    r.paper = sfchost::FindPaper(paper);
    r.landscape = landscape;
    r.margins = Margins{margin, margin, margin, margin};
    return r;
}

} // namespace

TEST(PageGeometry, PapersAtTheHostsResolution)
{
    struct Case
    {
        const char* paper;
        bool landscape;
        double margin;
        int sheetW, sheetH, left, top, folioW, folioH;
    };
    // 600 dpi: 210 mm = 4961 dots, 297 mm = 7016, 10 mm = 236; Letter is
    // 8.5 x 11 inches = 5100 x 6600.
    const Case cases[] = {
        {"A4", false, 10, 4961, 7016, 236, 236, 4489, 6544},
        {"a4", true, 10, 7016, 4961, 236, 236, 6544, 4489},
        {"Letter", false, 10, 5100, 6600, 236, 236, 4628, 6128},
        {"LETTER", true, 10, 6600, 5100, 236, 236, 6128, 4628},
        {"A4", false, 0, 4961, 7016, 0, 0, 4961, 7016},
    };
    // At 600 dpi, 210 mm is 4960.6 dots, rounded to 4961. The folio is the sheet less both
    // margins, 4961 − 2 × 236 = 4489, and landscape swaps width and height.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.paper) + (c.landscape ? " landscape" : " portrait"));
        const PageRequest request = Request(c.paper, c.landscape, c.margin);
        ASSERT_NE(request.paper, nullptr);
        const PageLayout page =
            sfchost::LayoutPage(sfchost::PaperMetrics(request, 600), request.margins);
        EXPECT_EQ(page.dpiX, 600);
        EXPECT_EQ(page.pageWidth, c.sheetW);
        EXPECT_EQ(page.pageHeight, c.sheetH);
        EXPECT_EQ(page.left, c.left);
        EXPECT_EQ(page.top, c.top);
        EXPECT_EQ(page.folioWidth, c.folioW);
        EXPECT_EQ(page.folioHeight, c.folioH);
        EXPECT_FALSE(page.IsEmpty());
    }
    // Only whole names match: "A4x" is rejected although it starts with a known paper.
    EXPECT_EQ(sfchost::FindPaper("A3"), nullptr);
    EXPECT_EQ(sfchost::FindPaper(""), nullptr);
    EXPECT_EQ(sfchost::FindPaper("A4x"), nullptr);
}

TEST(PageGeometry, ADevicesBorderMovesTheMarginsInwards)
{
    // 300 dpi A4 that cannot print the outer 60 dots (about 5 mm) of any
    // edge: device coordinate 0 is 60 dots into the sheet.
    DeviceMetrics device;
    device.dpiX = device.dpiY = 300;
    device.physicalWidth = 2480;
    device.physicalHeight = 3508;
    device.offsetX = device.offsetY = 60;
    device.printableWidth = 2360;
    device.printableHeight = 3388;

    // 3 mm (35 dots) is inside the border: the printable area is the folio.
    PageLayout page = sfchost::LayoutPage(device, Margins{3, 3, 3, 3});
    EXPECT_EQ(page.left, 0);
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.folioWidth, 2360);
    EXPECT_EQ(page.folioHeight, 3388);
    EXPECT_EQ(page.originX, 60);

    // 20 mm (236 dots) from the sheet's edges, in device coordinates.
    page = sfchost::LayoutPage(device, Margins{20, 20, 20, 20});
    // 20 mm is 236 dots from the sheet edge, which is 236 − 60 = 176 in device coordinates; the
    // folio width is 2480 − 2 × 236 = 2008.
    EXPECT_EQ(page.left, 176);
    EXPECT_EQ(page.folioWidth, 2480 - 236 - 236);

    // Each side its own margin.
    page = sfchost::LayoutPage(device, Margins{20, 10, 0, 30});
    EXPECT_EQ(page.left, 236 - 60);
    EXPECT_EQ(page.top, 118 - 60);
    EXPECT_EQ(page.folioWidth, (60 + 2360) - 236);
    EXPECT_EQ(page.folioHeight, (3508 - 354) - 118);
}

TEST(PageGeometry, MarginsOrDevicesThatLeaveNoRoomGiveAnEmptyFolio)
{
    const PageRequest a4 = Request("A4", false, 10);
    const DeviceMetrics sheet = sfchost::PaperMetrics(a4, 600);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 106 + 106 mm exceeds A4's 210 mm width, and 200 + 200 exceeds its 297 mm height. A negative,
    // NaN or infinite margin also gives an empty folio.
    const Margins cases[] = {
        {106, 10, 106, 10}, // left and right cross
        {10, 200, 10, 200}, // top and bottom cross
        {-1, 10, 10, 10},
        {10, nan, 10, 10},
        {10, 10, std::numeric_limits<double>::infinity(), 10},
    };
    for (const Margins& m : cases)
        EXPECT_TRUE(sfchost::LayoutPage(sheet, m).IsEmpty()) << m.left << " " << m.top;
    // A default DeviceMetrics and a request whose paper is nullptr both lay out as empty.
    DeviceMetrics none;
    EXPECT_TRUE(sfchost::LayoutPage(none, Margins{}).IsEmpty());
    PageRequest unknown = a4;
    unknown.paper = nullptr;
    EXPECT_TRUE(sfchost::LayoutPage(sfchost::PaperMetrics(unknown, 600), Margins{}).IsEmpty());
}

namespace
{

// Appends v as 4 bytes, most significant first, the byte order PNG uses for lengths and sizes.
void Put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// A PNG chunk; the checksum is not read by the writer, so zeros do.
void Chunk(std::vector<unsigned char>& png, const char* type,
           const std::vector<unsigned char>& data)
{
    Put32(png, static_cast<std::uint32_t>(data.size()));
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    Put32(png, 0);
}

// The 13 bytes of an IHDR chunk: width, height, bit depth, colour type, compression 0, filter 0,
// interlace.
std::vector<unsigned char> Header(int width, int height, int depth, int colourType, int interlace)
{
    std::vector<unsigned char> h;
    Put32(h, static_cast<std::uint32_t>(width));
    Put32(h, static_cast<std::uint32_t>(height));
    h.push_back(static_cast<unsigned char>(depth));
    h.push_back(static_cast<unsigned char>(colourType));
    h.push_back(0);
    h.push_back(0);
    h.push_back(static_cast<unsigned char>(interlace));
    return h;
}

// A PNG whose pixel data comes in two IDAT chunks.
std::vector<unsigned char> Png(const std::vector<unsigned char>& header,
                               const std::vector<unsigned char>& first,
                               const std::vector<unsigned char>& second)
{
    // The tEXt chunk between the two IDAT chunks means the reader has to skip other chunks and
    // join the IDAT data across them.
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", first);
    Chunk(png, "tEXt", {'a', 0, 'b'});
    Chunk(png, "IDAT", second);
    Chunk(png, "IEND", {});
    return png;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    // Overlapping matches count, since each search starts one byte after the last match.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(PdfWriter, ReadsThePixelDataOfGreyAndRgbPngs)
{
    sfchost::PngImage image;
    std::string error;
    // The pixel data comes back as the IDAT bytes joined unchanged, {1, 2, 3} then {4, 5}. Colour
    // type 2 gives 3 colours and type 0 gives 1.
    ASSERT_TRUE(sfchost::ReadPngImage(Png(Header(3, 2, 8, 2, 0), {1, 2, 3}, {4, 5}), image, error))
        << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.colors, 3);
    EXPECT_EQ(image.data, (std::vector<unsigned char>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(sfchost::ReadPngImage(Png(Header(1, 1, 8, 0, 0), {9}, {}), image, error)) << error;
    EXPECT_EQ(image.colors, 1);

    // What PDF cannot take as it is, and damaged files.
    const std::vector<unsigned char> good = Png(Header(3, 2, 8, 2, 0), {1, 2, 3}, {4, 5});
    struct Case
    {
        const char* what;
        std::vector<unsigned char> png;
    };
    // Rejected cases: a 16-bit depth, palette (type 3) and alpha (type 6) colour types,
    // interlacing, zero width, a 4-byte IHDR, a signature missing its first byte, no bytes at all,
    // a cut file, and no IEND. The IEND chunk is the last 12 bytes: length, type and checksum with
    // no data.
    std::vector<Case> bad = {
        {"16 bits", Png(Header(3, 2, 16, 2, 0), {1}, {2})},
        {"palette", Png(Header(3, 2, 8, 3, 0), {1}, {2})},
        {"alpha", Png(Header(3, 2, 8, 6, 0), {1}, {2})},
        {"interlaced", Png(Header(3, 2, 8, 2, 1), {1}, {2})},
        {"no size", Png(Header(0, 2, 8, 2, 0), {1}, {2})},
        {"short header", Png({0, 0, 0, 3}, {1}, {2})},
        {"not a PNG", std::vector<unsigned char>(good.begin() + 1, good.end())},
        {"empty", {}},
        {"cut in a chunk", std::vector<unsigned char>(good.begin(), good.begin() + 40)},
        {"no end", std::vector<unsigned char>(good.begin(), good.end() - 12)},
    };
    // A chunk that claims to run past the end of the file.
    std::vector<unsigned char> huge = good;
    // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, so byte 33 is the high
    // byte of the first IDAT length, which then exceeds 0x7F000000.
    huge[8 + 25 + 0] = 0x7F;
    bad.push_back({"chunk longer than the file", huge});
    for (const Case& c : bad)
        EXPECT_FALSE(sfchost::ReadPngImage(c.png, image, error)) << c.what;
}

TEST(PdfWriter, WritesOnePagePerPictureWithAConsistentCrossReference)
{
    const std::string file = testing::TempDir() + "pdfwriter-test.pdf";
    sfchost::PngImage image;
    std::string error;
    ASSERT_TRUE(sfchost::ReadPngImage(Png(Header(3, 2, 8, 2, 0), {1, 2, 3}, {4, 5}), image, error));
    {
        sfchost::PdfWriter pdf;
        // The title's parentheses and backslash must come out escaped in the PDF string, as
        // checked below.
        ASSERT_TRUE(pdf.Open(file, "Chart (1) \\ test", error)) << error;
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(pdf.AddPage(595.28, 841.89, image, error)) << error;
        EXPECT_EQ(pdf.PageCount(), 3);
        ASSERT_TRUE(pdf.Close(error)) << error;
    }
    const std::string pdf = ReadAll(file);
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_EQ(Count(pdf, "/Type /Page "), 3);
    EXPECT_EQ(Count(pdf, "/Count 3 "), 1);
    // 595.28 × 841.89 points is A4 at 72 points per inch.
    EXPECT_EQ(Count(pdf, "/MediaBox [0 0 595.28 841.89]"), 3);
    EXPECT_EQ(Count(pdf, "/Width 3 /Height 2 /ColorSpace /DeviceRGB"), 3);
    EXPECT_NE(pdf.find("/Title (Chart \\(1\\) \\\\ test)"), std::string::npos);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");

    // startxref names the table, and every entry names its object.
    const std::size_t start = pdf.rfind("startxref\n");
    ASSERT_NE(start, std::string::npos);
    // "startxref\n" is 10 characters, so the offset of the cross-reference table follows it
    // directly.
    const std::size_t xref = std::stoul(pdf.substr(start + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::istringstream table(pdf.substr(xref + 5));
    int first = -1;
    int count = 0;
    table >> first >> count;
    EXPECT_EQ(first, 0);
    // 13 entries: three objects for each of the three pages, three more objects, and the free
    // entry 0.
    EXPECT_EQ(count, 3 * 3 + 3 + 1);
    std::string line;
    // The first getline ends the line holding "0 13"; the second reads entry 0.
    std::getline(table, line);
    std::getline(table, line);
    EXPECT_EQ(line, "0000000000 65535 f ");
    for (int object = 1; object < count; ++object)
    {
        ASSERT_TRUE(std::getline(table, line));
        ASSERT_EQ(line.size(), 19u) << "entries are 20 bytes with their line end";
        const std::size_t offset = std::stoul(line.substr(0, 10));
        // Each entry's 10-digit offset must point at "N 0 obj" for its own object number; " 0 obj"
        // is 6 characters.
        EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 6,
                              std::to_string(object) + " 0 obj"),
                  0)
            << "object " << object;
    }
    std::remove(file.c_str());
}

TEST(PdfWriter, AFileThatCannotBeMadeIsReported)
{
    sfchost::PdfWriter pdf;
    std::string error;
    EXPECT_FALSE(pdf.Open(testing::TempDir() + "no-such-folder\\sub\\x.pdf", "x", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    sfchost::PngImage image;
    // After a failed Open, AddPage and Close fail as well rather than writing anything.
    EXPECT_FALSE(pdf.AddPage(10, 10, image, error));
    EXPECT_FALSE(pdf.Close(error));
}
