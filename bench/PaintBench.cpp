// Repaint cost of the editor window under Wine: a full 1600 x 1000 client
// area painted through PaintToDC, for a small and a huge chart scrolled to
// their middle, so the same number of cells is visible, painted in
// interleaved rounds. Painting must cost what is visible, not what the chart
// holds. The editor is driven through
// the real library the way a host drives it.
#include "BenchSummary.h"
#include "ChartGenerator.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using ExecuteFn = DWORD_PTR (*)(HWND, int, const char**);
using ClassNameFn = const char* (*)();

// Width and height are shared by the editor window, the memory bitmap and the PaintToDC rectangle,
// so each paint covers the whole 1600 x 1000 picture that InkPixels scans.
constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

struct Library
{
    // The library loads in the member initializer, before the constructor body runs; if it fails,
    // execute and className stay null, and main checks both before any editor is made.
    HMODULE module = LoadLibraryA("R8EditSFC.dll");
    ExecuteFn execute = nullptr;
    ClassNameFn className = nullptr;
    Library()
    {
        if (module == nullptr)
            return;
        execute = reinterpret_cast<ExecuteFn>(
            reinterpret_cast<void*>(GetProcAddress(module, "Q2ExecuteCommand")));
        className = reinterpret_cast<ClassNameFn>(
            reinterpret_cast<void*>(GetProcAddress(module, "Q2GetClassName")));
    }
    ~Library()
    {
        if (module != nullptr)
            FreeLibrary(module);
    }
};

// The vector owns only the pointer array, so every string the pointers refer to must outlive the
// call.
DWORD_PTR Exec(const Library& lib, HWND editor, std::vector<const char*> args)
{
    return lib.execute(editor, static_cast<int>(args.size()), args.data());
}

// An editor window holding a generated chart scrolled to its middle, and a
// 32-bit memory bitmap it paints into.
class PaintedEditor
{
public:
    // lib is held by reference, so the Library must outlive this editor; main declares it first
    // for that reason.
    PaintedEditor(const Library& lib, HWND parent, std::size_t elements) : lib(lib)
    {
        ChartGeneratorOptions options;
        options.elements = elements;
        CR8EditSFCDocData doc;
        GenerateChart(doc, options);
        std::string text;
        doc.SaveToString(nullptr, text);
        textBytes = text.size();
        // The element count doubles as the child id, so the 1000 and 100000 editors get different
        // ids under the same parent.
        editor =
            CreateWindowExA(0, lib.className(), "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight,
                            parent, reinterpret_cast<HMENU>(elements), nullptr, nullptr);
        if (editor == nullptr)
            return;
        Exec(lib, editor, {"SetText", text.c_str()});
        // Scrolling to half the chart's width and height makes the view a middle slice of cells;
        // for a chart 200 wide the column is "100".
        const std::string column = std::to_string(doc.GetWidth() / 2);
        const std::string row = std::to_string(doc.GetHeight() / 2);
        Exec(lib, editor, {"GotoXY", column.c_str(), row.c_str()});

        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = kWidth;
        // A negative height gives a top-down DIB, so pixel i is row i / 1600, column i % 1600,
        // counted from the top left.
        bi.bmiHeader.biHeight = -kHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        if (bitmap != nullptr)
            old = SelectObject(dc, bitmap);
        // PaintToDC takes only text arguments, so the memory DC's handle is passed as its decimal
        // value.
        hdc = std::to_string(reinterpret_cast<std::uintptr_t>(dc));
    }
    ~PaintedEditor()
    {
        if (bitmap != nullptr)
        {
            // The original object is selected back into the DC first, because the bitmap is still
            // selected there until then.
            SelectObject(dc, old);
            DeleteObject(bitmap);
        }
        if (dc != nullptr)
            DeleteDC(dc);
        if (editor != nullptr)
            DestroyWindow(editor);
    }
    // Copies are deleted because two owners would destroy the same window, DC and bitmap twice.
    PaintedEditor(const PaintedEditor&) = delete;
    PaintedEditor& operator=(const PaintedEditor&) = delete;

    bool Ready() const { return editor != nullptr && bitmap != nullptr; }
    void Paint() const
    {
        const std::string right = std::to_string(kWidth);
        const std::string bottom = std::to_string(kHeight);
        Exec(lib, editor, {"PaintToDC", hdc.c_str(), "0", "0", right.c_str(), bottom.c_str()});
    }
    // Pixels not white: the picture is not empty.
    long InkPixels() const
    {
        long ink = 0;
        const auto* px = static_cast<const std::uint32_t*>(bits);
        // The loop covers 1,600,000 pixels and returns 0 if no bitmap exists. The top byte is
        // masked off, so only the colour decides whether a pixel is white.
        for (int i = 0; px != nullptr && i < kWidth * kHeight; ++i)
            ink += (px[i] & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        return ink;
    }
    std::size_t TextBytes() const { return textBytes; }

private:
    const Library& lib;
    HWND editor = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
    std::string hdc;
    std::size_t textBytes = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Library lib;
    if (lib.execute == nullptr || lib.className == nullptr)
    {
        std::printf("R8EditSFC.dll not found beside the benchmark\n");
        return 1;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "R8PaintBenchParent";
    RegisterClassA(&wc);
    HWND parent =
        CreateWindowExA(0, wc.lpszClassName, "paint bench", WS_OVERLAPPEDWINDOW, 0, 0, kWidth + 100,
                        kHeight + 100, nullptr, nullptr, wc.hInstance, nullptr);

    // missed starts at 1 so the result counts as a failure unless Print sets it. The inner block
    // destroys both editors, and so their windows, before the parent is destroyed below.
    int missed = 1;
    {
        PaintedEditor small(lib, parent, 1000);
        PaintedEditor huge(lib, parent, 100000);
        BenchSummary summary(argc, argv);
        const std::string what = "PaintToDC 100000 / 1000";
        if (small.Ready() && huge.Ready())
        {
            // The huge chart's paint is the first entry and the small chart's the second; Ratios
            // of these rounds is held to at most 1.1.
            const BenchRounds r = summary.Interleave({"PaintToDC/100000", [&] { huge.Paint(); }},
                                                     {"PaintToDC/1000", [&] { small.Paint(); }});
            std::printf("%-34s %12ld ink pixels %12zu text bytes\n", "PaintToDC/1000",
                        small.InkPixels(), small.TextBytes());
            std::printf("%-34s %12ld ink pixels %12zu text bytes\n", "PaintToDC/100000",
                        huge.InkPixels(), huge.TextBytes());
            // An empty picture measures nothing.
            const bool drawn = small.InkPixels() > 0 && huge.InkPixels() > 0;
            // If either picture has no ink, the figure is reported with no ratios instead of
            // timings of an empty paint.
            summary.AtMost(what, drawn ? BenchSummary::Ratios(r) : std::vector<double>{}, 1.1);
        }
        else
            summary.AtMost(what, std::vector<double>{}, 1.1);
        missed = summary.Print();
    }
    DestroyWindow(parent);
    return missed == 0 ? 0 : 1;
}
