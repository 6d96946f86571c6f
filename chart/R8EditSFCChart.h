// The link matrix: one link word per cell, saying which lines pass through it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The largest grid the chart accepts: columns 0 to 9999 and rows 0 to 9999.
// Element lines outside it are skipped when reading, and the link matrix is
// never larger, so a crafted text cannot make the editor allocate without
// bound (at most 10000 x 10000 words).
constexpr int SFC_MAX_COLUMNS = 10000;
constexpr int SFC_MAX_ROWS = 10000;

inline bool SFCCellInLimits(int column, int row)
{
    return column >= 0 && column < SFC_MAX_COLUMNS && row >= 0 && row < SFC_MAX_ROWS;
}

// Width x height words in row order. Reading outside gives 0, writing there
// does nothing.
class CR8EditSFCMatrix
{
public:
    // Negative sizes count as 0; every word becomes 0.
    void Reset(int width, int height);
    // Keeps the width and the words of the rows that stay; new rows are 0.
    void ResizeRows(int height);
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    std::uint16_t Get(int column, int row) const;
    void Set(int column, int row, std::uint16_t word);

protected:
    bool Inside(int column, int row) const
    {
        return column >= 0 && column < m_width && row >= 0 && row < m_height;
    }
    std::uint16_t& At(int column, int row)
    {
        return m_words[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
                       static_cast<std::size_t>(column)];
    }
    // Reset without making the words 0: for a caller that writes every word
    // before any is read.
    void Resize(int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint16_t> m_words;
};

class CR8EditSFCChart : public CR8EditSFCMatrix
{
public:
    // Derives the line bits from the element codes already written into the
    // words: vertical fills between linked elements, horizontal lines between
    // branches and their partners, then the right-edge bits.
    void ComputeLinks();
    // Reset and ComputeLinks in one pass over the rows, each row's words
    // written from rowCodes(row, set), which calls set(column, code) for the
    // row's elements (columns outside the matrix are passed over). A large
    // chart's matrix is far larger than the cache: each row is cleared,
    // written and linked while it is in the cache, and each fill finds the
    // element above it from the column's last one seen, without a search.
    template <class RowCodes>
    void Rebuild(int width, int height, RowCodes&& rowCodes);
    // After the element cells of one column changed within rows top..bottom
    // (their words rewritten), derives that column's vertical fills again. A
    // fill depends only on the element cells nearest above and below it, so
    // only the fills between the element cell above top and the one below
    // bottom can change.
    void RelinkColumnAround(int column, int top, int bottom);
    // After the elements of one row changed: every element cell of the row
    // is rewritten from codes (column, code), other cells keep only their
    // vertical halves, and the row's lines are derived again.
    void RelinkRow(int row, const std::vector<std::pair<int, std::uint16_t>>& codes);

private:
    // The vertical fills ending in the row, its lines, and the row as the
    // last seen in the columns where it holds an element.
    void LinkRowInPass(int row);
    void DeriveRowLines(int row);
    void FillVertical(int column, int row);
    void FillHorizontal(int column, int row);

    // Rebuild's row of the last element seen in each column, -1 for none.
    std::vector<int> m_lastUsed;
};

template <class RowCodes>
void CR8EditSFCChart::Rebuild(int width, int height, RowCodes&& rowCodes)
{
    Resize(width, height);
    const int w = GetWidth();
    m_lastUsed.assign(static_cast<std::size_t>(w), -1);
    if (w == 0)
        return;
    for (int r = 0; r < GetHeight(); ++r)
    {
        std::uint16_t* words = &At(0, r);
        std::fill(words, words + w, std::uint16_t{0});
        rowCodes(r,
                 [words, w](int column, std::uint16_t code)
                 {
                     if (column >= 0 && column < w)
                         words[column] = code;
                 });
        LinkRowInPass(r);
    }
}
