/*
 * Draws one chart item into one cell through a canvas wrapper, with sizes and modes from a paint
 * style. PaintItem picks the routine by item kind: steps and macros get a framed number and, in
 * wide cells, a rounded action box. Transitions get a bar, a number and a condition box, jumps an
 * arrowhead and a target label, notes a comment box, and anything else only its link lines. The
 * style's u, the side of the square symbol area, and a, the inset around symbols, drive every
 * coordinate. Marks are painted over the symbols with their pen and brush held by SelectedObjects.
 */
#include "sfcview/R8EditSFCItemPainter.h"

#include "chart/R8EditSFCDocData.h"
#include "chart/R8EditSFCItemNote.h"
#include "chart/R8SFCText.h"
#include "sfcview/R8CommentBox.h"

#include <algorithm>
#include <string_view>

namespace
{

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_EXPANDTABS;
constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// The texts an empty program of the ladder and flow editors leaves behind.
constexpr std::string_view kEmptyHeaders[] = {
    "#info=WSED1EDT\r\n#endinfo\r\n",
    "#info=LDEDIT\r\nBOF\r\nEOF\r\n#endinfo\r\n",
};

// Removes every occurrence of each header, restarting the search after each erase so that a header
// an erase brings together goes too. HoldsCode relies on this so that a text made only of these
// headers counts as empty.
std::string WithoutEmptyHeaders(std::string text)
{
    for (std::string_view header : kEmptyHeaders)
    {
        for (std::size_t at = text.find(header); at != std::string::npos; at = text.find(header))
            text.erase(at, header.size());
    }
    return text;
}

// Trailing line ends removed (condition texts).
std::string TrimLineEnds(std::string text)
{
    // Only CR and LF are removed, so "x=1" followed by two line breaks gives "x=1", but trailing
    // blanks stay.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

std::string Number(int n)
{
    return std::to_string(static_cast<unsigned>(n));
}

// Selects a pen and a brush into the DC for one scope and selects the previous ones back when
// destroyed; it deletes neither, and copying is blocked so the restore happens once.
class SelectedObjects
{
public:
    SelectedObjects(HDC dc, HGDIOBJ pen, HGDIOBJ brush)
        : m_dc(dc), m_pen(SelectObject(dc, pen)), m_brush(SelectObject(dc, brush))
    {
    }
    ~SelectedObjects()
    {
        SelectObject(m_dc, m_pen);
        SelectObject(m_dc, m_brush);
    }
    SelectedObjects(const SelectedObjects&) = delete;
    SelectedObjects& operator=(const SelectedObjects&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_pen;
    HGDIOBJ m_brush;
};

} // namespace

CR8EditSFCItemPainter::CR8EditSFCItemPainter(CR8EditSFCCanvas& canvas,
                                             const CR8EditSFCPaintStyle& style)
    : m_canvas(canvas), m_style(style)
{
}

bool CR8EditSFCItemPainter::HoldsCode(const std::string& code)
{
    return !WithoutEmptyHeaders(code).empty();
}

std::string CR8EditSFCItemPainter::TransitionText(const CR8EditSFCItem& trans,
                                                  std::uint16_t display, bool offscreen)
{
    // Display 1 shows the note. A condition in language 2 or 4 shows the placeholder, and because
    // that check comes first, a picture falls back to the note only for an empty condition in
    // another language.
    if (display == 1)
        return TrimLineEnds(trans.GetText(SFC_TEXT_NOTE));
    std::string condition = TrimLineEnds(trans.GetText(SFC_TEXT_MAIN));
    const int language = trans.GetLanguage(SFC_TEXT_MAIN);
    if (language == 2 || language == 4)
        return "...LD...";
    if (offscreen && condition.empty())
        return TrimLineEnds(trans.GetText(SFC_TEXT_NOTE));
    return condition;
}

std::string CR8EditSFCItemPainter::JumpLabel(const CR8EditSFCItem& jump,
                                             const CR8EditSFCDocData* document)
{
    if (document == nullptr || document->FindByNumber(SFC_STEP, jump.GetNumber()) == nullptr)
        return "??";
    return Number(jump.GetNumber());
}

void CR8EditSFCItemPainter::PaintItem(const CR8EditSFCItem& item, const RECT& cell,
                                      std::uint16_t link)
{
    if (item.IsStep() || item.IsMacro())
        PaintStep(item, cell, link);
    else if (item.IsTrans())
        PaintTrans(item, cell);
    else if (item.IsJump())
        PaintJump(item, cell);
    else if (item.IsNote())
        PaintNote(static_cast<const CR8EditSFCItemNote&>(item), cell);
    else
        PaintLinks(cell, link);
}

void CR8EditSFCItemPainter::PaintLinks(const RECT& cell, std::uint16_t link)
{
    const int u = m_style.u;
    const int a = m_style.a;
    const int x = cell.left + u / 2;
    const int yc = cell.top + u / 2;
    const bool line = (link & LINK_HLINE) != 0;
    const bool used = (link & LINK_USED) != 0;
    const bool doubled = (link & LINK_DOUBLE) != 0;
    // A vertical that only crosses a horizontal line stops short of it.
    if (link & LINK_VUPPER)
        m_canvas.LinkV(x, cell.top, line && !used ? yc - 4 : (doubled ? yc - 2 : yc));
    // With u 32 the centre lies 16 below the top. The upper half ends at 12 when it crosses an
    // unused horizontal, at 14 under a double line drawn at 14 and 18, else at 16; the lower half
    // starts at 21, 19 or 16 the same way.
    if (link & LINK_VLOWER)
        m_canvas.LinkV(x, line && !used ? yc + 5 : (doubled ? yc + 3 : yc), cell.bottom);
    if (!line)
        return;
    // A used or boxed cell not fed from the left starts its horizontal 2a in, clear of the symbol;
    // the line runs to the cell's right edge or stops after the first u.
    const bool starts = (link & (LINK_USED | LINK_BOX)) != 0 && (link & LINK_FROM_LEFT) == 0;
    const int x0 = cell.left + (starts ? 2 * a : 0);
    const int x1 = (link & LINK_HRIGHT) != 0 ? cell.right : cell.left + u;
    if (!doubled)
    {
        m_canvas.LinkH(x0, x1, yc);
        return;
    }
    m_canvas.HLine(x0, x1, yc - 2, kBlack);
    m_canvas.HLine(x0, x1, yc + 2, kBlack);
}

void CR8EditSFCItemPainter::PaintStep(const CR8EditSFCItem& step, const RECT& cell,
                                      std::uint16_t link)
{
    const int u = m_style.u;
    const int a = m_style.a;
    const bool active = step.GetActivity() != 0;
    const COLORREF ink = m_canvas.Ink(active ? kActiveFrame : kStepFrame);
    const COLORREF gradient = active ? kActiveGradient : kStepGradient;
    const COLORREF fill = active ? kActiveBox : kStepBox;

    RECT frame = {cell.left, cell.top, cell.left + u, cell.top + u};
    // With u 32 and a 4 the frame spans 4 to 28 from the cell's corner.
    InflateRect(&frame, -a, -a);
    m_canvas.Frame(frame, ink);
    RECT inside = frame;
    InflateRect(&inside, -1, -1);
    // A macro gets a second frame 3 pixels shorter at top and bottom, a marked step one inset 3
    // all round; inside follows the innermost frame so the gradient and number sit within it.
    if (link & KIND_MACRO)
    {
        RECT second = {frame.left, frame.top + 3, frame.right, frame.bottom - 3};
        m_canvas.Frame(second, ink);
        inside = second;
        InflateRect(&inside, -1, -1);
    }
    else if (link & KIND_MARK)
    {
        RECT second = frame;
        InflateRect(&second, -3, -3);
        m_canvas.Frame(second, ink);
        inside = second;
        InflateRect(&inside, -1, -1);
    }
    if (!m_canvas.IsBlackWhite())
        m_canvas.GradientRows(inside, kWhite, gradient);
    m_canvas.Text(inside, Number(step.GetNumber()), kOneLine | DT_CENTER | DT_VCENTER, ink,
                  m_style.chartFont);
    if (step.IsLocked())
        LockMark(inside.left, inside.top);
    if (step.IsBookmark())
        BookmarkMark(cell.left, cell.top);

    const int x = cell.left + u / 2;
    // The connectors run from the cell edge to the frame, which sits a in from the square's top
    // and bottom.
    if (link & LINK_UP)
        m_canvas.LinkV(x, cell.top, cell.top + a);
    if (link & LINK_DOWN)
        m_canvas.LinkV(x, cell.top + u - a, cell.bottom);

    // The action box needs at least two units of width, one for the symbol and one for the box.
    if (cell.right - cell.left >= 2 * u)
        PaintStepBox(step, cell, ink, gradient, fill);
}

void CR8EditSFCItemPainter::PaintStepBox(const CR8EditSFCItem& step, const RECT& cell, COLORREF ink,
                                         COLORREF gradient, COLORREF fill)
{
    const int u = m_style.u;
    const int a = m_style.a;
    HDC dc = m_canvas.GetDC();
    // The stub joins the frame's right edge at left + u - a to the box's left edge at left + u +
    // a.
    m_canvas.HLine(cell.left + u - a, cell.left + u + a, cell.top + u / 2, ink);
    RECT box = {cell.left + u, cell.top, cell.right, cell.bottom};
    InflateRect(&box, -a, -a);
    // A box under 4 pixels in either direction gets no outline and no text.
    if (box.right - box.left < 4 || box.bottom - box.top < 4)
        return;
    {
        // The pen and brush stay selected only for the RoundRect inside these braces.
        SelectedObjects objects(dc, m_canvas.SolidPen(ink),
                                m_canvas.SolidBrush(m_canvas.Paper(fill)));
        RoundRect(dc, box.left, box.top, box.right, box.bottom, 10, 10);
    }

    const std::string note = r8sfc::TrimRight(step.GetText(SFC_TEXT_NOTE));
    RECT whole = {box.left + 3, box.top + 1, box.right - 3, box.bottom - 1};
    // Display 1 and macros show the note alone; display 2 shows the main action alone.
    if (m_style.display == 1 || step.IsMacro())
    {
        BoxText(whole, note, ink, false);
        return;
    }
    const std::string main = r8sfc::TrimRight(step.GetText(SFC_TEXT_MAIN));
    if (m_style.display == 2)
    {
        BoxText(whole, main, ink, false);
        return;
    }
    // The flags follow the row order Act., P1, N, P0: the main action counts when non-empty after
    // trimming, the other three when HoldsCode finds more than the empty headers.
    const bool has[4] = {!main.empty(), HoldsCode(step.GetText(SFC_TEXT_P1)),
                         HoldsCode(step.GetText(SFC_TEXT_N)), HoldsCode(step.GetText(SFC_TEXT_P0))};
    if (m_style.offscreen)
    {
        // A picture shows the one text a simple step has, over the whole box:
        // its main action when it has nothing else, or its note when it has
        // no code at all.
        if (has[0] && !has[1] && !has[2] && !has[3] && note.empty())
        {
            BoxText(whole, main, ink, false);
            return;
        }
        if (!has[0] && !has[1] && !has[2] && !has[3] && !note.empty())
        {
            BoxText(whole, note, ink, false);
            return;
        }
    }

    // The qualifier column: one row per action kind, filled when it holds code.
    const RECT column = {box.left, box.top,
                         std::min<LONG>(box.left + m_style.qualifierWidth, box.right), box.bottom};
    const int height = column.bottom - column.top;
    static const char* const kLabels[4] = {" Act.", " P1", " N", " P0"};
    {
        CR8SavedDC saved(dc);
        // The fills stay inside the rounded outline. Regions take device
        // coordinates; pictures draw with a shifted origin.
        POINT corners[2] = {{box.left + 1, box.top + 1}, {box.right, box.bottom}};
        LPtoDP(dc, corners, 2);
        if (HRGN round =
                CreateRoundRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y, 9, 9))
        {
            ExtSelectClipRgn(dc, round, RGN_AND);
            // The region can be deleted at once because ExtSelectClipRgn keeps its own copy.
            DeleteObject(round);
        }
        for (int i = 0; i < 4; ++i)
        {
            // Rows split the height by integer division and the last takes the rest: a height of
            // 30 gives row tops at 0, 7, 15 and 22.
            RECT row = {column.left, column.top + i * height / 4, column.right,
                        i == 3 ? column.bottom : column.top + (i + 1) * height / 4};
            if (has[i])
            {
                // The fill starts one pixel in at top and left, leaving the separator and outline
                // visible.
                RECT inner = {row.left + 1, row.top + 1, row.right, row.bottom};
                m_canvas.Fill(inner, m_canvas.Paper(gradient));
            }
            if (i > 0)
                m_canvas.HLine(row.left, row.right, row.top, ink);
            m_canvas.Text(row, kLabels[i], kOneLine | DT_LEFT | DT_VCENTER, ink,
                          m_style.textBoxFont);
        }
    }
    // This line is drawn after the block that holds the rounded clip.
    m_canvas.VLine(column.right, column.top, column.bottom, ink);
    const RECT noteRect = {column.right + 2, box.top + 1, box.right - 3, box.bottom - 1};
    BoxText(noteRect, note, ink, false);
}

void CR8EditSFCItemPainter::PaintTrans(const CR8EditSFCItem& trans, const RECT& cell)
{
    const int u = m_style.u;
    const int a = m_style.a;
    const COLORREF ink = m_canvas.Ink(kTransText);
    m_canvas.LinkV(cell.left + u / 2, cell.top, cell.bottom);
    const int middle = cell.top + (cell.bottom - cell.top) / 2;
    // The bar is 4 pixels high, from 3 above to 1 below the middle, and spans u/4 + 2 to 3u/4.
    const RECT bar = {cell.left + u / 4 + 2, middle - 3, cell.left + 3 * u / 4, middle + 1};
    m_canvas.Fill(bar, ink);
    // The number sits under the bar, right-aligned up to 2 pixels left of the link line.
    const RECT number = {cell.left, middle + 1, cell.left + u / 2 - 2, cell.bottom};
    m_canvas.Text(number, Number(trans.GetNumber()), kOneLine | DT_RIGHT | DT_TOP, ink,
                  m_style.chartFont);
    if (trans.IsLocked())
        LockMark(number.left, number.top);
    if (trans.GetLiveValue())
        OnlineMark(cell, 1);
    // The breakpoint dot is full red only when the online state is 1, and the tracepoint is drawn
    // only when there is no breakpoint.
    if (trans.IsOnlineStateA())
        BreakpointMark(bar, trans.GetOnlineState() == 1);
    else if (trans.IsOnlineStateB())
        TracepointMark(bar);
    if (trans.IsBookmark())
        BookmarkMark(cell.left, cell.top);

    if (cell.right - cell.left < 2 * u)
        return;
    RECT box = {cell.left + u, cell.top, cell.right, cell.bottom};
    InflateRect(&box, -a, -a);
    m_canvas.Fill(box, m_canvas.IsBlackWhite() ? m_canvas.SolidBrush(kWhite)
                                               : m_canvas.GetGDI().GetBrush(3));
    RECT text = box;
    InflateRect(&text, -1, -1);
    const std::string shown = TransitionText(trans, m_style.display, m_style.offscreen);
    // A condition with no line break is centred by the single-line flags; one with breaks is
    // wrapped and centred by BoxText.
    if (shown.find_first_of("\r\n") == std::string::npos)
        m_canvas.Text(text, shown, kOneLine | DT_LEFT | DT_VCENTER | DT_EXPANDTABS, ink,
                      m_style.textBoxFont);
    else
        BoxText(text, shown, ink, true);
}

void CR8EditSFCItemPainter::PaintJump(const CR8EditSFCItem& jump, const RECT& cell)
{
    const int u = m_style.u;
    const int a = m_style.a;
    const int x = cell.left + u / 2;
    const int yc = cell.top + u / 2;
    HDC dc = m_canvas.GetDC();
    m_canvas.LinkV(x, cell.top, yc);
    // The tip is at the centre and the sides reach 2a up and 2a out, so with a 0 no head is drawn.
    if (a > 0)
    {
        SelectedObjects objects(dc, GetStockObject(BLACK_PEN), GetStockObject(BLACK_BRUSH));
        const POINT head[3] = {{x, yc}, {x - 2 * a, yc - 2 * a}, {x + 2 * a, yc - 2 * a}};
        Polygon(dc, head, 3);
    }
    TEXTMETRICA metrics = {};
    // The chart font is selected only long enough to read its height, which sets how far below the
    // centre the label reaches.
    HGDIOBJ old = m_style.chartFont != nullptr ? SelectObject(dc, m_style.chartFont) : nullptr;
    GetTextMetricsA(dc, &metrics);
    if (old != nullptr)
        SelectObject(dc, old);
    const RECT label = {cell.left + 2 * a, yc, cell.left + u - 2 * a,
                        static_cast<LONG>(yc + metrics.tmHeight)};
    if (m_canvas.IsBlackWhite())
        m_canvas.Frame(label, kBlack);
    else
        m_canvas.Fill(label, m_canvas.GetGDI().GradientColor(5, 10, kWhite, kStepGradient));
    m_canvas.Text(label, JumpLabel(jump, m_style.document), kOneLine | DT_CENTER | DT_VCENTER,
                  m_canvas.Ink(kJumpLabel), m_style.chartFont);
    if (jump.IsBookmark())
        BookmarkMark(cell.left, cell.top);
}

void CR8EditSFCItemPainter::PaintNote(const CR8EditSFCItemNote& note, const RECT& cell)
{
    RECT rect = cell;
    InflateRect(&rect, -3, -3);
    HDC dc = m_canvas.GetDC();
    HGDIOBJ old = m_style.textBoxFont != nullptr ? SelectObject(dc, m_style.textBoxFont) : nullptr;
    const BOOL blackWhite = m_canvas.IsBlackWhite() ? TRUE : FALSE;
    // Only the window's own paint has the note where its object's window goes.
    const bool placeWindow = !m_style.offscreen;
    if (auto* box = dynamic_cast<CR8CommentBox*>(note.GetNoteBox()))
        box->DrawNote(dc, rect, FALSE, blackWhite, m_canvas.GetGDI(), placeWindow);
    else
    {
        // A note made without a window has no box of its own.
        CR8CommentBox plain;
        // The temporary box gets the trimmed note text and is told not to place a window.
        plain.SetPlainText(r8sfc::TrimRight(note.GetText(SFC_TEXT_NOTE)));
        plain.DrawNote(dc, rect, FALSE, blackWhite, m_canvas.GetGDI(), false);
    }
    if (old != nullptr)
        SelectObject(dc, old);
    // Lock and bookmark marks sit at the inset rectangle's corner, not the cell's.
    if (note.IsLocked())
        LockMark(rect.left, rect.top);
    if (note.IsBookmark())
        BookmarkMark(rect.left, rect.top);
}

void CR8EditSFCItemPainter::LockMark(int x, int y)
{
    const int a = m_style.a;
    if (a <= 0)
        return;
    HDC dc = m_canvas.GetDC();
    CQ2GDIWrapApi& gdi = m_canvas.GetGDI();
    const bool bw = m_canvas.IsBlackWhite();
    SelectedObjects objects(dc, bw ? GetStockObject(BLACK_PEN) : gdi.GetPen(36),
                            bw ? GetStockObject(BLACK_BRUSH) : gdi.GetBrush(36));
    // A right triangle with legs a long in the top-left corner; none when a is 0 or less.
    const POINT corner[3] = {{x, y}, {x + a, y}, {x, y + a}};
    Polygon(dc, corner, 3);
}

void CR8EditSFCItemPainter::BookmarkMark(int left, int top)
{
    const int u = m_style.u;
    // The mark is u/3 by u/4 shrunk by 1 on each side: u 12 gives 2 by 1 pixels, while u 6 leaves
    // nothing and returns.
    RECT mark = {left, top, left + u / 3, top + u / 4};
    InflateRect(&mark, -1, -1);
    if (mark.right <= mark.left || mark.bottom <= mark.top)
        return;
    HDC dc = m_canvas.GetDC();
    HBRUSH brush = m_canvas.IsBlackWhite() ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                           : m_canvas.GetGDI().GetBrush(100);
    // Reselecting the current pen keeps the outline in whatever pen the DC already holds.
    SelectedObjects objects(dc, GetCurrentObject(dc, OBJ_PEN), brush);
    RoundRect(dc, mark.left, mark.top, mark.right, mark.bottom, 5, 5);
}

void CR8EditSFCItemPainter::OnlineMark(const RECT& cell, int state)
{
    const int u = m_style.u;
    RECT mark = {cell.left, cell.top, cell.left + 2 * u / 3, cell.top + u / 4};
    InflateRect(&mark, -1, -1);
    if (mark.right <= mark.left || mark.bottom <= mark.top)
        return;
    HDC dc = m_canvas.GetDC();
    CQ2GDIWrapApi& gdi = m_canvas.GetGDI();
    HBRUSH brush = nullptr;
    // State 1 uses the library brush as is; other states use its colour lightened by 0.65.
    if (m_canvas.IsBlackWhite())
        brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    else if (state == 1)
        brush = gdi.GetBrush(101);
    else
        brush = m_canvas.SolidBrush(gdi.LightenColor(gdi.GetColor(101), 0.65));
    SelectedObjects objects(
        dc, m_canvas.IsBlackWhite() ? GetStockObject(BLACK_PEN) : gdi.GetPen(101), brush);
    RoundRect(dc, mark.left, mark.top, mark.right, mark.bottom, 5, 5);
}

// A red dot on the transition's bar; lightened while not armed.
void CR8EditSFCItemPainter::BreakpointMark(const RECT& bar, bool armed)
{
    // The radius grows with u but is at least 3; Ellipse leaves out the right and bottom edges, so
    // the +1 makes the dot 2r + 1 wide and centred.
    const int r = std::max(3, m_style.u / 8);
    const int x = (bar.left + bar.right) / 2;
    const int y = (bar.top + bar.bottom) / 2;
    const COLORREF red = RGB(220, 0, 0);
    const bool bw = m_canvas.IsBlackWhite();
    const COLORREF fill = bw ? RGB(0, 0, 0) : armed ? red : m_canvas.GetGDI().LightenColor(red, 0.65);
    SelectedObjects objects(m_canvas.GetDC(), GetStockObject(NULL_PEN), m_canvas.SolidBrush(fill));
    Ellipse(m_canvas.GetDC(), x - r, y - r, x + r + 1, y + r + 1);
}

// A small diamond just right of the transition's bar.
void CR8EditSFCItemPainter::TracepointMark(const RECT& bar)
{
    const int r = std::max(2, m_style.u / 10);
    // Centring r + 1 right of the bar puts the left tip one pixel clear of it.
    const int x = bar.right + r + 1;
    const int y = (bar.top + bar.bottom) / 2;
    const POINT diamond[4] = {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}};
    const COLORREF fill = m_canvas.IsBlackWhite() ? RGB(0, 0, 0) : RGB(0, 90, 200);
    SelectedObjects objects(m_canvas.GetDC(), GetStockObject(NULL_PEN), m_canvas.SolidBrush(fill));
    Polygon(m_canvas.GetDC(), diamond, 4);
}

void CR8EditSFCItemPainter::BoxText(const RECT& box, const std::string& text, COLORREF ink,
                                    bool centre)
{
    if (text.empty() || box.right <= box.left || box.bottom <= box.top)
        return;
    RECT target = box;
    if (centre)
    {
        // The top moves only when the wrapped text is shorter than the box: a room of 40 and a
        // height of 16 move it down 12.
        const int height = m_canvas.MeasureHeight(box, text, kWrapped, m_style.textBoxFont);
        const int room = box.bottom - box.top;
        if (height < room)
            target.top += (room - height) / 2;
    }
    m_canvas.Text(target, text, kWrapped, ink, m_style.textBoxFont);
}
