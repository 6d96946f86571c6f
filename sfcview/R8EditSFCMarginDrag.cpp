/*
 * Implements the ruler-border drag: Create makes the marker as a hidden static child, Begin
 * records the pressed position and fixes the minimum one cell size before it, Move clamps the
 * position and slides the marker, and End hides it. Move and End both answer position minus
 * minimum as the new size. Destroy clears the window and the active flag, so Create can be called
 * again.
 */
#include "sfcview/R8EditSFCMarginDrag.h"

#include <algorithm>

CR8EditSFCMarginDrag::~CR8EditSFCMarginDrag()
{
    Destroy();
}

void CR8EditSFCMarginDrag::Create(HWND parent)
{
    // A second Create would otherwise leave the earlier marker window behind.
    Destroy();
    if (parent == nullptr)
        return;
    m_marker = CreateWindowExA(
        0, "STATIC", "", WS_CHILD | SS_BLACKRECT, 0, 0, kMarkerThickness, kMarkerLength, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMarkerId)),
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
}

void CR8EditSFCMarginDrag::Destroy()
{
    if (m_marker != nullptr && IsWindow(m_marker))
        DestroyWindow(m_marker);
    m_marker = nullptr;
    m_active = false;
}

void CR8EditSFCMarginDrag::Place()
{
    if (m_marker == nullptr)
        return;
    // Centres the marker on the position: a thickness of 3 at position 100 places it from 99.
    const int at = m_position - kMarkerThickness / 2;
    if (m_column)
        SetWindowPos(m_marker, HWND_TOP, at, 0, kMarkerThickness, kMarkerLength, SWP_NOACTIVATE);
    else
        SetWindowPos(m_marker, HWND_TOP, 0, at, kMarkerLength, kMarkerThickness, SWP_NOACTIVATE);
}

void CR8EditSFCMarginDrag::Begin(bool column, int position, int cellSize)
{
    m_active = true;
    m_column = column;
    m_position = position;
    // Example: position 200 with cellSize 50 gives minimum 150, so the drag starts at size 50.
    m_minimum = position - cellSize;
    Place();
    if (m_marker != nullptr)
        ShowWindow(m_marker, SW_SHOWNA);
}

int CR8EditSFCMarginDrag::Move(int position)
{
    // A pointer left of or above the window arrives as a negative
    // coordinate (above 60000 as an unsigned word): it counts as 0.
    position = std::max(position, 0);
    // The minimum keeps the size from going below 0: position 120 against minimum 150 stays at
    // 150, size 0.
    m_position = std::max(position, m_minimum);
    Place();
    return GetSize();
}

int CR8EditSFCMarginDrag::End()
{
    m_active = false;
    if (m_marker != nullptr)
        ShowWindow(m_marker, SW_HIDE);
    return GetSize();
}
