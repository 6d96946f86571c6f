// The host's code editor: one window for one text of one chart element (a
// step's Act., P1, N or P0 action or its note, a transition's condition or
// note, a macro step's or a free note's text). Structured Text is coloured,
// Tab goes into the text, Enter keeps the line's indentation, Ctrl+Space
// lists the symbol engine's completions at the caret, and the names the
// engine calls undefined are underlined and listed under the code; Ctrl+Z
// and Ctrl+Y take typing back and forth. OK
// (Ctrl+Enter) writes the text back with the editor's own command, so the
// edit is one undo step of the chart; Cancel (Escape) leaves it.
#pragma once

#include "workbench/host/CodeTarget.h"
#include "workbench/host/CommandRunner.h"
#include "workbench/host/SymbolEngine.h"
#include "workbench/host/TextHistory.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace sfchost
{

class CodeWindow
{
public:
    // Told once the window is gone; applied when a changed text was written.
    using Closed = std::function<void(bool applied)>;

    CodeWindow(const CommandRunner& runner, HWND editor, const CodeTarget& target,
               const SymbolEngine& engine);
    ~CodeWindow();
    CodeWindow(const CodeWindow&) = delete;
    CodeWindow& operator=(const CodeWindow&) = delete;

    // Opens the window over owner with the element's text. A non-empty
    // reason opens it read-only and says why in the title.
    bool Create(HWND owner, const std::string& readOnlyReason);
    void SetClosed(Closed callback) { closed = std::move(callback); }

    HWND Window() const { return window; }
    HWND Code() const { return code; }
    HWND CompletionList() const { return completions; }
    HWND UndefinedList() const { return undefinedList; }
    const CodeTarget& Target() const { return target; }
    bool IsReadOnly() const { return readOnly; }

    // The text as the chart takes it (CR LF line ends).
    std::string Text() const;
    // Writes a changed text back and closes; Cancel closes only.
    void Ok();
    void Cancel();

    // Colours the code and checks its names now (the window does it a
    // moment after each change).
    void Refresh();
    // Lists the completions of the name before the caret; false (and a
    // beep) when the engine offers none.
    bool ShowCompletions();
    bool IsCompleting() const;
    // Replaces the name before the caret by the chosen completion.
    void AcceptCompletion();
    // The undefined names as listed: "line 2: Bogus".
    const std::vector<std::string>& UndefinedNames() const { return undefined; }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CodeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Keys the code takes before the control; true when used.
    bool OnCodeKey(WPARAM key);
    void OnCodeChar(WPARAM ch);
    void Layout();
    void Close(bool applied);
    // The control's text with CR line ends: its own character positions.
    std::string RawText() const;
    void UpdateCompletions();
    void HideCompletions();
    void NewLineWithIndent();
    void SetTabStops();
    // Undo and redo from the window's own history.
    bool Step(bool back);
    void Show(const TextHistory::State& state);
    void OnChanged();
    void Colour(std::size_t start, std::size_t length, COLORREF color, DWORD effects);

    const CommandRunner& runner;
    HWND editor;
    CodeTarget target;
    const SymbolEngine& engine;
    Closed closed;
    HWND window = nullptr;
    HWND code = nullptr;
    HWND undefinedLabel = nullptr;
    HWND undefinedList = nullptr;
    HWND hint = nullptr;
    HWND okButton = nullptr;
    HWND cancelButton = nullptr;
    HWND completions = nullptr;
    HFONT font = nullptr;
    WNDPROC codeProc = nullptr;
    bool readOnly = false;
    bool swallowChar = false;
    bool refreshing = false;
    bool done = false;
    // Colours and names are looked at a moment after the last change.
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr UINT kRefreshDelay = 250;
    std::string original; // as the control first held it
    std::size_t completionStart = 0;
    std::vector<std::string> undefined;
    TextHistory history;
    bool newStepNext = false;
    bool restoring = false;
};

} // namespace sfchost
