// A note's own runtime client. While its chart is online, a note whose
// graphic object names variables (VAR=..., a trend chart's VAR1=...)
// connects on its own, subscribes each variable under the identifiers 1, 2,
// ... (resolved as the chart's symbols are: instance, program, plain name)
// and hands the values that arrive (message 1025, on a message-only window
// of its own) to the objects. Only the rectangle of the object whose value
// changed is repainted, and at most once per display frame. Stopping
// releases every subscription and disconnects; the objects show their
// property values again.
#pragma once

#include "graphics/Y4Object.h"
#include "online/R8EditMW.h"

#include <string>
#include <vector>

// What a note's client needs of its chart to connect.
struct CR8NoteOnline
{
    std::string projectPath;
    DWORD id = 0;
    std::string instance;
    std::string parent;
};

class CR8EditNoteMW : public CR8EditMW
{
public:
    // Repaints follow the values no faster than this.
    static constexpr UINT kFrameMs = 16;

    // editor: the chart window the object is drawn in; root: the note's
    // object, which must outlive this client.
    CR8EditNoteMW(HWND editor, CY4Object& root);
    ~CR8EditNoteMW() override;

    // Connects and subscribes every variable of the object; false (and
    // nothing held) when the object names none or the middleware is not
    // there.
    bool Start(const CR8NoteOnline& settings);
    void Stop();
    bool IsStarted() const { return m_started; }
    const std::vector<CY4Binding>& Bindings() const { return m_bindings; }
    HWND GetNotifyWindow() const { return m_window; }

    // Message 1025: the value of the identifier changed.
    void OnValue(LONG id);
    // Repaints what changed since the last frame.
    void Flush();
    // Writes the value to the variable the object shows; a refusal (unknown
    // or read-only variable, no controller) shows on the object. False when
    // refused; an object without a variable writes nothing.
    bool Write(CY4Object& object, const std::string& value);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Repaint(const CY4Object& part);
    bool Read(LONG id, CY4LiveValue& value);

    HWND m_editor;
    CY4Object& m_root;
    HWND m_window = nullptr;
    bool m_started = false;
    std::vector<CY4Binding> m_bindings; // identifier i + 1 is m_bindings[i]
    RECT m_pending = {0, 0, 0, 0};
    bool m_timer = false;
    DWORD m_lastFlush = 0;
};
