// Owners of the GDI objects and windows the graphic objects and the comment
// box create: each is released exactly once, when its owner lets go of it.
#pragma once

#include "win32/Win32.h"

#include <utility>

template <class H, class Release> class CY4Handle
{
public:
    CY4Handle() = default;
    explicit CY4Handle(H handle) : m_handle(handle) {}
    ~CY4Handle() { reset(); }
    CY4Handle(const CY4Handle&) = delete;
    CY4Handle& operator=(const CY4Handle&) = delete;
    CY4Handle(CY4Handle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    CY4Handle& operator=(CY4Handle&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }

    H get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void reset(H handle = nullptr)
    {
        if (m_handle != nullptr && m_handle != handle)
            Release{}(m_handle);
        m_handle = handle;
    }
    H release() { return std::exchange(m_handle, nullptr); }

private:
    H m_handle = nullptr;
};

struct CY4DeleteObject
{
    void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct CY4DeleteEnhMetaFile
{
    void operator()(HENHMETAFILE h) const { DeleteEnhMetaFile(h); }
};
struct CY4DeleteDC
{
    void operator()(HDC h) const { DeleteDC(h); }
};
struct CY4ReleaseScreenDC
{
    void operator()(HDC h) const { ReleaseDC(nullptr, h); }
};
struct CY4DestroyWindow
{
    void operator()(HWND h) const
    {
        if (IsWindow(h))
            DestroyWindow(h);
    }
};

using CY4BitmapHandle = CY4Handle<HBITMAP, CY4DeleteObject>;
using CY4MetafileHandle = CY4Handle<HENHMETAFILE, CY4DeleteEnhMetaFile>;
using CY4MemoryDCHandle = CY4Handle<HDC, CY4DeleteDC>;
// The screen's context from GetDC(nullptr).
using CY4ScreenDCHandle = CY4Handle<HDC, CY4ReleaseScreenDC>;
using CY4WindowHandle = CY4Handle<HWND, CY4DestroyWindow>;

// An object selected into a device context for the scope; the previous one
// comes back when the scope ends.
class CY4Selected
{
public:
    CY4Selected(HDC dc, HGDIOBJ object)
        : m_dc(dc), m_old(dc != nullptr && object != nullptr ? SelectObject(dc, object) : nullptr)
    {
    }
    ~CY4Selected()
    {
        if (m_old != nullptr && m_old != HGDI_ERROR)
            SelectObject(m_dc, m_old);
    }
    CY4Selected(const CY4Selected&) = delete;
    CY4Selected& operator=(const CY4Selected&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};
