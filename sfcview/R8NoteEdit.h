// A note's text edited in place: a multi-line edit control laid over the
// note in the chart window. Escape cancels; Ctrl+Enter, or the focus going
// anywhere else (a click outside), applies. What the note names (a text
// file, a picture, an object description) is edited as the text it is.
#pragma once

#include "win32/Win32.h"

#include <functional>
#include <string>

class CR8NoteEdit
{
public:
    // Called once when editing ends with apply and a text that differs from
    // the one editing began with (line ends as CR LF).
    using Apply = std::function<void(const std::string& text)>;

    CR8NoteEdit() = default;
    ~CR8NoteEdit();
    CR8NoteEdit(const CR8NoteEdit&) = delete;
    CR8NoteEdit& operator=(const CR8NoteEdit&) = delete;

    // Lays the edit over rect (client coordinates of parent) with the text
    // selected and the focus in it; false when the control cannot be made.
    // A note being edited ends (applied) first.
    bool Begin(HWND parent, const RECT& rect, const std::string& text, HFONT font, Apply apply);
    // Ends editing; apply writes a changed text through the callback.
    void End(bool apply);
    bool IsActive() const { return edit != nullptr; }
    HWND GetEditWindow() const { return edit; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND edit = nullptr;
    WNDPROC baseProc = nullptr;
    std::string original;
    Apply apply;
    bool ending = false;
    // The parent paints its whole client area; while the edit lies over it,
    // it leaves the edit's part alone.
    bool addedClipChildren = false;
};
