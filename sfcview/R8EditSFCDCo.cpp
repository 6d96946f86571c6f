/*
 * Maps the chart's cell grid to window pixels and keeps scroll bars, zoom and repaint regions in
 * step with it. The first visible column and row come from the window's scroll positions, or from
 * a stored point when no window is attached, and an off-screen target always draws from cell 0,0.
 * Every change of cell size goes through ApplyCellSize, which rebuilds the fonts, recomputes the
 * visible counts and scroll ranges in RecalcLayout and repaints. Changes to the caret, the
 * selection and the drop feedback repaint only the cells concerned and their ruler strips.
 */
#include "sfcview/R8EditSFCDCo.h"

#include "chart/R8EditSFCDocData.h"

#include <algorithm>

CR8EditSFCDCo::CR8EditSFCDCo()
{
    // The fonts exist for the initial cell height before anything is drawn.
    RebuildFonts(m_cellHeight);
}

void CR8EditSFCDCo::SetWindow(HWND window)
{
    m_window = window;
    m_marginDrag.Create(window);
    // The layout is computed again against the real client size of the new window.
    RecalcLayout();
}

// --- geometry ---

R8Point CR8EditSFCDCo::Origin() const
{
    if (m_offscreen)
        return R8Point{0, 0};
    return R8Point{GetFirstColumn(), GetFirstRow()};
}

int CR8EditSFCDCo::GetFirstColumn() const
{
    // A negative scroll position counts as 0; without a window the stored point is used.
    return m_window != nullptr ? std::max(GetScrollPos(m_window, SB_HORZ), 0) : m_scroll.x;
}

int CR8EditSFCDCo::GetFirstRow() const
{
    return m_window != nullptr ? std::max(GetScrollPos(m_window, SB_VERT), 0) : m_scroll.y;
}

RECT CR8EditSFCDCo::CellRectFrom(int column, int row, R8Point origin) const
{
    // Columns left of the first visible one collapse onto the ruler edge instead of drawing under
    // it; rows above the first visible one are not clamped.
    const int left = std::max(kLeftRuler + (column - origin.x) * m_cellWidth, kLeftRuler);
    const int top = kTopRuler + (row - origin.y) * m_cellHeight;
    return RECT{left, top, left + m_cellWidth, top + m_cellHeight};
}

RECT CR8EditSFCDCo::CellRect(int column, int row) const
{
    return CellRectFrom(column, row, Origin());
}

R8Rect CR8EditSFCDCo::GetCellRect(int column, int row) const
{
    const RECT r = CellRect(column, row);
    return R8Rect{r.left, r.top, r.right, r.bottom};
}

R8Point CR8EditSFCDCo::CellFromPoint(POINT point) const
{
    const R8Point origin = Origin();
    // The division truncates toward zero, so a point less than one cell into the left ruler still
    // maps to the first visible column.
    return R8Point{origin.x + (point.x - kLeftRuler) / m_cellWidth,
                   origin.y + (point.y - kTopRuler) / m_cellHeight};
}

SIZE CR8EditSFCDCo::ClientSize() const
{
    RECT client = {0, 0, 0, 0};
    if (m_window != nullptr)
        GetClientRect(m_window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

void CR8EditSFCDCo::RecalcLayout()
{
    const SIZE client = ClientSize();
    // The +1 counts a partly visible column: 250 pixels right of the ruler with 100-pixel cells
    // gives 2 + 1 = 3.
    m_visibleColumns = std::max<int>(client.cx - kLeftRuler, 0) / m_cellWidth + 1;
    m_visibleRows = std::max<int>(client.cy - kTopRuler, 0) / m_cellHeight + 1;
    const int columns = m_document != nullptr ? m_document->GetWidth() : 0;
    const int rows = m_document != nullptr ? m_document->GetHeight() : 0;
    // The extent goes one visible screen past the document's last cell, so the view can scroll
    // beyond it.
    m_extentX = columns + 1 + m_visibleColumns;
    m_extentY = rows + 1 + m_visibleRows;
    if (m_window == nullptr)
        return;
    const int bars[2] = {SB_HORZ, SB_VERT};
    // The scroll range comes out as the document's size plus 1 in each direction.
    const int ranges[2] = {m_extentX - m_visibleColumns, m_extentY - m_visibleRows};
    for (int i = 0; i < 2; ++i)
    {
        const int range = std::max(ranges[i], 0);
        // The range is kept while the bar is hidden, so the view still
        // scrolls by caret moves.
        SetScrollRange(m_window, bars[i], 0, range, FALSE);
        // After a shrink the position is pulled back into the new range.
        if (GetScrollPos(m_window, bars[i]) > range)
            SetScrollPos(m_window, bars[i], range, FALSE);
        ShowScrollBar(m_window, bars[i], !m_noScroll && range > 0);
    }
}

void CR8EditSFCDCo::ScrollTo(int column, int row)
{
    column = std::max(column, 0);
    row = std::max(row, 0);
    if (m_window == nullptr)
    {
        m_scroll = R8Point{column, row};
        return;
    }
    SetScrollPos(m_window, SB_HORZ, column, TRUE);
    SetScrollPos(m_window, SB_VERT, row, TRUE);
    InvalidateAll();
}

int CR8EditSFCDCo::GetContentWidth() const
{
    const int columns = m_document != nullptr ? m_document->GetWidth() : 0;
    return CellRect(1, 1).left * columns;
}

int CR8EditSFCDCo::GetContentHeight() const
{
    const int rows = m_document != nullptr ? m_document->GetHeight() : 0;
    return CellRect(1, 1).top * rows;
}

// --- zoom ---

void CR8EditSFCDCo::ApplyCellSize(int width, int height)
{
    // Each side is clamped to 1 through kMaxCellSide, so no division by a cell side sees zero.
    m_cellWidth = std::clamp(width, 1, kMaxCellSide);
    m_cellHeight = std::clamp(height, 1, kMaxCellSide);
    RebuildFonts(m_cellHeight);
    RecalcLayout();
    InvalidateAll();
}

void CR8EditSFCDCo::SetZoomPercent(int percent)
{
    // The percent is clamped first and then scales the base size: 150 percent gives cells of 1.5
    // times kCellWidth100 by kCellHeight100.
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    ApplyCellSize(kCellWidth100 * percent / 100, kCellHeight100 * percent / 100);
}

bool CR8EditSFCDCo::ZoomBy(int percent)
{
    if (percent == 100 || percent <= 0)
        return false;
    // Zooming out stops once cells are less than 11 pixels high, and zooming in at 500.
    if (percent < 100 && m_cellHeight < 11)
        return false;
    if (percent > 100 && m_cellHeight >= 500)
        return false;
    // The steps are relative and truncate: a height of 25 at 90 percent becomes 22.
    ApplyCellSize(m_cellWidth * percent / 100, m_cellHeight * percent / 100);
    return true;
}

void CR8EditSFCDCo::ZoomToFit(int columns, int rows)
{
    // The zoom is reset to 100 first, so the visible counts below are measured at base size.
    SetZoomPercent(100);
    const double across = std::max(m_visibleColumns - 1, 1);
    const double down = std::max(m_visibleRows - 1, 1);
    // The larger ratio wins: with 21 visible columns and rows, 40 columns give 40/20 = 2 and 10
    // rows give 0.5, so the zoom becomes 50 percent. With nothing to fit, the zoom stays at 100.
    const double ratio = std::max(std::max(columns, 0) / across, std::max(rows, 0) / down);
    if (ratio > 0)
        SetZoomPercent(static_cast<int>(100 / ratio));
}

void CR8EditSFCDCo::SetCellWidth(int width)
{
    // A width below 1 restores the base width instead of being clamped.
    ApplyCellSize(width < 1 ? kCellWidth100 : width, m_cellHeight);
}

void CR8EditSFCDCo::SetCellHeight(int height)
{
    ApplyCellSize(m_cellWidth, height < 1 ? kCellHeight100 : height);
}

// --- flags ---

void CR8EditSFCDCo::SetGrid(bool shown)
{
    m_grid = shown;
    InvalidateAll();
}

void CR8EditSFCDCo::SetNoScroll(bool noScroll)
{
    m_noScroll = noScroll;
    RecalcLayout();
}

void CR8EditSFCDCo::SetBlackWhite(bool blackWhite)
{
    m_blackWhite = blackWhite;
    InvalidateAll();
}

void CR8EditSFCDCo::SetFocusShown(bool shown)
{
    // An unchanged flag repaints nothing.
    if (m_focusShown == shown)
        return;
    m_focusShown = shown;
    InvalidateCell(GetCaret().x, GetCaret().y);
}

void CR8EditSFCDCo::SetDropFeedback(const R8Rect& cells, bool shown)
{
    // The old drop area is repainted before it is replaced, so no feedback is left behind.
    if (m_dropShown)
        InvalidateCells(m_dropCells);
    m_dropCells = cells;
    m_dropShown = shown;
    if (m_dropShown)
        InvalidateCells(m_dropCells);
}

void CR8EditSFCDCo::SetDisplayMode(std::uint16_t mode)
{
    SetDisplay(mode);
    InvalidateAll();
}

// --- caret and selection ---

void CR8EditSFCDCo::SetCaret(int column, int row, bool extend)
{
    // The old rectangle is taken before the change, so both the old selection and the new one are
    // repainted.
    const R8Rect before = m_selection.GetRect();
    m_selection.SetCaret(R8Point{column, row}, extend);
    InvalidateCells(before);
    InvalidateCells(m_selection.GetRect());
}

void CR8EditSFCDCo::SetSelection(R8Point anchor, R8Point caret)
{
    const R8Rect before = m_selection.GetRect();
    m_selection.Set(anchor, caret);
    InvalidateCells(before);
    InvalidateCells(m_selection.GetRect());
}

void CR8EditSFCDCo::CollapseSelection()
{
    const R8Rect before = m_selection.GetRect();
    m_selection.Collapse();
    InvalidateCells(before);
}

void CR8EditSFCDCo::ScrollIntoView(int column, int row)
{
    const SIZE client = ClientSize();
    // Only whole cells count here, with no +1 as in RecalcLayout, so a partly visible cell is
    // treated as out of view.
    const int across = std::max<int>((client.cx - kLeftRuler) / m_cellWidth, 1);
    const int down = std::max<int>((client.cy - kTopRuler) / m_cellHeight, 1);
    int first = GetFirstColumn();
    int top = GetFirstRow();
    // The scroll is the smallest one that works: with first 10, across 5 and column 17, first
    // becomes 13.
    if (column < first)
        first = column;
    else if (column >= first + across)
        first = column - across + 1;
    if (row < top)
        top = row;
    else if (row >= top + down)
        top = row - down + 1;
    // A cell already in view causes no scroll and no repaint.
    if (first != GetFirstColumn() || top != GetFirstRow())
        ScrollTo(first, top);
}

void CR8EditSFCDCo::InvalidateCell(int column, int row)
{
    if (m_window == nullptr)
        return;
    const RECT rect = CellRect(column, row);
    InvalidateRect(m_window, &rect, FALSE);
}

void CR8EditSFCDCo::InvalidateSymbol(int column, int row)
{
    if (m_window == nullptr)
        return;
    RECT rect = CellRect(column, row);
    // Only the symbol's width at the cell's left edge is repainted.
    rect.right = rect.left + GetSymbolSize();
    InvalidateRect(m_window, &rect, FALSE);
}

void CR8EditSFCDCo::InvalidateCells(const R8Rect& cells)
{
    if (m_window == nullptr)
        return;
    RECT first = CellRect(cells.left, cells.top);
    RECT last = CellRect(cells.right, cells.bottom);
    // The area runs from the top left cell through the bottom right cell, both included.
    RECT rect = {first.left, first.top, last.right, last.bottom};
    InvalidateRect(m_window, &rect, FALSE);
    // The rulers mark the selected columns and rows.
    RECT top = {rect.left, 0, rect.right, kTopRuler};
    RECT left = {0, rect.top, kLeftRuler, rect.bottom};
    InvalidateRect(m_window, &top, FALSE);
    InvalidateRect(m_window, &left, FALSE);
}

void CR8EditSFCDCo::InvalidateAll()
{
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, FALSE);
}

// --- pointer interaction ---

CR8EditSFCDCo::Spot CR8EditSFCDCo::HitTest(POINT point) const
{
    const bool inTop = point.y < kTopRuler;
    const bool inLeft = point.x < kLeftRuler;
    if (inTop && inLeft)
        return Spot::Corner;
    // A border is within 2 pixels of a cell edge: with 100-pixel cells, offsets 0, 1, 98 and 99
    // are on it.
    const auto onBorder = [](int offset, int size)
    { return offset % size < 2 || offset % size >= size - 2; };
    // The first two pixels after the corner stay part of the ruler, so the ruler's own edge is
    // never a column border.
    if (inTop)
        return point.x > kLeftRuler + 1 && onBorder(point.x - kLeftRuler, m_cellWidth)
                   ? Spot::ColumnBorder
                   : Spot::Ruler;
    if (inLeft)
        return point.y > kTopRuler + 1 && onBorder(point.y - kTopRuler, m_cellHeight)
                   ? Spot::RowBorder
                   : Spot::Ruler;
    return Spot::Chart;
}

bool CR8EditSFCDCo::ScrollStep(bool vertical, int code, int thumb)
{
    if (m_noScroll)
        return false;
    const int first = vertical ? GetFirstRow() : GetFirstColumn();
    const int visible = vertical ? m_visibleRows : m_visibleColumns;
    const int extent = vertical ? m_extentY : m_extentX;
    const int page = std::max(visible - 1, 1);
    int next = first;
    // The codes are those of SB_LINEUP through SB_THUMBTRACK; a page is one less than the visible
    // count.
    switch (code)
    {
    case 0:
        next = first - 1;
        break;
    case 1:
        next = first + 1;
        break;
    case 2:
        next = first - page;
        break;
    case 3:
        next = first + page;
        break;
    case 4:
    case 5:
        next = thumb;
        break;
    default:
        return false;
    }
    // The target is kept within 0 through extent minus visible: with extent 30 and 10 visible, a
    // page down from 18 stops at 20.
    next = std::clamp(next, 0, std::max(extent - visible, 0));
    // No movement answers false, and nothing is repainted.
    if (next == first)
        return false;
    if (vertical)
        ScrollTo(GetFirstColumn(), next);
    else
        ScrollTo(next, GetFirstRow());
    if (m_window != nullptr)
        UpdateWindow(m_window);
    return true;
}
