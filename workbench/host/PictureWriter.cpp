/*
 * Captures an editor window as PNG. PaintToPng asks the editor, through the command runner, to
 * paint into a white 32-bit memory bitmap, then WritePng hands those pixels to the Windows Imaging
 * Component PNG encoder, which writes straight to a file. EncodePng24 runs the same encoder into a
 * stream in memory and copies the result into a byte vector. SaveChartPicture strips the scroll
 * bars, resizes and scrolls the editor so the whole chart fits its client area, paints, then
 * restores style, size, position and scroll positions. CoCreateInstance needs COM initialised on
 * the calling thread; without it the factory is null and every encoding fails.
 */
#include "workbench/host/PictureWriter.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdint>

namespace sfchost
{

namespace
{

// Releases a COM pointer at the end of its scope.
template <typename T> class ComPtr
{
public:
    ComPtr() = default;
    ~ComPtr()
    {
        if (p != nullptr)
            p->Release();
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    // Exposes the inner pointer slot so COM calls can fill it as an out parameter.
    T** operator&() { return &p; }
    T* operator->() const { return p; }
    T* get() const { return p; }

private:
    T* p = nullptr;
};

// A memory DC with a top-down 32-bit DIB section selected into it.
class MemoryBitmap
{
public:
    MemoryBitmap(int width, int height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so row 0 is the top of the picture as the
        // encoders expect.
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ReleaseDC(nullptr, screen);
        if (dc != nullptr && bitmap != nullptr)
        {
            // The old object is kept so the destructor can select it back before deleting the
            // bitmap; only a successful selection makes the bitmap valid.
            old = SelectObject(dc, bitmap);
            // Every pixel starts white, so areas the editor leaves unpainted come out white rather
            // than black.
            std::fill_n(static_cast<std::uint32_t*>(bits), static_cast<std::size_t>(width) * height,
                        0xFFFFFFFFu);
        }
    }
    ~MemoryBitmap()
    {
        if (old != nullptr)
            SelectObject(dc, old);
        if (bitmap != nullptr)
            DeleteObject(bitmap);
        if (dc != nullptr)
            DeleteDC(dc);
    }
    MemoryBitmap(const MemoryBitmap&) = delete;
    MemoryBitmap& operator=(const MemoryBitmap&) = delete;

    bool IsValid() const { return old != nullptr && bits != nullptr; }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
};

// The largest side in pixels accepted for a picture; larger or non-positive sizes are refused
// before any bitmap is allocated.
constexpr int kMaxPictureSide = 16000;

bool PaintToPng(const CommandRunner& runner, HWND editor, int width, int height,
                const std::string& file, std::string& error)
{
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    {
        error = "picture size " + std::to_string(width) + " x " + std::to_string(height) +
                " out of range";
        return false;
    }
    MemoryBitmap picture(width, height);
    if (!picture.IsValid())
    {
        error = "no memory bitmap of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // The editor receives the memory DC's handle as a decimal number in a text argument, followed
    // by the rectangle to paint.
    const std::string hdc = std::to_string(reinterpret_cast<std::uintptr_t>(picture.dc));
    if (runner.Execute(editor, {"PaintToDC", hdc, "0", "0", std::to_string(width),
                                std::to_string(height)}) == 0)
    {
        error = "the editor did not paint (PaintToDC answered 0)";
        return false;
    }
    // Flushes batched GDI drawing so the DIB bits hold the finished picture before they are read.
    GdiFlush();
    return WritePng(picture.bits, width, height, file, error);
}

std::wstring Widen(const std::string& text)
{
    // The first call measures the length including the terminating null and the second fills it;
    // the null is then trimmed. A failed conversion leaves one null, trimmed to an empty name.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(n > 0 ? static_cast<std::size_t>(n) : 1u, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), n);
    wide.resize(wide.size() - 1);
    return wide;
}

} // namespace

namespace
{

IWICImagingFactory* NewFactory()
{
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
        return nullptr;
    return factory;
}

// Encodes one frame of pixels in the given format as PNG onto a stream.
HRESULT EncodePngFrame(IWICImagingFactory* factory, IStream* stream, const void* pixels, int width,
                       int height, UINT stride, const WICPixelFormatGUID& wanted)
{
    ComPtr<IWICBitmapEncoder> encoder;
    ComPtr<IWICBitmapFrameEncode> frame;
    HRESULT hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
    if (SUCCEEDED(hr))
        hr = encoder->Initialize(stream, WICBitmapEncoderNoCache);
    if (SUCCEEDED(hr))
        hr = encoder->CreateNewFrame(&frame, nullptr);
    if (SUCCEEDED(hr))
        hr = frame->Initialize(nullptr);
    if (SUCCEEDED(hr))
        hr = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
    // SetPixelFormat may replace the requested format with the nearest one the encoder supports,
    // so a copy is passed and compared afterwards.
    WICPixelFormatGUID format = wanted;
    if (SUCCEEDED(hr))
        hr = frame->SetPixelFormat(&format);
    // An encoder that cannot take the pixels as they are would need a
    // converter; the PNG encoder takes them.
    if (SUCCEEDED(hr) && !IsEqualGUID(format, wanted))
        hr = E_FAIL;
    if (SUCCEEDED(hr))
        hr = frame->WritePixels(static_cast<UINT>(height), stride,
                                stride * static_cast<UINT>(height),
                                static_cast<BYTE*>(const_cast<void*>(pixels)));
    if (SUCCEEDED(hr))
        hr = frame->Commit();
    if (SUCCEEDED(hr))
        hr = encoder->Commit();
    return hr;
}

} // namespace

bool WritePng(const void* pixels, int width, int height, const std::string& file,
              std::string& error)
{
    ComPtr<IWICImagingFactory> factory;
    *&factory = NewFactory();
    ComPtr<IWICStream> stream;
    HRESULT hr = factory.get() != nullptr ? factory->CreateStream(&stream) : E_FAIL;
    if (SUCCEEDED(hr))
        hr = stream->InitializeFromFilename(Widen(file).c_str(), GENERIC_WRITE);
    if (FAILED(hr))
    {
        error = "cannot create " + file;
        return false;
    }
    if (FAILED(EncodePngFrame(factory.get(), stream.get(), pixels, width, height,
                              static_cast<UINT>(width) * 4, GUID_WICPixelFormat32bppBGR)))
    {
        error = "PNG encoding of " + file + " failed";
        return false;
    }
    return true;
}

bool EncodePng24(const void* pixels, int width, int height, int stride,
                 std::vector<unsigned char>& png, std::string& error)
{
    png.clear();
    ComPtr<IWICImagingFactory> factory;
    *&factory = NewFactory();
    ComPtr<IStream> stream;
    // Passing TRUE lets the stream free its memory block when it is released.
    if (factory.get() == nullptr || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) ||
        FAILED(EncodePngFrame(factory.get(), stream.get(), pixels, width, height,
                              static_cast<UINT>(stride), GUID_WICPixelFormat24bppBGR)))
    {
        error = "PNG encoding of a page failed";
        return false;
    }
    STATSTG stat = {};
    LARGE_INTEGER start = {};
    // The size must fit a ULONG read, and the stream is rewound because the encoder leaves its
    // position at the end.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart > 0x7FFFFFFF ||
        FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)))
    {
        error = "PNG encoding of a page failed";
        return false;
    }
    png.resize(static_cast<std::size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    if (FAILED(stream->Read(png.data(), static_cast<ULONG>(png.size()), &read)) ||
        read != png.size())
    {
        error = "PNG encoding of a page failed";
        return false;
    }
    return true;
}

bool SaveVisiblePicture(const CommandRunner& runner, HWND editor, const std::string& file,
                        std::string& error)
{
    RECT client = {};
    GetClientRect(editor, &client);
    return PaintToPng(runner, editor, client.right, client.bottom, file, error);
}

bool SaveChartPicture(const CommandRunner& runner, HWND editor, const std::string& file,
                      std::string& error)
{
    constexpr int kRuler = 8; // the rulers along the top and left edges
    // The chart's size in cells and each cell's size in pixels come from editor commands.
    const int columns = static_cast<int>(runner.Execute(editor, {"GetWidth"}));
    const int rows = static_cast<int>(runner.Execute(editor, {"GetHeight"}));
    const int cellWidth = static_cast<int>(runner.Execute(editor, {"GetCellWidth"}));
    const int cellHeight = static_cast<int>(runner.Execute(editor, {"GetCellHeight"}));
    // One empty column and row around the chart, so its last elements are
    // not cut at the edge.
    const int width = kRuler + cellWidth * (std::max(columns, 1) + 1);
    const int height = kRuler + cellHeight * (std::max(rows, 1) + 1);

    RECT before = {};
    GetWindowRect(editor, &before);
    // Converts the screen rectangle into the parent's client coordinates, which SetWindowPos
    // expects when putting a child window back.
    MapWindowPoints(nullptr, GetParent(editor), reinterpret_cast<POINT*>(&before), 2);
    const int scrollX = GetScrollPos(editor, SB_HORZ);
    const int scrollY = GetScrollPos(editor, SB_VERT);
    const LONG style = GetWindowLongA(editor, GWL_STYLE);

    // Without scroll bars the client area is the whole window.
    SetWindowLongA(editor, GWL_STYLE, style & ~(WS_HSCROLL | WS_VSCROLL));
    SetWindowPos(editor, nullptr, 0, 0, width, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Scrolling to the top left makes the chart's origin the first painted cell.
    SendMessageA(editor, WM_HSCROLL, SB_TOP, 0);
    SendMessageA(editor, WM_VSCROLL, SB_TOP, 0);
    RECT client = {};
    GetClientRect(editor, &client);
    const bool ok = PaintToPng(runner, editor, client.right, client.bottom, file, error);

    // Restoring runs whether or not the paint succeeded, and SWP_FRAMECHANGED makes the returned
    // scroll bars take effect.
    SetWindowLongA(editor, GWL_STYLE, style);
    SetWindowPos(editor, nullptr, before.left, before.top, before.right - before.left,
                 before.bottom - before.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // SB_THUMBPOSITION carries the saved position in the high word, so the editor scrolls back to
    // where the user was.
    SendMessageA(editor, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, scrollX), 0);
    SendMessageA(editor, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, scrollY), 0);
    return ok;
}

} // namespace sfchost
