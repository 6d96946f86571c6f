// What the graphic objects' tests share: a memory canvas to draw objects
// into and probe, and the fixture that draws one object of a type.
#pragma once

#include "graphics/Y4Factory.h"
#include "graphics/Y4Properties.h"
#include "win32/Q2GDIWrapApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// A white top-down 32-bit DIB to draw objects into.
class Canvas
{
public:
    Canvas(int width, int height) : w(width), h(height)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = -height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint32_t*>(p);
        old = SelectObject(dc, bitmap);
        const RECT all = {0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF Pixel(int x, int y) const
    {
        GdiFlush();
        const std::uint32_t v = bits[y * w + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    int Count(const RECT& r, COLORREF color) const
    {
        int n = 0;
        for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, h); ++y)
            for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, w); ++x)
                n += Pixel(x, y) == color ? 1 : 0;
        return n;
    }

    HDC dc = nullptr;
    int w;
    int h;

private:
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    std::uint32_t* bits = nullptr;
};

inline std::string Hex(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

class Graphics : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(gdi.IsLoaded()) << "Q2GDI.dll beside the test"; }

    // An object of the type with the property text, drawn into the rectangle
    // of a fresh white canvas of the given size.
    std::unique_ptr<Canvas> Draw(const char* type, const std::string& properties, const RECT& rect,
                                 int width = 200, int height = 160)
    {
        auto canvas = std::make_unique<Canvas>(width, height);
        std::unique_ptr<CY4Object> object = y4::CreateObject(type);
        object->SetProperties(properties, CY4Properties::kReplace);
        object->Draw(canvas->dc, rect, gdi);
        return canvas;
    }

    CQ2GDIWrapApi gdi;
};

inline const COLORREF kWhite = RGB(255, 255, 255);
