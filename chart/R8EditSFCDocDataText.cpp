// The chart text: the chart block of element lines and its reading.
#include "chart/ChartPlatform.h"
#include "chart/R8EditSFCDocData.h"

#include "chart/R8EditSFCFile.h"
#include "chart/R8SFCText.h"
#include "support/TextCase.h"

#include <algorithm>
#include <cstring>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace
{

bool IsChartHeader(std::string_view line)
{
    return r8::EqualsNoCase(line, "#info=WSGE1EDT") || r8::EqualsNoCase(line, "#info=SFCCHART");
}

bool IsChartEnd(std::string_view line)
{
    return r8::EqualsNoCase(line, "#endinfo");
}

int CodeOfLetter(char letter, bool joinsRight)
{
    switch (letter)
    {
    case 'A':
        return SFC_NODE_DOUBLE;
    case 'B':
        return SFC_BEGIN_STEP;
    case 'C':
    case 'c':
        return joinsRight ? SFC_CONVERGENCE_RIGHT : SFC_CONVERGENCE;
    case 'D':
    case 'd':
        return joinsRight ? SFC_DIVERGENCE_RIGHT : SFC_DIVERGENCE;
    case 'E':
        return SFC_END_STEP;
    case 'I':
        return SFC_INIT_STEP;
    case 'J':
        return SFC_JUMP;
    case 'M':
        return SFC_MACRO;
    case 'N':
        return SFC_NOTE;
    case 'O':
        return SFC_NODE;
    case 'S':
        return SFC_STEP;
    case 'T':
        return SFC_TRANS;
    default:
        return 0;
    }
}

// AppendEscapedLineBreaks into the line: the runs between line breaks go
// in whole.
void WriteEscapedLineBreaks(CR8EditSFCLine& line, std::string_view text)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        line << text.substr(from, i - from);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        {
            line << std::string_view("\\n", 2);
            ++i;
        }
        else
            line << ' ';
        from = i + 1;
    }
    line << text.substr(from);
}

} // namespace

bool CR8EditSFCDocData::WriteChart(const R8Rect& range, CR8EditSFCFile& file) const
{
    // The range is walked twice in reading order straight from the cell
    // index; no list of its elements is made.
    const auto eachItem = [this, &range](auto&& write)
    {
        return GetCellIndex().VisitRange(range.left, range.top, range.right, range.bottom,
                                         [&write](int, int, const CR8EditSFCItem* item)
                                         {
                                             write(*item);
                                             return false;
                                         });
    };
    bool any = false;
    file.WriteLine("#info=SFCCHART");
    // Each element line is put together on the stack and written whole.
    eachItem([&](const CR8EditSFCItem& item)
    {
        any = true;
        CR8EditSFCLine line(file);
        line << '@' << SFCTypeLetter(item.GetType());
        line.Number(item.GetKey()) << ':';
        line.Number(r8sfc::RelativeCell(item.GetRow(), range.top)) << ',';
        line.Number(r8sfc::RelativeCell(item.GetColumn(), range.left)) << '=';
        line.Number(static_cast<std::uint32_t>(item.GetNumber())) << ';';
        if (const std::string* note = item.TextOf(SFC_TEXT_NOTE))
            WriteEscapedLineBreaks(line, *note);
        // An escaped note holds no line end, so the line never ends in one.
        line.End();
    });
    file.WriteLine("#endinfo");
    const CR8EditSFCProgramIndex index = MakeProgramIndex();
    std::vector<CR8EditSFCCellIndex::Cell> successors;
    eachItem([&](const CR8EditSFCItem& item)
    {
        if (!item.WriteDeclaration(file))
            return;
        item.WriteCode(file, {range.left, range.top});
        WriteNext(item, file, index, successors);
    });
    return any;
}

bool CR8EditSFCDocData::SaveToString(const R8Rect* range, std::string& text) const
{
    CR8EditSFCFile file;
    const std::size_t start = text.size();
    if (!range)
        text.reserve(start + m_textSizeHint + m_textSizeHint / 16);
    file.OpenWriteString(text);
    const R8Rect whole{0, 0, m_width, m_height};
    const bool any = WriteChart(range ? *range : whole, file);
    file.Close();
    if (!range)
        m_textSizeHint = text.size() - start;
    if (!any)
        text.clear();
    return any;
}

bool CR8EditSFCDocData::SaveToFile(const std::string& path)
{
    // The old file stays until the new one is complete on disk.
    const std::string temporary = path + ".r8save";
    CR8EditSFCFile file;
    if (!file.OpenWrite(temporary))
        return false;
    WriteChart({0, 0, m_width, m_height}, file);
    if (!file.Close() || !r8sfc::ReplaceFileWith(temporary, path))
    {
        std::remove(temporary.c_str());
        return false;
    }
    m_modified = false;
    return true;
}

bool CR8EditSFCDocData::LoadFromFile(const std::string& path)
{
    Clear();
    CR8EditSFCFile file;
    const bool opened = file.OpenRead(path);
    if (opened)
        ReadChart(file);
    DropHiddenItems();
    RebuildMatrix();
    m_modified = false;
    return opened;
}

void CR8EditSFCDocData::LoadFromText(std::string_view text)
{
    // The elements of the chart read over (an undo, a reload) are filled
    // again rather than deleted and made anew.
    RemoveAllKeepingRoom();
    m_width = 0;
    m_height = 0;
    BeginNumberBatch();
    // The chart written again is about the text it came from.
    m_textSizeHint = text.size();
    CR8EditSFCFile file;
    file.OpenReadText(text);
    // One pass: the lists grow as the elements come (the number keys are
    // put at the end, in a table sized once) and are fitted afterwards.
    ReadChart(file);
    ReleaseKeptRoom();
    FitRoom();
    EndNumberBatch();
    DropHiddenItems();
    SetNumbersFollowReadingOrder(m_readInOrder && !HasIrregularCells());
    RebuildMatrix();
}

void CR8EditSFCDocData::ReadChart(CR8EditSFCFile& file)
{
    m_readInOrder = true;
    std::int64_t last = -1;
    std::string_view line;
    while (file.ReadLine(line))
    {
        // Only lines beginning with '#' open a block; the program's other
        // lines are passed over at their first byte.
        if (line.empty() || line[0] != '#')
            continue;
        // A code block's header (by far the most common) is asked first; no
        // line is both.
        if (r8sfc::StartsWithNoCase(line, "#sfc="))
        {
            const int column = r8sfc::ReadDecimalAfter(line, '(', -1);
            const int row = r8sfc::ReadDecimalAfter(line, ',', -1);
            if (CR8EditSFCItem* item = ItemAt(column, row))
                item->ReadCode(file);
        }
        else if (IsChartHeader(line))
        {
            while (file.ReadLine(line))
            {
                if (!line.empty() && line[0] == '@')
                {
                    if (const CR8EditSFCItem* item = ReadElementLine(line, true, nullptr, nullptr))
                    {
                        const std::int64_t at =
                            std::int64_t{item->GetRow()} * SFC_MAX_COLUMNS + item->GetColumn();
                        m_readInOrder = m_readInOrder && at > last;
                        last = at;
                    }
                }
                else if (IsChartEnd(line))
                    break;
            }
        }
    }
}

namespace
{

// The fields of an element line, from the letter on.
struct ElementFields
{
    std::uint32_t key;
    std::int32_t row;
    std::int32_t column;
    std::int32_t number;
    std::string_view text;
};

// Up to nine digits at line[at], then the mark; false for anything else.
bool TakeField(std::string_view line, std::size_t& at, char mark, std::uint32_t& value)
{
    const std::size_t first = at;
    value = 0;
    while (at < line.size() && r8sfc::IsDigit(line[at]))
    {
        if (at - first == 9)
            return false;
        value = value * 10 + static_cast<std::uint32_t>(line[at] - '0');
        ++at;
    }
    if (at == first || at >= line.size() || line[at] != mark)
        return false;
    ++at;
    return true;
}

// An element line as the chart text writes it ("<letter><key>:<row>,
// <column>=<number>;<text>", plain digits that cannot overflow), read in one
// pass. Every other line is read field by field by the general rule, which
// gives the same values for this form.
bool ReadWrittenFields(std::string_view line, std::size_t letter, ElementFields& fields)
{
    if (letter >= line.size())
        return false;
    const char c = line[letter];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    std::size_t at = letter + 1;
    std::uint32_t row, column, number;
    if (!TakeField(line, at, ':', fields.key) || !TakeField(line, at, ',', row) ||
        !TakeField(line, at, '=', column) || !TakeField(line, at, ';', number))
        return false;
    fields.row = static_cast<std::int32_t>(row);
    fields.column = static_cast<std::int32_t>(column);
    fields.number = static_cast<std::int32_t>(number);
    fields.text = line.substr(at);
    return true;
}

void ReadGeneralFields(std::string_view line, std::size_t letter, ElementFields& fields)
{
    fields.key = r8sfc::ReadDecimal(line, letter + 1);
    const std::string_view rest = letter < line.size() ? line.substr(letter) : std::string_view();
    const R8Point cell = CR8EditSFCDocData::ElementLineCell(line);
    fields.row = cell.y;
    fields.column = cell.x;
    fields.number = r8sfc::ReadDecimalAfter(rest, '=', 0);
    const std::size_t semicolon = rest.find(';');
    fields.text = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
}

// Whether the note unescaped is already as ReadableNote leaves it: true
// unless the line carries a CR, LF or NUL of its own (a line read from a
// text never does).
bool UnescapesReadable(std::string_view text)
{
    for (const char c : text)
    {
        if (c == '\r' || c == '\n' || c == '\0')
            return false;
    }
    return true;
}

} // namespace

CR8EditSFCItem* CR8EditSFCDocData::ReadElementLine(std::string_view line, bool keepKeys,
                                                   const R8Point* offset, CR8EditSFCPasteMap* map)
{
    std::size_t pos = 1;
    bool joinsRight = false;
    if (pos < line.size() && line[pos] == 'R')
    {
        joinsRight = true;
        ++pos;
    }
    const char letter = pos < line.size() ? line[pos] : '\0';
    const int code = CodeOfLetter(letter, joinsRight);
    ElementFields fields;
    if (!ReadWrittenFields(line, pos, fields))
        ReadGeneralFields(line, pos, fields);
    const std::uint32_t key = fields.key;
    std::int64_t row = fields.row;
    std::int64_t column = fields.column;
    const int numberRead = fields.number;
    const std::string_view text = fields.text;

    int number = numberRead;
    if (offset)
    {
        column += offset->x;
        row += offset->y;
        if (code != SFC_JUMP)
            number = -1;
    }
    // A cell beyond the grid's limits would make the link matrix huge.
    if (column < 0 || column >= SFC_MAX_COLUMNS || row < 0 || row >= SFC_MAX_ROWS)
        return nullptr;
    const int c = static_cast<int>(column);
    const int r = static_cast<int>(row);
    m_width = std::max(m_width, c + 1);
    m_height = std::max(m_height, r + 1);

    CR8EditSFCItem* item = AddItem(code, number, c, r, m_noteParent);
    if (keepKeys && key != 0)
    {
        item->SetKey(key);
        if (key != UINT32_MAX)
            m_nextKey = std::max(m_nextKey, key + 1);
    }
    else
        item->SetKey(TakeNextKey());
    if (map)
        map->emplace_back(item, numberRead);
    if (!text.empty())
    {
        if (UnescapesReadable(text))
            item->ReadNote(text);
        else
            item->SetText(SFC_TEXT_NOTE, r8sfc::UnescapeLineBreaks(text));
    }
    return item;
}

R8Point CR8EditSFCDocData::ElementLineCell(std::string_view line)
{
    std::size_t pos = 1;
    if (pos < line.size() && line[pos] == 'R')
        ++pos;
    const std::string_view fields = pos < line.size() ? line.substr(pos) : std::string_view();
    return {r8sfc::ReadDecimalAfter(fields, ',', 0), r8sfc::ReadDecimalAfter(fields, ':', 0)};
}

R8Rect CR8EditSFCDocData::ScanExtent(std::string_view text)
{
    R8Rect extent{0, 0, 0, 0};
    CR8EditSFCFile file;
    file.OpenReadText(text);
    std::string line;
    bool inBlock = false;
    while (!inBlock && file.ReadLine(line))
        inBlock = IsChartHeader(line);
    while (inBlock && file.ReadLine(line) && !IsChartEnd(line))
    {
        extent.right = std::max(extent.right, r8sfc::ReadDecimalAfter(line, ',', 0));
        extent.bottom = std::max(extent.bottom, r8sfc::ReadDecimalAfter(line, ':', 0));
    }
    // Nothing can stand beyond the limits, so no caller needs to test there.
    extent.right = std::min(extent.right, SFC_MAX_COLUMNS - 1);
    extent.bottom = std::min(extent.bottom, SFC_MAX_ROWS - 1);
    return extent;
}
