// A PDF file of picture pages, written page by page so a long print needs
// the memory of one page only. Each page shows one image that fills it; the
// images come as PNG files, whose compressed pixel data PDF reads as it is.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace sfchost
{

// The pixel data of a PNG file: 8-bit grey or RGB, not interlaced.
struct PngImage
{
    int width = 0;
    int height = 0;
    int colors = 0;                  // 1 grey, 3 RGB
    std::vector<unsigned char> data; // the zlib stream of every IDAT chunk
};

// False with a reason for a file that is not such a PNG or is cut short.
bool ReadPngImage(const std::vector<unsigned char>& png, PngImage& image, std::string& error);

class PdfWriter
{
public:
    PdfWriter() = default;
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    bool Open(const std::string& file, const std::string& title, std::string& error);
    // A page of widthPt x heightPt points (1/72 inch) covered by the image.
    bool AddPage(double widthPt, double heightPt, const PngImage& image, std::string& error);
    // Writes the page tree and the cross-reference table; the file is
    // complete only after this.
    bool Close(std::string& error);
    int PageCount() const { return static_cast<int>(pages.size()); }

private:
    int BeginObject(int number);
    bool Fail(const std::string& what, std::string& error);

    std::FILE* out = nullptr;
    std::string path;
    std::string title;
    std::vector<long> offsets; // by object number - 1; -1 until written
    std::vector<int> pages;    // object numbers of the pages, in order
};

} // namespace sfchost
