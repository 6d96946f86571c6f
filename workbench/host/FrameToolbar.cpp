/*
 * Draws the toolbar icons with GDI and builds two Win32 toolbars from tables of ToolButton: a
 * horizontal command bar and a vertical element palette. Every button identifier is also a menu
 * identifier, so tooltips, check style and enabled and checked state are all read from the menu
 * rows through FindMenuItem and MenuItemState. Icons are painted on a 16-unit grid over a magenta
 * background that the image list treats as transparent. MakeImages and MakeBar walk the same
 * button list and both skip separators, so image indexes and buttons stay in step. UpdateBar
 * refreshes a bar's buttons from the editor's answers.
 */
#include "workbench/host/FrameToolbar.h"

#include "workbench/host/FrameMenus.h"

#include <commctrl.h>

#include <algorithm>

namespace sfchost
{

namespace
{

constexpr int E = kEditorCommand;
constexpr int kIconSize = 16;
// The colour filled behind every icon and dropped by the image mask. As an Ink fill it means no
// brush, so shapes drawn with it stay hollow.
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kInk = RGB(40, 40, 48);
constexpr COLORREF kElement = RGB(70, 90, 170);
constexpr COLORREF kFill = RGB(225, 232, 250);
// Child-window identifiers given to the two toolbars when they are created.
constexpr int kCommandBarId = 300;
constexpr int kPaletteId = 301;

// Rows with identifier 0 are separators, and MakeImages and MakeBar ignore their icon field. The
// order here is the left-to-right order on the bar.
const std::vector<ToolButton> kCommands = {
    {E + 1, ToolIcon::Undo},       {E + 2, ToolIcon::Redo},    {0, ToolIcon::Undo},
    {E + 3, ToolIcon::Cut},        {E + 4, ToolIcon::Copy},    {E + 5, ToolIcon::Paste},
    {0, ToolIcon::Undo},           {E + 40, ToolIcon::ZoomIn}, {E + 41, ToolIcon::ZoomOut},
    {E + 45, ToolIcon::NotesOnly}, {0, ToolIcon::Undo},        {kRunOnline, ToolIcon::Online},
    {kRunStart, ToolIcon::Start},  {kRunStop, ToolIcon::Stop}, {kRunStepOne, ToolIcon::StepCycle},
};

// The palette's insert buttons in top-to-bottom order. Each identifier is an Insert menu row.
const std::vector<ToolButton> kPalette = {
    {E + 20, ToolIcon::Step},     {E + 21, ToolIcon::InitialStep}, {E + 22, ToolIcon::Transition},
    {E + 28, ToolIcon::Jump},     {E + 26, ToolIcon::MacroStep},   {E + 27, ToolIcon::MacroBody},
    {E + 23, ToolIcon::MainNode}, {E + 24, ToolIcon::Divergence},  {E + 25, ToolIcon::Convergence},
    {E + 29, ToolIcon::Note},
};

// Pen and brush selected for the lifetime of the object.
class Ink
{
public:
    // Members are initialised in declaration order, so pen and brush exist before oldPen and
    // oldBrush select them; reordering the fields would select them before they are created. A
    // fill of kMask takes the stock hollow brush, and ownBrush marks it as not to be deleted.
    Ink(HDC dc, COLORREF line, int width, COLORREF fill)
        : dc(dc), pen(CreatePen(PS_SOLID, width, line)),
          brush(fill == kMask ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                              : CreateSolidBrush(fill)),
          ownBrush(fill != kMask), oldPen(SelectObject(dc, pen)), oldBrush(SelectObject(dc, brush))
    {
    }
    // Puts the DC's previous objects back before deleting the pen and brush, since a GDI object
    // should not be deleted while it is selected. Nested Inks unwind in reverse order, so the
    // outermost one restores the DC's original pen and brush.
    ~Ink()
    {
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        if (ownBrush)
            DeleteObject(brush);
    }
    Ink(const Ink&) = delete;
    Ink& operator=(const Ink&) = delete;

private:
    HDC dc;
    HPEN pen;
    HBRUSH brush;
    bool ownBrush;
    HGDIOBJ oldPen;
    HGDIOBJ oldBrush;
};

// Drawing on a 16-unit grid scaled to the icon's size.
struct Grid
{
    HDC dc;
    int x;
    int y;
    int size;
    // Scaling uses integer arithmetic. At size 24, grid unit 5 maps to x + 5*24/16 = x + 7, with
    // the half pixel truncated; at size 16, units map one to one.
    int X(int u) const { return x + u * size / kIconSize; }
    int Y(int u) const { return y + u * size / kIconSize; }
    void Line(int x1, int y1, int x2, int y2) const
    {
        MoveToEx(dc, X(x1), Y(y1), nullptr);
        LineTo(dc, X(x2), Y(y2));
    }
    void Box(int l, int t, int r, int b) const { Rectangle(dc, X(l), Y(t), X(r), Y(b)); }
    void Ring(int l, int t, int r, int b) const { Ellipse(dc, X(l), Y(t), X(r), Y(b)); }
    // Scales every point onto the grid before a single Polygon call, which fills the shape with
    // the current brush and outlines it with the pen.
    void Shape(std::initializer_list<POINT> points) const
    {
        std::vector<POINT> scaled;
        for (POINT p : points)
            scaled.push_back({X(p.x), Y(p.y)});
        Polygon(dc, scaled.data(), static_cast<int>(scaled.size()));
    }
};

void DrawArrow(const Grid& g, bool left)
{
    Ink ink(g.dc, RGB(30, 110, 50), 2, RGB(30, 110, 50));
    // A hooked arrow: over the top and back down, its head at the start.
    if (left)
    {
        Arc(g.dc, g.X(3), g.Y(3), g.X(14), g.Y(14), g.X(14), g.Y(9), g.X(4), g.Y(6));
        g.Shape({{1, 4}, {7, 3}, {5, 9}});
    }
    else
    {
        Arc(g.dc, g.X(2), g.Y(3), g.X(13), g.Y(14), g.X(12), g.Y(6), g.X(2), g.Y(9));
        g.Shape({{15, 4}, {9, 3}, {11, 9}});
    }
}

// A white-filled lens with a handle. The horizontal bar is drawn for both icons, and only plus
// adds the vertical one.
void DrawMagnifier(const Grid& g, bool plus)
{
    Ink ink(g.dc, kInk, 2, RGB(255, 255, 255));
    g.Ring(1, 1, 11, 11);
    g.Line(10, 10, 15, 15);
    g.Line(3, 6, 9, 6);
    if (plus)
        g.Line(6, 3, 6, 9);
}

// A page with a folded top-right corner. It is the background of the Notes Only and Note icons,
// which draw their lines over it afterwards.
void DrawPage(const Grid& g)
{
    Ink ink(g.dc, kInk, 1, RGB(255, 255, 240));
    g.Shape({{2, 1}, {10, 1}, {14, 5}, {14, 15}, {2, 15}});
    g.Line(10, 1, 10, 5);
    g.Line(10, 5, 14, 5);
}

} // namespace

const std::vector<ToolButton>& CommandButtons()
{
    return kCommands;
}

const std::vector<ToolButton>& PaletteButtons()
{
    return kPalette;
}

// Builds a tooltip from the menu label: ampersands before the tab are dropped, the text after the
// tab becomes the key in parentheses, and trailing dots go. For "Edit &Number...\tCtrl+Enter" the
// name is "Edit Number...", trimmed to "Edit Number", giving "Edit Number (Ctrl+Enter)". An
// unknown identifier or a null label gives an empty string.
std::string ToolTipFor(int id)
{
    const MenuItem* item = FindMenuItem(id);
    if (item == nullptr || item->label == nullptr)
        return std::string();
    std::string name;
    std::string key;
    bool afterTab = false;
    for (const char* p = item->label; *p != '\0'; ++p)
    {
        if (*p == '\t')
            afterTab = true;
        else if (afterTab)
            key += *p;
        else if (*p != '&')
            name += *p;
    }
    // Only trailing dots are removed, and only after the whole name is built, so "Save &As..."
    // with no key yields just "Save As".
    while (!name.empty() && name.back() == '.')
        name.pop_back();
    return key.empty() ? name : name + " (" + key + ")";
}

// Draws one icon with its top-left corner at x, y, scaled to size. The background mode is set to
// transparent for the drawing and restored to the caller's value at the end.
void DrawToolIcon(HDC dc, int x, int y, int size, ToolIcon icon)
{
    const Grid g{dc, x, y, size};
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    switch (icon)
    {
    case ToolIcon::Undo:
        DrawArrow(g, true);
        break;
    case ToolIcon::Redo:
        DrawArrow(g, false);
        break;
    case ToolIcon::Cut:
    {
        Ink ink(dc, kInk, 2, kMask);
        g.Line(4, 1, 10, 10);
        g.Line(12, 1, 6, 10);
        g.Ring(1, 9, 7, 15);
        g.Ring(9, 9, 15, 15);
        break;
    }
    case ToolIcon::Copy:
    {
        Ink ink(dc, kInk, 1, RGB(255, 255, 255));
        g.Box(1, 1, 10, 11);
        g.Box(6, 5, 15, 15);
        break;
    }
    // The board's Ink is scoped so its pen and brush are restored before the clip's are selected.
    // Clip and paper then unwind in reverse order at the end of the case.
    case ToolIcon::Paste:
    {
        {
            Ink board(dc, RGB(120, 80, 40), 1, RGB(200, 160, 100));
            g.Box(2, 2, 13, 15);
        }
        Ink clip(dc, kInk, 1, RGB(160, 160, 170));
        g.Box(5, 1, 10, 4);
        Ink paper(dc, kInk, 1, RGB(255, 255, 255));
        g.Box(7, 7, 15, 15);
        break;
    }
    case ToolIcon::ZoomIn:
        DrawMagnifier(g, true);
        break;
    case ToolIcon::ZoomOut:
        DrawMagnifier(g, false);
        break;
    case ToolIcon::NotesOnly:
    {
        DrawPage(g);
        Ink ink(dc, RGB(200, 120, 0), 2, kMask);
        g.Line(4, 8, 11, 8);
        g.Line(4, 12, 11, 12);
        break;
    }
    case ToolIcon::Online:
    {
        Ink ink(dc, kInk, 1, RGB(230, 230, 230));
        g.Box(1, 2, 15, 12);
        g.Line(5, 14, 11, 14);
        Ink led(dc, RGB(0, 120, 0), 1, RGB(0, 200, 0));
        g.Ring(5, 4, 11, 10);
        break;
    }
    case ToolIcon::Start:
    {
        Ink ink(dc, RGB(0, 110, 0), 1, RGB(0, 180, 0));
        g.Shape({{4, 2}, {13, 8}, {4, 14}});
        break;
    }
    case ToolIcon::Stop:
    {
        Ink ink(dc, RGB(150, 0, 0), 1, RGB(220, 30, 30));
        g.Box(3, 3, 13, 13);
        break;
    }
    case ToolIcon::StepCycle:
    {
        Ink ink(dc, RGB(0, 90, 140), 1, RGB(40, 140, 220));
        g.Shape({{2, 3}, {10, 8}, {2, 13}});
        g.Box(11, 3, 14, 13);
        break;
    }
    // Step and Initial Step share the box and its link lines; the initial step adds an inner box.
    case ToolIcon::Step:
    case ToolIcon::InitialStep:
    {
        Ink ink(dc, kElement, 1, kFill);
        g.Line(8, 0, 8, 3);
        g.Line(8, 13, 8, 16);
        g.Box(3, 3, 13, 13);
        if (icon == ToolIcon::InitialStep)
            g.Box(5, 5, 11, 11);
        break;
    }
    // The link line is drawn first in the element colour, then a thicker purple bar crosses it.
    case ToolIcon::Transition:
    {
        Ink line(dc, kElement, 1, kFill);
        g.Line(8, 0, 8, 16);
        Ink bar(dc, RGB(120, 0, 120), 3, kFill);
        g.Line(3, 8, 13, 8);
        break;
    }
    case ToolIcon::Jump:
    {
        Ink ink(dc, kElement, 1, kElement);
        g.Line(8, 0, 8, 8);
        g.Shape({{4, 8}, {12, 8}, {8, 13}});
        g.Line(4, 15, 12, 15);
        break;
    }
    case ToolIcon::MacroStep:
    {
        Ink ink(dc, kElement, 1, kFill);
        g.Line(8, 0, 8, 3);
        g.Line(8, 13, 8, 16);
        g.Box(3, 3, 13, 13);
        g.Line(3, 5, 13, 5);
        g.Line(3, 10, 13, 10);
        break;
    }
    case ToolIcon::MacroBody:
    {
        Ink ink(dc, kElement, 1, kFill);
        g.Box(4, 1, 12, 6);
        g.Line(8, 6, 8, 10);
        g.Box(4, 10, 12, 15);
        Ink bar(dc, kElement, 2, kFill);
        g.Line(4, 2, 12, 2);
        g.Line(4, 14, 12, 14);
        break;
    }
    case ToolIcon::MainNode:
    {
        Ink ink(dc, kInk, 1, kFill);
        g.Line(1, 6, 15, 6);
        g.Line(1, 9, 15, 9);
        g.Line(4, 0, 4, 6);
        g.Line(4, 9, 4, 16);
        g.Line(12, 9, 12, 16);
        break;
    }
    // One thick horizontal bar, with a branch below it for a divergence or above it for a
    // convergence, and a thin vertical line on the left.
    case ToolIcon::Divergence:
    case ToolIcon::Convergence:
    {
        Ink ink(dc, kInk, 2, kFill);
        g.Line(2, 8, 14, 8);
        if (icon == ToolIcon::Divergence)
            g.Line(13, 8, 13, 16);
        else
            g.Line(13, 0, 13, 8);
        Ink thin(dc, kInk, 1, kFill);
        g.Line(3, 0, 3, 16);
        break;
    }
    case ToolIcon::Note:
    {
        DrawPage(g);
        Ink ink(dc, kInk, 1, kMask);
        g.Line(4, 7, 12, 7);
        g.Line(4, 10, 12, 10);
        g.Line(4, 13, 9, 13);
        break;
    }
    }
    SetBkMode(dc, oldMode);
}

namespace
{

// Draws each non-separator button into its own bitmap and appends it to one masked list, so a
// button's image index is its position among the non-separators. The bitmap is made compatible
// with the screen rather than with the memory DC, whose default bitmap is monochrome.
HIMAGELIST MakeImages(const std::vector<ToolButton>& buttons)
{
    HIMAGELIST images = ImageList_Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK,
                                         static_cast<int>(buttons.size()), 0);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    for (const ToolButton& button : buttons)
    {
        if (button.id == 0)
            continue;
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kIconSize, kIconSize);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH mask = CreateSolidBrush(kMask);
        const RECT all = {0, 0, kIconSize, kIconSize};
        // The whole cell is flooded with kMask first, so any pixel the icon leaves unpainted
        // becomes transparent in the list.
        FillRect(dc, &all, mask);
        DeleteObject(mask);
        DrawToolIcon(dc, 0, 0, kIconSize, button.icon);
        // The bitmap is deselected before the image list takes it, and deleted afterwards because
        // the list keeps its own copy.
        SelectObject(dc, old);
        ImageList_AddMasked(images, bitmap, kMask);
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return images;
}

// Creates a flat toolbar with tooltips that the frame positions itself (CCS_NORESIZE and
// CCS_NOPARENTALIGN). A vertical bar adds CCS_VERT and wrapping.
HWND MakeBar(HWND frame, const std::vector<ToolButton>& buttons, int id, bool vertical)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE |
                        CCS_NOPARENTALIGN | CCS_NODIVIDER |
                        (vertical ? CCS_VERT | TBSTYLE_WRAPABLE : 0);
    HWND bar = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", style, 0, 0, 0, 0, frame,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    if (bar == nullptr)
        return nullptr;
    // Must come before any buttons are added, so the control knows the TBBUTTON layout it is
    // given.
    SendMessageA(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(bar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(MakeImages(buttons)));
    std::vector<TBBUTTON> items;
    int image = 0;
    for (const ToolButton& button : buttons)
    {
        TBBUTTON item = {};
        if (button.id == 0)
        {
            item.fsStyle = BTNS_SEP;
            // For a separator this field is its width in pixels, not an image index.
            item.iBitmap = 6;
        }
        else
        {
            const MenuItem* menu = FindMenuItem(button.id);
            // Counts only real buttons, matching the order in which MakeImages added their
            // pictures.
            item.iBitmap = image++;
            item.idCommand = button.id;
            item.fsState = TBSTATE_ENABLED;
            // A button whose menu row has a checked query becomes a check button, such as Notes
            // Only on the command bar.
            item.fsStyle = static_cast<BYTE>(
                BTNS_BUTTON | (menu != nullptr && menu->checkedWhen != nullptr ? BTNS_CHECK : 0));
        }
        // In a vertical bar every entry wraps, separators included, so each sits on its own row.
        if (vertical)
            item.fsState |= TBSTATE_WRAP;
        items.push_back(item);
    }
    SendMessageA(bar, TB_ADDBUTTONSA, items.size(), reinterpret_cast<LPARAM>(items.data()));
    return bar;
}

} // namespace

HWND CreateCommandBar(HWND frame)
{
    return MakeBar(frame, kCommands, kCommandBarId, false);
}

HWND CreatePalette(HWND frame)
{
    return MakeBar(frame, kPalette, kPaletteId, true);
}

// Refreshes each button from the same MenuItemState the menus use, looking it up by identifier.
// Separators and identifiers with no menu row are left alone. TB_CHECKBUTTON is sent only to
// buttons whose row reports a check mark.
void UpdateBar(HWND bar, const CommandRunner& runner, HWND editor, bool online)
{
    const int count = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
    {
        TBBUTTON button = {};
        // A failed TB_GETBUTTON is skipped, and so is a separator, whose idCommand is 0.
        if (!SendMessageA(bar, TB_GETBUTTON, static_cast<WPARAM>(i),
                          reinterpret_cast<LPARAM>(&button)) ||
            button.idCommand == 0)
            continue;
        const MenuItem* item = FindMenuItem(button.idCommand);
        if (item == nullptr)
            continue;
        const ItemState state = MenuItemState(*item, runner, editor, online);
        SendMessageA(bar, TB_ENABLEBUTTON, static_cast<WPARAM>(button.idCommand),
                     MAKELPARAM(state.enabled, 0));
        if (state.checked >= 0)
            SendMessageA(bar, TB_CHECKBUTTON, static_cast<WPARAM>(button.idCommand),
                         MAKELPARAM(state.checked != 0, 0));
    }
}

} // namespace sfchost
