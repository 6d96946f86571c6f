#include "chart/R8EditSFCItemStep.h"

#include "chart/R8EditSFCFile.h"
#include "chart/R8SFCText.h"

#include <string_view>
#include <utility>
#include <vector>

namespace
{

// Which field a line of a step's block switches to (a text index), or -1
// for a line of code.
int ActionMarker(std::string_view line)
{
    // Every marker begins with two underscores: most lines are decided there.
    if (line.size() < 3 || line[0] != '_' || line[1] != '_')
        return -1;
    // "__BEGIN_" and then P1, N or P0 (each without regard to case): the
    // common head is compared once, the rest by its bytes.
    if (r8sfc::StartsWithNoCase(line, "__BEGIN_"))
    {
        const auto upper = [&line](std::size_t i)
        { return i < line.size() ? static_cast<char>(line[i] & ~0x20) : '\0'; };
        if (upper(8) == 'P' && line.size() >= 10 && line[9] == '1')
            return SFC_TEXT_P1;
        if (upper(8) == 'N')
            return SFC_TEXT_N;
        if (upper(8) == 'P' && line.size() >= 10 && line[9] == '0')
            return SFC_TEXT_P0;
        return -1;
    }
    if (r8sfc::StartsWithNoCase(line, "__END_ACTION"))
        return SFC_TEXT_MAIN;
    return -1;
}

} // namespace

void CR8EditSFCItemStep::ReadCode(CR8EditSFCFile& file)
{
    m_main.clear();
    if (m_qualified)
    {
        for (std::string& action : *m_qualified)
            action.clear();
    }
    const std::vector<std::string_view>& lines = file.ReadLinesUntil("#sfc=end");
    // The room each field needs is summed first, so each is made once
    // rather than grown line by line.
    std::size_t sizes[SFC_TEXT_P0 + 1] = {};
    int current = SFC_TEXT_MAIN;
    for (std::string_view line : lines)
    {
        const int marker = ActionMarker(line);
        if (marker >= 0)
            current = marker;
        else
            sizes[current] += line.size() + 2;
    }
    std::string* field = &m_main;
    field->reserve(sizes[SFC_TEXT_MAIN]);
    for (std::string_view line : lines)
    {
        const int marker = ActionMarker(line);
        if (marker >= 0)
        {
            field = Field(marker);
            if (field->empty())
                field->reserve(sizes[marker]);
        }
        else
        {
            // Leading empty lines are dropped: a block always holds the main
            // action's line, even when that action is empty.
            *field += line;
            if (!field->empty())
                *field += "\r\n";
        }
    }
}

bool CR8EditSFCItemStep::Recycle()
{
    m_note.clear();
    m_main.clear();
    // Emptied actions read and write as a step without them does; the block
    // is kept only when it served actions before, which the same chart loaded
    // again (an undo) will give it again.
    if (m_qualified)
    {
        for (std::string& action : *m_qualified)
            action.clear();
    }
    m_activity = 0;
    return CR8EditSFCItem::Recycle();
}

bool CR8EditSFCItemStep::SetActivity(int value)
{
    if (IsMacroCode())
        return false;
    bool changed = m_activity != value;
    m_activity = value;
    return changed;
}

namespace
{

// Where a qualified action of a step lies in its block of them, or -1.
int QualifiedSlot(int index)
{
    switch (index)
    {
    case SFC_TEXT_P1:
        return 0;
    case SFC_TEXT_N:
        return 1;
    case SFC_TEXT_P0:
        return 2;
    default:
        return -1;
    }
}

const std::string kNoAction;

} // namespace

std::string* CR8EditSFCItemStep::Field(int index)
{
    const int slot = QualifiedSlot(index);
    if (slot < 0)
        return const_cast<std::string*>(std::as_const(*this).Field(index));
    if (!m_qualified)
        m_qualified = std::make_unique<std::array<std::string, 3>>();
    return &(*m_qualified)[static_cast<std::size_t>(slot)];
}

const std::string* CR8EditSFCItemStep::Field(int index) const
{
    switch (index)
    {
    case SFC_TEXT_MAIN:
        return &m_main;
    case SFC_TEXT_NOTE:
        return &m_note;
    default:
        break;
    }
    const int slot = QualifiedSlot(index);
    if (slot < 0)
        return nullptr;
    return m_qualified ? &(*m_qualified)[static_cast<std::size_t>(slot)] : &kNoAction;
}

bool CR8EditSFCItemStep::HasQualifiedActions() const
{
    return m_qualified &&
           !((*m_qualified)[0].empty() && (*m_qualified)[1].empty() && (*m_qualified)[2].empty());
}

void CR8EditSFCItemStep::SetText(int index, const std::string& text)
{
    std::string readable =
        index == SFC_TEXT_NOTE ? r8sfc::ReadableNote(text) : r8sfc::ReadableCode(text, true);
    // An empty qualified action needs no block made for it.
    if (readable.empty() && QualifiedSlot(index) >= 0 && !m_qualified)
        return;
    if (std::string* field = Field(index))
        *field = std::move(readable);
}

void CR8EditSFCItemStep::ReadNote(std::string_view escaped)
{
    m_note.clear();
    r8sfc::AppendUnescapedLineBreaks(m_note, escaped);
}

const std::string* CR8EditSFCItemStep::TextOf(int index) const
{
    const std::string* field = Field(index);
    if (!field)
        return nullptr;
    return IsMacroCode() ? &m_note : field;
}

int CR8EditSFCItemStep::GetLanguage(int index) const
{
    if (IsMacroCode() || index == SFC_TEXT_NOTE)
        return 0;
    const std::string* field = Field(index);
    return field ? SFCCodeLanguage(*field) : 0;
}

void CR8EditSFCItemStep::WriteCode(CR8EditSFCFile& file, R8Point origin) const
{
    if (IsMacroCode())
        return;
    const bool qualified = HasQualifiedActions();
    if (m_main.empty() && !qualified)
        return;
    WriteBlockHeader(file, "GS", origin);
    file.WriteLine(m_main);
    if (!qualified)
    {
        file.WriteLine("#sfc=end\r\n");
        return;
    }
    const std::pair<const char*, const std::string*> actions[] = {
        {"__BEGIN_P1", &(*m_qualified)[0]},
        {"__BEGIN_N", &(*m_qualified)[1]},
        {"__BEGIN_P0", &(*m_qualified)[2]}};
    for (const auto& [keyword, text] : actions)
    {
        if (text->empty())
            continue;
        file.WriteLine(keyword);
        file.WriteLine(*text);
        file.WriteLine("__END_ACTION\r\n");
    }
    file.WriteLine("#sfc=end\r\n");
}

bool CR8EditSFCItemStep::WriteDeclaration(CR8EditSFCFile& file) const
{
    switch (GetType())
    {
    case SFC_STEP:
    case SFC_BEGIN_STEP:
    case SFC_END_STEP:
        WriteNamedLine(file, "_step ", "GS");
        return true;
    case SFC_INIT_STEP:
        WriteNamedLine(file, "_step _init ", "GS");
        return true;
    default:
        return false;
    }
}

bool CR8EditSFCItemStep::GetRefRect(const CR8EditSFCItemView& view, R8Rect& rect) const
{
    const R8Rect cell = view.GetCellRect(GetColumn(), GetRow());
    const int u = view.GetSymbolSize();
    const int a = SFCArrowSize(u);
    rect = {cell.left, cell.top, cell.left + u, cell.top + u};
    rect.Deflate(a + 1, a + 1);
    if (GetType() == SFC_MACRO)
        rect.Deflate(0, 3);
    else if (GetType() == SFC_INIT_STEP)
        rect.Deflate(3, 3);
    return true;
}

int CR8EditSFCItemStep::HitTestText(const R8Rect& rect, int x, int y,
                                    const CR8EditSFCItemView& view) const
{
    const int u = view.GetSymbolSize();
    const int a = SFCArrowSize(u);
    if (rect.Width() < 2 * u)
        return -1;
    const int qualifierWidth = view.GetTextBoxWidth(" Act.");
    const int x0 = rect.left + u + a;
    if (x < x0)
        return -1;
    const int mode = view.GetDisplayMode();
    if (mode == 1)
        return SFC_TEXT_NOTE;
    if (mode == 2)
        return SFC_TEXT_MAIN;
    if (IsMacroCode())
        return -1;
    if (x >= x0 + qualifierWidth)
        return SFC_TEXT_NOTE;
    const int h = rect.Height();
    if (y < rect.top + h / 4)
        return SFC_TEXT_MAIN;
    if (y > rect.top + 3 * h / 4)
        return SFC_TEXT_P0;
    if (y < rect.top + h / 2)
        return SFC_TEXT_P1;
    return SFC_TEXT_N;
}

bool CR8EditSFCItemStep::CanSwapStyle() const
{
    return GetType() == SFC_STEP || GetType() == SFC_INIT_STEP;
}

bool CR8EditSFCItemStep::SwapStyle()
{
    if (GetType() == SFC_STEP)
        StoreType(SFC_INIT_STEP);
    else if (GetType() == SFC_INIT_STEP)
        StoreType(SFC_STEP);
    else
        return false;
    return true;
}
