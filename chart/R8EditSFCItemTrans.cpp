/*
 * Reads, stores and writes a transition's condition and note. The condition arrives from the chart
 * text through ReadCode or from the host through SetText, and WriteCode emits it as a GT block
 * closed by "#sfc=end".
 */
#include "chart/R8EditSFCItemTrans.h"

#include "chart/R8EditSFCFile.h"
#include "chart/R8SFCText.h"

void CR8EditSFCItemTrans::ReadCode(CR8EditSFCFile& file)
{
    file.ReadUntil("#sfc=end", m_condition);
}

bool CR8EditSFCItemTrans::Recycle()
{
    m_note.clear();
    m_condition.clear();
    return CR8EditSFCItem::Recycle();
}

void CR8EditSFCItemTrans::SetText(int index, const std::string& text)
{
    // The condition goes through ReadableCode as non-step code, so only a "#sfc=end" line gets a
    // leading blank. Indices other than main and note are ignored.
    if (index == SFC_TEXT_MAIN)
        m_condition = r8sfc::ReadableCode(text, false);
    else if (index == SFC_TEXT_NOTE)
        m_note = r8sfc::ReadableNote(text);
}

void CR8EditSFCItemTrans::ReadNote(std::string_view escaped)
{
    m_note.clear();
    r8sfc::AppendUnescapedLineBreaks(m_note, escaped);
}

const std::string* CR8EditSFCItemTrans::TextOf(int index) const
{
    if (index == SFC_TEXT_MAIN)
        return &m_condition;
    if (index == SFC_TEXT_NOTE)
        return &m_note;
    return nullptr;
}

void CR8EditSFCItemTrans::WriteCode(CR8EditSFCFile& file, R8Point origin) const
{
    // An empty condition writes no block at all, not even its header.
    if (m_condition.empty())
        return;
    WriteBlockHeader(file, "GT", origin);
    file.WriteLine(m_condition);
    file.WriteLine("#sfc=end\r\n");
}

bool CR8EditSFCItemTrans::WriteDeclaration(CR8EditSFCFile& file) const
{
    WriteNamedLine(file, "_trans ", "GT");
    return true;
}

bool CR8EditSFCItemTrans::GetRefRect(const CR8EditSFCItemView& view, R8Rect& rect) const
{
    const int u = view.GetSymbolSize();
    const int a = SFCArrowSize(u);
    rect = view.GetCellRect(GetColumn(), GetRow());
    rect.right = rect.left + u;
    rect.top += u / 4;
    // If Deflate insets each edge by its amount, the box keeps the width of one symbol less 4a,
    // starting a quarter symbol below the cell top.
    rect.Deflate(2 * a, 2 * a);
    // Adding 2 - 2a takes back the deflate's top inset, so the top sits 2 below the quarter-symbol
    // mark while the other edges stay inset.
    rect.top += 2 - 2 * a;
    return true;
}
