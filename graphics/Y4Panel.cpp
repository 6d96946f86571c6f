/*
 * Splits a panel's property text into the panel's own pairs and one description per member, builds
 * the members through the object factory, lays them out inside the etched frame, and passes
 * drawing, bindings, leaving live mode and pointer events on to them. MemberRect is the one layout
 * rule: drawing, hit testing, pointer routing and FindPartRect all call it with the panel's
 * rectangle, so they agree on where each member lies. m_pressed remembers the member a press
 * landed on, so later moves and the release still reach it. Rebuilding the members or leaving live
 * mode clears it, because it points into m_members.
 */
#include "graphics/Y4Panel.h"

#include "graphics/Y4Factory.h"
#include "graphics/Y4Paint.h"
#include "support/TextCase.h"
#include "support/TextTrim.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace
{

constexpr std::string_view kCreate = "CREATEACTIVEX";

// The type a member line names, or empty when the line starts no member.
std::string MemberType(const std::string& line)
{
    // The keyword is matched without regard to case, and the returned type comes back upper-cased:
    // "  createActiveX y4gauge " gives "Y4GAUGE". A bare keyword with nothing after it gives an
    // empty type, so that line is taken as an ordinary line.
    const std::string upper = r8::ToUpperAscii(std::string(r8::Trim(line)));
    if (upper.rfind(kCreate, 0) != 0)
        return std::string();
    return std::string(r8::Trim(std::string_view(upper).substr(kCreate.size())));
}

} // namespace

// Lines before the first member line belong to the panel. Each line after a member line belongs to
// that member until the next member line.
void CY4Panel::ApplyPropertyText(const std::string& text, int mode)
{
    std::string own;
    std::vector<std::pair<std::string, std::string>> described; // type, properties
    std::size_t i = 0;
    bool inMember = false;
    while (i < text.size())
    {
        // The last line may lack a '\n'. It then ends at the text's end, and i = end + 1 passes
        // the size, which ends the loop. A trailing '\n' adds no empty line.
        std::size_t end = text.find('\n', i);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(i, end - i);
        i = end + 1;
        const std::string type = MemberType(line);
        if (!type.empty())
        {
            inMember = true;
            // Members over the limit still get an entry, with an empty type. Their lines are then
            // swallowed instead of being added to the previous member or to the panel, and the
            // build loop below skips them.
            if (described.size() < kMaxMembers)
                described.emplace_back(type, std::string());
            else
                described.emplace_back(std::string(), std::string()); // counted, then dropped
            continue;
        }
        // back() is valid here because inMember only becomes true after an entry has been added.
        std::string& into = inMember ? described.back().second : own;
        into += line;
        into += '\n';
    }
    CY4Object::ApplyPropertyText(own, mode);
    // A merge that names no members keeps the current ones. A replace, or any text with member
    // lines, rebuilds them all, so a replace without member lines leaves the panel empty.
    if (mode == CY4Properties::kMerge && described.empty())
        return;
    // Cleared before the members are destroyed, since it points at one of them.
    m_pressed = nullptr;
    m_members.clear();
    for (const auto& [type, properties] : described)
    {
        if (type.empty() || m_members.size() >= kMaxMembers)
            continue;
        // Each member gets exactly its own lines, replacing its defaults, between BeginSetup and
        // EndSetup.
        std::unique_ptr<CY4Object> member = y4::CreateObject(type);
        member->BeginSetup();
        member->SetProperties(properties, CY4Properties::kReplace);
        member->EndSetup();
        m_members.push_back(std::move(member));
    }
}

// The same TextHeight call as DrawObject, so the inside starts 3 pixels below the title line and
// keeps a 5-pixel margin on the other three sides.
RECT CY4Panel::Inside(const RECT& rect) const
{
    const int text = TextHeight(rect, 0.12, 9, 14);
    return RECT{rect.left + 5, rect.top + text + 3, rect.right - 5, rect.bottom - 5};
}

RECT CY4Panel::MemberRect(std::size_t i, const RECT& rect) const
{
    if (i >= m_members.size())
        return RECT{0, 0, 0, 0};
    const RECT in = Inside(rect);
    const int w = std::max<int>(0, in.right - in.left);
    const int h = std::max<int>(0, in.bottom - in.top);
    // PLACE must hold four comma-separated numbers, each clamped to 0..100. A word that does not
    // parse stops the reading, and fewer than four numbers fall back to the grid.
    const std::string place = m_members[i]->GetProperties().Text("PLACE");
    double part[4] = {};
    int got = 0;
    if (!place.empty())
    {
        std::stringstream words(place);
        std::string word;
        while (got < 4 && std::getline(words, word, ','))
        {
            char* end = nullptr;
            const double v = std::strtod(word.c_str(), &end);
            if (end == word.c_str() || *end != '\0' || !std::isfinite(v))
                break;
            part[got++] = std::clamp(v, 0.0, 100.0);
        }
    }
    if (got == 4)
    {
        const auto at = [](int from, int size, double percent)
        { return from + static_cast<int>(std::lround(size * percent / 100.0)); };
        // Right and bottom are capped at 100 per cent, so a member never leaves the inside. With
        // the inside at left 10 and 200 wide, PLACE=25,0,50,100 gives left 60 and right 160.
        return RECT{at(in.left, w, part[0]), at(in.top, h, part[1]),
                    at(in.left, w, std::min(100.0, part[0] + part[2])),
                    at(in.top, h, std::min(100.0, part[1] + part[3]))};
    }
    const int n = static_cast<int>(m_members.size());
    // COLUMNS is clamped to 0..64, and zero or a missing value means ceil(sqrt(n)). With 5 members
    // there are 3 columns and 2 rows, and member 4 sits in column 1 of row 1.
    int columns = static_cast<int>(std::clamp(GetProperties().Number("COLUMNS", 0.0), 0.0, 64.0));
    if (columns <= 0)
        columns = static_cast<int>(std::ceil(std::sqrt(double(n))));
    const int rows = (n + columns - 1) / columns;
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    const int gap = 3;
    // The integer edges w * column / columns are shared by neighbouring cells. Only inner edges
    // lose gap / 2 (1 pixel), so outer cells reach the inside's border.
    return RECT{in.left + w * column / columns + (column > 0 ? gap / 2 : 0),
                in.top + h * row / rows + (row > 0 ? gap / 2 : 0),
                in.left + w * (column + 1) / columns - (column + 1 < columns ? gap / 2 : 0),
                in.top + h * (row + 1) / rows - (row + 1 < rows ? gap / 2 : 0)};
}

void CY4Panel::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const COLORREF back = p.Color("BACK", RGB(240, 240, 240));
    const COLORREF frame = p.Color("FRAME", RGB(128, 128, 128));
    const COLORREF ink = p.Color("COLOR", RGB(0, 0, 0));
    paint.Fill(rect, back);
    const int text = TextHeight(rect, 0.12, 9, 14);
    // An etched frame through the middle of the title line, the title
    // standing in a gap of it.
    const int y = rect.top + text / 2 + 1;
    // Drawn in the frame colour, then in white one pixel down and to the right, then in the frame
    // colour again so the dark line wins where the two overlap, which gives the etched look.
    const RECT outer = {rect.left + 1, y, rect.right - 1, rect.bottom - 1};
    paint.Frame(outer, frame);
    paint.Frame(RECT{outer.left + 1, outer.top + 1, outer.right + 1, outer.bottom + 1},
                RGB(255, 255, 255));
    paint.Frame(outer, frame);
    std::string title = p.Text("TITLE");
    if (title.empty())
        title = Label();
    if (!title.empty())
    {
        HDC dc = paint.GetDC();
        SIZE size = {0, 0};
        HFONT font = paint.GetGDI() != nullptr
                         ? paint.GetGDI()->LoadFont(paint.GetGDI()->GetFontName(51), text)
                         : nullptr;
        // The stock GUI font stands in when no wrapper or no font is available. The old font is
        // put back right after measuring.
        HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(DEFAULT_GUI_FONT));
        GetTextExtentPoint32A(dc, title.c_str(), static_cast<int>(title.size()), &size);
        SelectObject(dc, old);
        // The gap is the title's width plus padding, stopping 6 pixels short of the right edge.
        // Filling it with the background blanks the frame line behind the title.
        const int right = std::min<int>(rect.left + 12 + size.cx + 4, rect.right - 6);
        paint.Fill(RECT{rect.left + 8, rect.top, right, rect.top + text + 2}, back);
        paint.Text(RECT{rect.left + 10, rect.top, right, rect.top + text + 2}, title,
                   DT_LEFT | DT_SINGLELINE, ink, text);
    }
    for (std::size_t i = 0; i < m_members.size(); ++i)
    {
        const RECT r = MemberRect(i, rect);
        // Members are drawn only with a wrapper, because Draw takes it by reference.
        if (paint.GetGDI() != nullptr)
            m_members[i]->Draw(paint.GetDC(), r, *paint.GetGDI());
    }
}

void CY4Panel::CollectBindings(std::vector<CY4Binding>& out)
{
    // The panel's own bindings come first, then each member's, in member order.
    CY4Object::CollectBindings(out);
    for (const auto& member : m_members)
        member->CollectBindings(out);
}

void CY4Panel::LeaveLive()
{
    m_pressed = nullptr;
    for (const auto& member : m_members)
        member->LeaveLive();
    // The pressed member is dropped and each member leaves live mode before the panel itself does.
    CY4Object::LeaveLive();
}

bool CY4Panel::TakesPointer(POINT pt, const RECT& rect) const
{
    // The first member whose rectangle holds the point decides. Grid cells do not overlap, but
    // PLACE rectangles may, and then the earlier member wins, just as in OnPointer's press search.
    for (std::size_t i = 0; i < m_members.size(); ++i)
    {
        const RECT r = MemberRect(i, rect);
        if (PtInRect(&r, pt))
            return m_members[i]->TakesPointer(pt, r);
    }
    return false;
}

CY4Use CY4Panel::OnPointer(Y4Pointer what, POINT pt, const RECT& rect)
{
    if (what == Y4Pointer::down)
    {
        m_pressed = nullptr;
        for (std::size_t i = 0; i < m_members.size() && m_pressed == nullptr; ++i)
        {
            const RECT r = MemberRect(i, rect);
            if (PtInRect(&r, pt))
                m_pressed = m_members[i].get();
        }
    }
    // Taken before a release clears m_pressed, so the release still reaches the member that was
    // pressed. Without a press, the result is an empty CY4Use.
    CY4Object* member = m_pressed;
    if (what == Y4Pointer::up)
        m_pressed = nullptr;
    RECT r;
    if (member == nullptr || !FindPartRect(member, rect, r))
        return CY4Use{};
    return member->OnPointer(what, pt, r);
}

bool CY4Panel::FindPartRect(const CY4Object* part, const RECT& rect, RECT& out) const
{
    // The base class's answer comes first. After that, only direct members are matched, and each
    // one's rectangle comes from MemberRect.
    if (CY4Object::FindPartRect(part, rect, out))
        return true;
    for (std::size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].get() == part)
        {
            out = MemberRect(i, rect);
            return true;
        }
    return false;
}
