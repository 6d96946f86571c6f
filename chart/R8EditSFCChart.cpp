/*
 * Holds one 16-bit word per cell in row-major order, with width and height clamped to the grid
 * limits, and derives line bits from the element bits already written into those words. Reset
 * zeroes the words, while Resize leaves them for a caller that writes each one; both reuse the
 * buffer while the new count lies between half its capacity and its capacity. FillVertical links
 * an element with LINK_DOWN to one below with LINK_UP, FillHorizontal draws a branch's line to its
 * partner on the row, and DeriveRowLines adds LINK_HRIGHT. ComputeLinks and Rebuild's
 * LinkRowInPass run these row by row from row 0, and the Relink methods redo only what a local
 * edit touches.
 */
#include "chart/R8EditSFCChart.h"

#include "chart/R8EditSFCItem.h"

#include <algorithm>

void CR8EditSFCMatrix::Reset(int width, int height)
{
    // Clamping makes a negative size 0 and caps it at the grid, e.g. Reset(-3, 20000) gives 0 x
    // 10000.
    m_width = std::clamp(width, 0, SFC_MAX_COLUMNS);
    m_height = std::clamp(height, 0, SFC_MAX_ROWS);
    // The words are kept where they are while the size stays about the same:
    // a fresh block of a large chart's size comes from the system each time,
    // page by page. A chart that shrank to less than half gives them back.
    const std::size_t count = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    // With capacity 1000, a count of 600 reuses the buffer, but 400 (under half) or 1200 (over
    // capacity) takes a fresh zeroed vector.
    if (count <= m_words.capacity() && count >= m_words.capacity() / 2)
        m_words.assign(count, 0);
    else
        m_words = std::vector<std::uint16_t>(count);
}

void CR8EditSFCMatrix::Resize(int width, int height)
{
    m_width = std::clamp(width, 0, SFC_MAX_COLUMNS);
    m_height = std::clamp(height, 0, SFC_MAX_ROWS);
    const std::size_t count = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    // Resize never reallocates inside the reuse window, so words that are kept hold old values;
    // after a width change they no longer line up with their cells, which is why callers must
    // write every word.
    if (count <= m_words.capacity() && count >= m_words.capacity() / 2)
        m_words.resize(count);
    else
        m_words = std::vector<std::uint16_t>(count);
}

std::uint16_t CR8EditSFCMatrix::Get(int column, int row) const
{
    // Reading outside the matrix answers 0, so callers may probe neighbours without checking
    // bounds first.
    if (!Inside(column, row))
        return 0;
    return m_words[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                   static_cast<std::size_t>(column)];
}

void CR8EditSFCMatrix::Set(int column, int row, std::uint16_t word)
{
    if (Inside(column, row))
        At(column, row) = word;
}

void CR8EditSFCChart::FillVertical(int column, int row)
{
    // Walks up to the nearest element cell in the column; empty cells in between are passed over.
    int above = row - 1;
    while (above >= 0 && !(At(column, above) & LINK_USED))
        --above;
    // A fill needs that element to link down and at least one empty row between, e.g. elements at
    // rows 2 and 5 fill rows 3 and 4, while rows 4 and 5 fill nothing.
    if (above < 0 || !(At(column, above) & LINK_DOWN) || row - above < 2)
        return;
    for (int r = above + 1; r < row; ++r)
        At(column, r) |= LINK_VUPPER | LINK_VLOWER;
}

void CR8EditSFCChart::FillHorizontal(int column, int row)
{
    // Looks left for the nearest cell that opens to the right, stopping at any other element, so a
    // line never crosses an element.
    int left = -1;
    for (int c = column - 1; c >= 0; --c)
    {
        std::uint16_t w = At(c, row);
        if (w & LINK_TO_RIGHT)
        {
            left = c;
            break;
        }
        if (w & LINK_USED)
            break;
    }
    int right = -1;
    for (int c = column + 1; c < GetWidth(); ++c)
    {
        std::uint16_t w = At(c, row);
        if (w & LINK_FROM_LEFT)
        {
            right = c;
            break;
        }
        if (w & LINK_USED)
            break;
    }
    std::uint16_t& branch = At(column, row);
    int partner;
    // The left partner wins unless a right partner exists and the branch is marked
    // LINK_JOIN_RIGHT; with neither, no line is drawn.
    if (left >= 0 && (right < 0 || !(branch & LINK_JOIN_RIGHT)))
        partner = left;
    else if (right >= 0)
        partner = right;
    else
        return;
    // The partner decides whether the line is double; the bit is copied to every cell between and
    // set or cleared on the branch itself.
    const std::uint16_t isDouble = At(partner, row) & LINK_DOUBLE;
    const std::uint16_t lineBits = LINK_HLINE | isDouble;
    for (int c = std::min(partner, column) + 1; c < std::max(partner, column); ++c)
        At(c, row) |= lineBits;
    branch = static_cast<std::uint16_t>((branch & ~LINK_DOUBLE) | isDouble);
}

void CR8EditSFCChart::ComputeLinks()
{
    // Vertical fills touch only empty cells of one column and read only
    // element bits, and the horizontal lines of a row read only that row's
    // elements and line bits, so the two can be derived apart (and each again
    // alone after a local change). Both are done row by row in one walk over
    // the words in memory order: a fill reaches back only to rows just walked.
    for (int r = 0; r < GetHeight(); ++r)
    {
        for (int c = 0; c < GetWidth(); ++c)
        {
            if (At(c, r) & LINK_UP)
                FillVertical(c, r);
        }
        DeriveRowLines(r);
    }
}

void CR8EditSFCChart::LinkRowInPass(int row)
{
    const int width = GetWidth();
    for (int c = 0; c < width; ++c)
    {
        // As FillVertical, with the element above known.
        if (!(At(c, row) & LINK_UP))
            continue;
        // m_lastUsed[c] still holds the last element row above this one, because it is updated
        // only after this row's fills; this matches FillVertical's upward search only when rows
        // come in order from 0.
        const int above = m_lastUsed[static_cast<std::size_t>(c)];
        if (above < 0 || !(At(c, above) & LINK_DOWN) || row - above < 2)
            continue;
        for (int r = above + 1; r < row; ++r)
            At(c, r) |= LINK_VUPPER | LINK_VLOWER;
    }
    DeriveRowLines(row);
    // Updated after the fills so a cell's own row is never taken as the element above it.
    for (int c = 0; c < width; ++c)
    {
        if (At(c, row) & LINK_USED)
            m_lastUsed[static_cast<std::size_t>(c)] = row;
    }
}

void CR8EditSFCChart::DeriveRowLines(int row)
{
    const std::uint16_t divergence = SFC_DIVERGENCE;
    const std::uint16_t convergence = SFC_CONVERGENCE;
    for (int c = 0; c < GetWidth(); ++c)
    {
        const std::uint16_t w = At(c, row);
        // A branch needs every divergence bit or every convergence bit set; branch cells already
        // crossed by both vertical halves get no horizontal fill.
        const bool branch = (w & divergence) == divergence || (w & convergence) == convergence;
        if (branch && (w & (LINK_VUPPER | LINK_VLOWER)) != (LINK_VUPPER | LINK_VLOWER))
            FillHorizontal(c, row);
    }
    for (int c = 0; c < GetWidth(); ++c)
    {
        std::uint16_t& w = At(c, row);
        if (!(w & LINK_HLINE))
            continue;
        // A line reaches the right edge of its cell when the cell is an element that does not take
        // its line from the left, or when the next cell carries the line on; the last column can
        // only pass the first test.
        bool reachesRight = (w & LINK_USED) && !(w & LINK_FROM_LEFT);
        if (!reachesRight && c < GetWidth() - 1)
        {
            const std::uint16_t v = At(c + 1, row);
            reachesRight =
                (v & LINK_HLINE) && ((v & LINK_FROM_LEFT) || !(v & (LINK_USED | LINK_BOX)));
        }
        if (reachesRight)
            w |= LINK_HRIGHT;
    }
}

void CR8EditSFCChart::RelinkColumnAround(int column, int top, int bottom)
{
    const int height = GetHeight();
    if (column < 0 || column >= GetWidth() || height == 0)
        return;
    // Example: with elements at rows 1 and 8 and top = bottom = 4, first becomes 1 and last 8,
    // rows 2 to 7 lose their vertical halves, and fills are redone for rows 2 to 8.
    top = std::clamp(top, 0, height - 1);
    bottom = std::clamp(bottom, top, height - 1);
    int first = top - 1;
    while (first >= 0 && !(At(column, first) & LINK_USED))
        --first;
    int last = bottom + 1;
    while (last < height && !(At(column, last) & LINK_USED))
        ++last;
    for (int r = first + 1; r < last; ++r)
    {
        std::uint16_t& w = At(column, r);
        if (!(w & LINK_USED))
            w &= static_cast<std::uint16_t>(~(LINK_VUPPER | LINK_VLOWER));
    }
    // The element below the range is included, since its fill reaches back into the cleared rows.
    for (int r = first + 1; r <= last && r < height; ++r)
    {
        if (At(column, r) & LINK_UP)
            FillVertical(column, r);
    }
}

void CR8EditSFCChart::RelinkRow(int row, const std::vector<std::pair<int, std::uint16_t>>& codes)
{
    if (row < 0 || row >= GetHeight())
        return;
    for (int c = 0; c < GetWidth(); ++c)
    {
        std::uint16_t& w = At(c, row);
        // Element words become 0 and empty cells keep only their vertical halves, dropping old
        // horizontal bits; Set then ignores columns outside the matrix.
        w = (w & LINK_USED) ? 0 : static_cast<std::uint16_t>(w & (LINK_VUPPER | LINK_VLOWER));
    }
    for (const auto& [column, code] : codes)
        Set(column, row, code);
    DeriveRowLines(row);
}

void CR8EditSFCMatrix::ResizeRows(int height)
{
    // Row-major order keeps every surviving row at its place, and resize makes the added rows 0.
    m_height = std::clamp(height, 0, SFC_MAX_ROWS);
    m_words.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height));
}
