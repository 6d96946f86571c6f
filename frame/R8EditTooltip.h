// The editor family's tooltip: a small pop-up that shows a symbol, its live
// value while online and a text, once the pointer has rested on something
// for about a second. It keeps its own connection to the runtime middleware.
#pragma once

#include "frame/R8EditTypes.h"
#include "online/R8EditMW.h"

#include <string>

// What the tooltip window procedure asks of the object in its slot.
class CR8TooltipWindowTarget
{
public:
    virtual ~CR8TooltipWindowTarget() = default;
    virtual void PaintTooltip(HDC hDC) = 0;
    virtual void OnTooltipMessage(WPARAM wParam, LPARAM lParam) = 0;
};

class CR8EditTooltip : public CR8TooltipWindowTarget
{
public:
    static constexpr UINT_PTR kTimerId = 20413;
    static constexpr int kShowAt = 10; // hover ticks of 100 ms

    CR8EditTooltip() = default;
    ~CR8EditTooltip() override;
    CR8EditTooltip(const CR8EditTooltip&) = delete;
    CR8EditTooltip& operator=(const CR8EditTooltip&) = delete;

    // Makes the pop-up (owned by the editor window) and starts the timer.
    bool Create(HWND editor);
    // Destroy the tooltip window before the object goes.
    virtual void ReleaseWindow();
    // Online: the tooltip's own client connects; offline it disconnects.
    virtual void SetDebugMode(BOOL debug);
    virtual void SetProjectPath(LPCSTR path);
    virtual void SetProgramID(DWORD id);
    virtual void SetInfos(BOOL edit, str_R8TooltipInfos* infos);
    virtual void SetInfosEx(BOOL edit, BOOL set, int info);
    void SetInstance(const std::string& name) { client.SetInstance(name); }
    void SetParent(const std::string& name) { client.SetParent(name); }

    // A message of the editor window, passed on while it has the focus;
    // true when it was the tooltip's timer.
    bool OnEditorMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    // One tick of the hover timer.
    void HoverTick();
    // The symbol under the pointer; a different one hides a shown pop-up.
    void SetSymbol(const std::string& symbol);

    void Show();
    void Hide();
    bool IsShown() const;
    int GetCounter() const { return counter; }
    HWND GetWindow() const { return popup; }
    // The pop-up's text: the symbol, " = " and the live value, the text.
    std::string GetText() const;

    void PaintTooltip(HDC hDC) override;
    void OnTooltipMessage(WPARAM wParam, LPARAM lParam) override;

protected:
    // The symbol whose live value is shown; empty for none.
    virtual std::string ValueSymbol() const { return std::string(); }
    // The line under the symbol; empty for none.
    virtual std::string ElementText() const { return std::string(); }

    CR8EditMW client;

private:
    bool PointerInEditor(POINT& screen) const;

    HWND popup = nullptr;
    HWND editor = nullptr;
    int counter = 0;
    POINT recorded = {-1, -1};
    std::string symbol;
    std::string valueText;
    BOOL pinned = FALSE;
    bool subscribed = false; // the live value, while shown
    int maxWidth = -1;
};
