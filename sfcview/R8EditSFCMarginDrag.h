// Resizing cells by dragging a ruler border: the press on a border starts it,
// a thin black marker (a static child window) follows the pointer along the
// ruler, and the distance from the minimum position is the new cell size.
#pragma once

#include "win32/Win32.h"

class CR8EditSFCMarginDrag
{
public:
    static constexpr int kMarkerId = 9876;
    static constexpr int kMarkerLength = 6;
    static constexpr int kMarkerThickness = 3;
    // Cells never become narrower or lower than this by a ruler drag.
    static constexpr int kMinSize = 6;

    CR8EditSFCMarginDrag() = default;
    ~CR8EditSFCMarginDrag();
    CR8EditSFCMarginDrag(const CR8EditSFCMarginDrag&) = delete;
    CR8EditSFCMarginDrag& operator=(const CR8EditSFCMarginDrag&) = delete;

    // Makes the hidden marker as a child of the window.
    void Create(HWND parent);
    void Destroy();
    HWND GetMarker() const { return m_marker; }

    bool IsActive() const { return m_active; }
    // Column border (the width changes) or row border (the height changes).
    bool IsColumn() const { return m_column; }

    // Starts at the pressed pixel position along the ruler; the minimum
    // position is one cell size before it.
    void Begin(bool column, int position, int cellSize);
    // Moves the marker (never before the minimum); answers the size it marks.
    int Move(int position);
    // Hides the marker; answers the size it marked last.
    int End();
    int GetSize() const { return m_position - m_minimum; }

private:
    void Place();

    HWND m_marker = nullptr;
    bool m_active = false;
    bool m_column = true;
    int m_position = 0;
    int m_minimum = 0;
};
