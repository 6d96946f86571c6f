/*
 * Draws the bitmap named by FILE, stretched over the object or centred at its own size.
 * OnPropertiesChanged drops the loaded bitmap, and the next DrawObject loads it again through the
 * paint's GDI wrapper. A missing or unreadable picture is drawn as a grey box with a cross in it.
 */
#include "graphics/Y4Bitmap.h"

#include "graphics/Y4Paint.h"
#include "win32/Q2GDIWrapApi.h"
#include "support/TextCase.h"

void CY4Bitmap::OnPropertiesChanged()
{
    // The file is loaded at the next drawing, through that drawing's library.
    m_bitmap.reset();
    m_tried = false;
}

// m_tried is set before the attempt, so a name that fails to load is not tried again on every
// drawing, only after the next property change.
void CY4Bitmap::Load(CQ2GDIWrapApi& gdi)
{
    m_tried = true;
    const std::string file = GetProperties().Text("FILE");
    // An empty name, or one of MAX_PATH characters or more, loads nothing and leaves m_bitmap
    // empty.
    if (file.empty() || file.size() >= MAX_PATH)
        return;
    m_bitmap.reset(gdi.LoadBitmap(file.c_str()));
    const std::string& folder = GetPictureFolder();
    // The folder is tried only when the plain name failed and the joined path still fits in
    // MAX_PATH.
    if (!m_bitmap && !folder.empty() && folder.size() + 1 + file.size() < MAX_PATH)
        m_bitmap.reset(gdi.LoadBitmap((folder + "\\" + file).c_str()));
}

void CY4Bitmap::DrawObject(CY4Paint& paint, const RECT& rect)
{
    // Without a GDI wrapper, m_tried stays false, so loading is tried again at the next drawing.
    if (!m_tried && paint.GetGDI() != nullptr)
        Load(*paint.GetGDI());
    BITMAP info = {};
    if (!m_bitmap || GetObjectA(m_bitmap.get(), sizeof info, &info) == 0)
    {
        const COLORREF grey = RGB(128, 128, 128);
        paint.Fill(rect, RGB(240, 240, 240));
        paint.Frame(rect, grey);
        paint.Line(rect.left, rect.top, rect.right - 1, rect.bottom - 1, grey);
        paint.Line(rect.left, rect.bottom - 1, rect.right - 1, rect.top, grey);
        return;
    }
    HDC dc = paint.GetDC();
    CY4MemoryDCHandle memory(CreateCompatibleDC(dc));
    if (!memory)
        return;
    CY4Selected selected(memory.get(), m_bitmap.get());
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // In CENTER mode the offset is half the size difference. A width of 100 and a bitmap 60 wide
    // give rect.left + 20; a bitmap larger than the object gets a negative offset and overhangs it
    // evenly.
    if (r8::ToUpperAscii(GetProperties().Text("MODE", "STRETCH")) == "CENTER")
        BitBlt(dc, rect.left + (w - info.bmWidth) / 2, rect.top + (h - info.bmHeight) / 2, info.bmWidth,
               info.bmHeight, memory.get(), 0, 0, SRCCOPY);
    else
    {
        // COLORONCOLOR drops the pixels that shrinking removes instead of blending them, so
        // colours stay exact.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, rect.left, rect.top, w, h, memory.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
}
