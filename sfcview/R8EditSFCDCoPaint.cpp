// The chart view's drawing: the window frame, pictures of cell ranges and
// the folio operations of printing.
#include "sfcview/R8EditSFCDCo.h"

#include "chart/R8EditSFCDocData.h"
#include "sfcview/R8EditSFCCanvas.h"
#include "sfcview/R8EditSFCItemPainter.h"

#include <algorithm>
#include <cstdint>

namespace
{

// Gradient end colours for the rulers: the first pair fills each whole ruler, passed through the
// canvas's Paper; the second pair marks the stretch over the selected columns or rows and is used
// only in colour.
constexpr COLORREF kRulerTop = RGB(211, 220, 233);
constexpr COLORREF kRulerBottom = RGB(249, 252, 253);
constexpr COLORREF kRulerSelTop = RGB(241, 193, 96);
constexpr COLORREF kRulerSelBottom = RGB(249, 217, 159);

// Pictures larger than this on a side are not attempted: the bitmap would
// not be made anyway, and the caller reports the folio as unprintable.
constexpr std::int64_t kMaxPictureSide = 32767;

// Draws with the pen selected in dc; LineTo leaves out the end point, so a line ends one pixel
// short of (x1, y1).
void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// The context to make pictures compatible with: the caller's, else the
// window's, else the screen's; released when leaving the scope.
class ReferenceDC
{
public:
    // Uses the given context without owning it; otherwise asks the window for one, where a null
    // window gives the screen's context. Only a context obtained here is released.
    ReferenceDC(HDC given, HWND window) : m_window(window)
    {
        if (given != nullptr)
            m_dc = given;
        else
        {
            m_dc = ::GetDC(window);
            m_owned = m_dc != nullptr;
        }
    }
    ~ReferenceDC()
    {
        if (m_owned)
            ReleaseDC(m_window, m_dc);
    }
    ReferenceDC(const ReferenceDC&) = delete;
    ReferenceDC& operator=(const ReferenceDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc = nullptr;
    bool m_owned = false;
};

} // namespace

// Drawing off-screen: cells from (0, 0), no focus rectangle.
class CR8EditSFCDCo::OffscreenScope
{
public:
    // Saves both flags, then sets off-screen on and focus off, so CurrentBlackWhite reads the
    // off-screen flag and cell backgrounds skip drop feedback, selection, grid and focus. The
    // destructor puts the saved values back on every return path of the scope that holds it.
    explicit OffscreenScope(CR8EditSFCDCo& view)
        : m_view(view), m_offscreen(view.m_offscreen), m_focus(view.m_focusShown)
    {
        view.m_offscreen = true;
        view.m_focusShown = false;
    }
    ~OffscreenScope()
    {
        m_view.m_offscreen = m_offscreen;
        m_view.m_focusShown = m_focus;
    }
    OffscreenScope(const OffscreenScope&) = delete;
    OffscreenScope& operator=(const OffscreenScope&) = delete;

private:
    CR8EditSFCDCo& m_view;
    bool m_offscreen;
    bool m_focus;
};

// Callers create a CR8SavedDC before calling this; brush 3 and colour 3 are used together as the
// plain cell background.
void CR8EditSFCDCo::Prologue(HDC dc)
{
    SelectObject(dc, GetChartFont());
    SetBkColor(dc, GetColor(3));
    SelectObject(dc, GetPen(1));
    SetBkMode(dc, TRANSPARENT);
}

// Does nothing without a context. Without a window, the client size is taken from the bitmap
// selected in dc; with neither, the client rectangle stays empty.
void CR8EditSFCDCo::DrawScreen(HDC dc, const RECT* area)
{
    if (dc == nullptr)
        return;
    RECT client = {0, 0, 0, 0};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    else if (HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP))
    {
        BITMAP info = {};
        if (GetObjectA(bitmap, sizeof(info), &info) != 0)
            client = RECT{0, 0, info.bmWidth, info.bmHeight};
    }
    CR8SavedDC saved(dc);
    Prologue(dc);
    CR8EditSFCCanvas canvas(dc, *this, CurrentBlackWhite());
    DrawRulers(canvas, client);
    const R8Point origin = Origin();
    // One column and row more than fit whole, and the loops below run to origin + count inclusive,
    // so partly shown cells at the edges are drawn. Example: width 400, cells 180 wide: (400 - 8)
    // / 180 + 1 = 3, so columns origin.x to origin.x + 3 are drawn.
    const int columns = std::max<int>(client.right - kLeftRuler, 0) / m_cellWidth + 1;
    const int rows = std::max<int>(client.bottom - kTopRuler, 0) / m_cellHeight + 1;
    // A part of the window is repainted with the cells it touches, and the
    // cells next to it when it reaches a cell's edge (a line or an outline
    // may end a pixel beyond its own cell).
    RECT around = {0, 0, 0, 0};
    // Without an area, around stays empty and is never used; every cell of the loop is drawn.
    if (area != nullptr)
    {
        around = *area;
        InflateRect(&around, 2, 2);
    }
    for (int c = origin.x; c <= origin.x + columns; ++c)
    {
        for (int r = origin.y; r <= origin.y + rows; ++r)
        {
            const RECT rect = CellRectFrom(c, r, origin);
            RECT common;
            // Only cells meeting the area grown by two pixels are drawn.
            if (area != nullptr && !IntersectRect(&common, &rect, &around))
                continue;
            DrawCellBackground(canvas, rect, c, r);
            DrawCellContent(canvas, rect, c, r);
        }
    }
}

// Answers 0 without a context. The clip limits what the full DrawScreen reaches on the context.
int CR8EditSFCDCo::PaintRectToDC(HDC dc, const RECT* rect)
{
    if (dc == nullptr)
        return 0;
    CR8SavedDC saved(dc);
    if (rect != nullptr)
        IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    DrawScreen(dc);
    return 1;
}

// Both rulers span the whole client edge. The highlight runs from the selection's first column to
// one past its last, in pixels from the scrolled origin, clamped between the ruler's end and the
// client edge. Example: origin.x 2, selection columns 3 to 4, width 180: x from 8 + 180 = 188 to 8
// + 3 * 180 = 548.
void CR8EditSFCDCo::DrawRulers(CR8EditSFCCanvas& canvas, const RECT& client)
{
    HDC dc = canvas.GetDC();
    const R8Point origin = Origin();
    const R8Rect selection = m_selection.GetRect();
    const bool bw = canvas.IsBlackWhite();
    auto paper = [&](COLORREF c) { return canvas.Paper(c); };

    const RECT top = {client.left, client.top, client.right, client.top + kTopRuler};
    canvas.GradientRows(top, paper(kRulerTop), paper(kRulerBottom));
    const RECT selTop = {
        std::max<LONG>(kLeftRuler + (selection.left - origin.x) * m_cellWidth, kLeftRuler), top.top,
        std::min<LONG>(kLeftRuler + (selection.right + 1 - origin.x) * m_cellWidth, client.right),
        top.bottom};
    if (!bw)
        canvas.GradientRows(selTop, kRulerSelTop, kRulerSelBottom);

    const RECT left = {client.left, client.top + kTopRuler, client.left + kLeftRuler,
                       client.bottom};
    canvas.GradientColumns(left, paper(kRulerTop), paper(kRulerBottom));
    const RECT selLeft = {
        left.left, std::max<LONG>(kTopRuler + (selection.top - origin.y) * m_cellHeight, kTopRuler),
        left.right,
        std::min<LONG>(kTopRuler + (selection.bottom + 1 - origin.y) * m_cellHeight,
                       client.bottom)};
    if (!bw)
        canvas.GradientColumns(selLeft, kRulerSelTop, kRulerSelBottom);

    // Each cell border on a ruler is a pair of lines: pen 13 one pixel left of (or above) the
    // boundary and pen 15 on it. Scrolling is in whole cells, so boundaries always fall at the
    // ruler width plus multiples of the cell size.
    HGDIOBJ oldPen = SelectObject(dc, GetPen(13));
    Line(dc, client.left, top.bottom - 1, client.right, top.bottom - 1);
    Line(dc, left.right - 1, left.top, left.right - 1, client.bottom);
    for (int x = kLeftRuler + m_cellWidth; x <= client.right; x += m_cellWidth)
        Line(dc, x - 1, top.top, x - 1, top.bottom);
    for (int y = kTopRuler + m_cellHeight; y <= client.bottom; y += m_cellHeight)
        Line(dc, left.left, y - 1, left.right, y - 1);
    SelectObject(dc, GetPen(15));
    for (int x = kLeftRuler + m_cellWidth; x <= client.right; x += m_cellWidth)
        Line(dc, x, top.top, x, top.bottom - 1);
    for (int y = kTopRuler + m_cellHeight; y <= client.bottom; y += m_cellHeight)
        Line(dc, left.left, y, left.right - 1, y);
    // Puts back the pen that was selected on entry, so the Prologue pen stays in effect.
    SelectObject(dc, oldPen);
}

// Precedence of the fill: drop feedback over selection over the plain brush 3. Off-screen, only
// the plain brush is used. Grid lines are on the cell's own right and bottom pixels. The focus
// rectangle marks the caret cell.
void CR8EditSFCDCo::DrawCellBackground(CR8EditSFCCanvas& canvas, const RECT& rect, int column,
                                       int row)
{
    HBRUSH brush = GetBrush(3);
    if (!m_offscreen)
    {
        const bool dropped = m_dropShown && column >= m_dropCells.left &&
                             column <= m_dropCells.right && row >= m_dropCells.top &&
                             row <= m_dropCells.bottom;
        if (dropped)
            brush = GetBrush(8);
        else if (m_selection.Contains(column, row))
            brush = GetBrush(5);
    }
    canvas.Fill(rect, brush);
    HDC dc = canvas.GetDC();
    if (m_grid && !m_offscreen)
    {
        HGDIOBJ old = SelectObject(dc, GetPen(7));
        Line(dc, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
        Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
        SelectObject(dc, old);
    }
    const R8Point caret = GetCaret();
    if (m_focusShown && !m_offscreen && caret.x == column && caret.y == row)
        DrawFocusRect(dc, &rect);
}

// Nothing is drawn without a document. An item is painted together with the cell's link value; an
// empty cell gets only its links, and nothing when the value is 0. The style is rebuilt for every
// cell from the view's current sizes, fonts and display mode.
void CR8EditSFCDCo::DrawCellContent(CR8EditSFCCanvas& canvas, const RECT& rect, int column, int row)
{
    if (m_document == nullptr)
        return;
    CR8EditSFCPaintStyle style;
    style.u = GetSymbolSize();
    style.a = SFCArrowSize(style.u);
    style.display = GetDisplay();
    style.offscreen = m_offscreen;
    style.chartFont = GetChartFont();
    style.textBoxFont = GetTextBoxFont();
    style.qualifierWidth = GetQualifierWidth();
    style.document = m_document;
    CR8EditSFCItemPainter painter(canvas, style);
    const std::uint16_t link = m_document->GetLink(column, row);
    if (const CR8EditSFCItem* item = m_document->ItemAt(column, row))
        painter.PaintItem(*item, rect, link);
    else if (link != 0)
        painter.PaintLinks(rect, link);
}

// Covers the cells at both corners of the rectangle, starting no earlier than the first shown cell
// and one past the last, since the far edge can be a boundary. A line is drawn at the left edge of
// every column that is a non-zero multiple of kx; with kx 3, at columns 3, 6 and 9, after each
// third cell. A step below 1 draws no lines in that direction.
void CR8EditSFCDCo::DrawFolioFrame(HDC dc, const RECT& pixels, int kx, int ky)
{
    if (dc == nullptr)
        return;
    const R8Point first = CellFromPoint(POINT{pixels.left, pixels.top});
    const R8Point last = CellFromPoint(POINT{pixels.right, pixels.bottom});
    const R8Point origin = Origin();
    if (kx >= 1)
    {
        for (int c = std::max(first.x, origin.x); c <= last.x + 1; ++c)
        {
            if (c != 0 && c % kx == 0)
            {
                const int x = CellRect(c, origin.y).left;
                Line(dc, x, pixels.top, x, pixels.bottom);
            }
        }
    }
    if (ky >= 1)
    {
        for (int r = std::max(first.y, origin.y); r <= last.y + 1; ++r)
        {
            if (r != 0 && r % ky == 0)
            {
                const int y = CellRect(origin.x, r).top;
                Line(dc, pixels.left, y, pixels.right, y);
            }
        }
    }
}

// The point is read as cell coordinates; the folio is that one cell, half-open.
BOOL CR8EditSFCDCo::CollectFolio(POINT point, RECT* cells) const
{
    if (cells != nullptr)
        *cells = RECT{point.x, point.y, point.x + 1, point.y + 1};
    return TRUE;
}

// With no rectangle, nothing is written and TRUE is still answered. Negative folio numbers and
// sizes count as 0, and 64-bit products avoid overflow before clamping to the chart. Example:
// folio column 2, 4 per folio, width 10: left min(8, 10) = 8, right min(12, 10) = 10, so columns 8
// and 9. A folio past the chart gets left equal to right.
BOOL CR8EditSFCDCo::CollectFolioEx(int folioX, int folioY, int cellsPerFolioX, int cellsPerFolioY,
                                   RECT* cells) const
{
    if (cells == nullptr)
        return TRUE;
    const std::int64_t width = m_document != nullptr ? m_document->GetWidth() : 0;
    const std::int64_t height = m_document != nullptr ? m_document->GetHeight() : 0;
    const std::int64_t ux = std::max(cellsPerFolioX, 0);
    const std::int64_t uy = std::max(cellsPerFolioY, 0);
    const std::int64_t left = std::min<std::int64_t>(std::max(folioX, 0) * ux, width);
    const std::int64_t top = std::min<std::int64_t>(std::max(folioY, 0) * uy, height);
    const std::int64_t right = std::min<std::int64_t>((std::max(folioX, 0) + 1) * ux, width);
    const std::int64_t bottom = std::min<std::int64_t>((std::max(folioY, 0) + 1) * uy, height);
    *cells = RECT{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                  static_cast<LONG>(bottom)};
    return TRUE;
}

// The size is cells times cell size, plus one pixel of height. Example: 4 by 3 cells at 180 by 50
// gives 720 by 151. An empty range, a side over 32767, or a failed bitmap gives an empty picture.
std::unique_ptr<CR8EditPicture> CR8EditSFCDCo::RenderFolio(const RECT& cells, HDC dc)
{
    OffscreenScope offscreen(*this);
    const std::int64_t width = std::int64_t(cells.right - cells.left) * m_cellWidth;
    const std::int64_t height = std::int64_t(cells.bottom - cells.top) * m_cellHeight + 1;
    if (width <= 0 || height <= 1 || width > kMaxPictureSide || height > kMaxPictureSide)
        return std::make_unique<CR8EditPicture>();
    ReferenceDC reference(dc, m_window);
    CR8MemoryBitmap memory(reference.Get(), static_cast<int>(width), static_cast<int>(height));
    if (!memory.IsValid())
        return std::make_unique<CR8EditPicture>();
    HDC target = memory.GetDC();
    const bool bw = CurrentBlackWhite();
    CR8EditSFCCanvas canvas(target, *this, bw);
    {
        const RECT all = {0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
        canvas.Fill(all, bw ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : GetBrush(15));
        CR8SavedDC saved(target);
        Prologue(target);
        // Only the folio's cells are drawn, placed as in a picture of the
        // whole chart seen through the folio.
        const RECT corner = CellRectFrom(cells.left, cells.top, R8Point{0, 0});
        // The window origin moves the folio's first cell to bitmap (0, 0), leaving out the rulers
        // and the cells before it.
        SetWindowOrgEx(target, corner.left, corner.top, nullptr);
        // Columns run to the folio's last column, at most the chart width itself. Rows run to
        // cells.bottom, at most height + 1, so the row below the folio is drawn as well and its
        // top edge falls in the extra pixel row. Only content is drawn; the background stays
        // paper.
        const int lastColumn =
            std::min<int>(cells.right - 1, m_document ? m_document->GetWidth() : 0);
        const int lastRow =
            std::min<int>(cells.bottom, m_document ? m_document->GetHeight() + 1 : 0);
        for (int c = std::max<int>(cells.left, 0); c <= lastColumn; ++c)
            for (int r = std::max<int>(cells.top, 0); r <= lastRow; ++r)
                DrawCellContent(canvas, CellRectFrom(c, r, R8Point{0, 0}), c, r);
    }
    // The picture takes over the bitmap made above.
    return std::make_unique<CR8EditPicture>(memory.Release());
}

// An empty chart answers an empty rectangle even for the selection. The extent is the left and top
// of the cell two past the range from a zero origin, that is one spare cell. Example: a 5 by 4
// chart at 180 by 50 gives 8 + 6 * 180 = 1088 by 8 + 5 * 50 = 258. Without a context, only this
// extent is answered.
RECT CR8EditSFCDCo::DrawSummary(bool all, HDC dc)
{
    OffscreenScope offscreen(*this);
    const int width = m_document != nullptr ? m_document->GetWidth() : 0;
    const int height = m_document != nullptr ? m_document->GetHeight() : 0;
    if (width == 0 || height == 0)
        return RECT{0, 0, 0, 0};
    const R8Rect range = all ? R8Rect{0, 0, width - 1, height - 1} : m_selection.GetRect();
    const int columns = range.right - range.left + 1;
    const int rows = range.bottom - range.top + 1;
    const RECT end = CellRectFrom(columns + 1, rows + 1, R8Point{0, 0});
    const RECT extent = {0, 0, end.left, end.top};
    if (dc == nullptr)
        return extent;

    CR8SavedDC saved(dc);
    Prologue(dc);
    const bool bw = CurrentBlackWhite();
    CR8EditSFCCanvas canvas(dc, *this, bw);
    HBRUSH paper = bw ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : GetBrush(15);
    canvas.Fill(extent, paper);
    if (all)
    {
        // Columns run to the width itself, rows stop before the height. Backgrounds are plain here
        // because the scope is off-screen.
        for (int c = 0; c <= width; ++c)
        {
            for (int r = 0; r < height; ++r)
            {
                const RECT rect = CellRectFrom(c, r, R8Point{0, 0});
                DrawCellBackground(canvas, rect, c, r);
                DrawCellContent(canvas, rect, c, r);
            }
        }
    }
    else
    {
        // The selection's first cell is placed at the top-left of the chart area.
        const R8Point origin{range.left, range.top};
        for (int c = range.left; c <= range.right; ++c)
            for (int r = range.top; r <= range.bottom; ++r)
                DrawCellContent(canvas, CellRectFrom(c, r, origin), c, r);
    }
    // Painted last, so anything drawn into the ruler strips is covered with paper.
    canvas.Fill(RECT{0, 0, extent.right, kTopRuler}, paper);
    canvas.Fill(RECT{0, 0, kLeftRuler, extent.bottom}, paper);
    return extent;
}

// The size includes the ruler strips, which stay paper. Example: a 2 by 3 selection at 180 by 50
// gives 8 + 360 = 368 by 8 + 150 = 158. A side over 32767, or a failed bitmap, gives an empty
// picture.
std::unique_ptr<CR8EditPicture> CR8EditSFCDCo::RenderSelectionPicture(HDC dc)
{
    OffscreenScope offscreen(*this);
    const R8Rect range = m_selection.GetRect();
    const std::int64_t width =
        kLeftRuler + std::int64_t(range.right - range.left + 1) * m_cellWidth;
    const std::int64_t height =
        kTopRuler + std::int64_t(range.bottom - range.top + 1) * m_cellHeight;
    if (width > kMaxPictureSide || height > kMaxPictureSide)
        return std::make_unique<CR8EditPicture>();
    ReferenceDC reference(dc, m_window);
    CR8MemoryBitmap memory(reference.Get(), static_cast<int>(width), static_cast<int>(height));
    if (!memory.IsValid())
        return std::make_unique<CR8EditPicture>();
    HDC target = memory.GetDC();
    const bool bw = CurrentBlackWhite();
    CR8EditSFCCanvas canvas(target, *this, bw);
    canvas.Fill(RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)},
                bw ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)) : GetBrush(15));
    {
        CR8SavedDC saved(target);
        Prologue(target);
        const R8Point origin{range.left, range.top};
        // Content only, placed from the selection's first cell, inside the saved state so the
        // Prologue selections are scoped.
        for (int c = range.left; c <= range.right; ++c)
            for (int r = range.top; r <= range.bottom; ++r)
                DrawCellContent(canvas, CellRectFrom(c, r, origin), c, r);
    }
    return std::make_unique<CR8EditPicture>(memory.Release());
}
