// A graphic object: a child window that draws a picture of its properties
// (a meter, a bar graph, a button, ...). In the chart editor the objects'
// windows are passive: they stay hidden, take no input and the objects draw
// themselves into the device context the editor paints, wherever the note
// lies. While the chart is online an object may show the values of the
// variables it names instead of its properties, and the chart window passes
// it the pointer when the object writes a variable (see CollectBindings,
// SetLiveValue, TakesPointer).
//
// Life of an object: the factory makes it for a type keyword; the owner
// enters the set-up state, creates the window, hands over the picture
// folder, the status text, a value and the property text, enables or
// disables it, and leaves the set-up state. While in set-up the object does
// not repaint its window on each change. Destroying the object destroys its
// window; a window destroyed with its parent leaves the object without one.
#pragma once

#include "win32/Y4Handle.h"
#include "graphics/Y4Properties.h"

#include <optional>
#include <string>
#include <vector>

class CQ2GDIWrapApi;
class CY4Object;
class CY4Paint;

// A value the running controller gave a bound object: as a number (a BOOL
// 0 or 1, a TIME in milliseconds, a STRING its length), as the text the
// controller writes, and the controller's type byte.
struct CY4LiveValue
{
    double number = 0;
    std::string text;
    BYTE type = 0;
};

// A variable an object shows while online: the object (a panel's member),
// which of its variables (0 for VAR, n for VARn of a trend chart) and the
// name as written in the property text.
struct CY4Binding
{
    CY4Object* object = nullptr;
    int slot = 0;
    std::string name;
};

// What using an object (a press, a drag, a release while online) asks of
// its owner.
struct CY4Use
{
    enum Kind
    {
        none,
        write,      // write value to the object's variable
        askText,    // ask for a text to write, starting from value
        chooseItem, // let the user pick one of the object's items
        gotoStep,   // move the caret to step number
    } kind = none;
    CY4Object* object = nullptr;
    std::string value;
    int number = 0;
};

enum class Y4Pointer
{
    down,
    move,
    up,
};

class CY4Object
{
public:
    explicit CY4Object(std::string type);
    virtual ~CY4Object();
    CY4Object(const CY4Object&) = delete;
    CY4Object& operator=(const CY4Object&) = delete;

    // The type keyword the factory recognised, or the class name of a
    // generic control.
    const std::string& GetType() const { return m_type; }
    // Name of the window class of this type of object.
    virtual std::string GetWindowClassName() const;

    void BeginSetup() { ++m_setup; }
    void EndSetup();
    bool IsInSetup() const { return m_setup > 0; }

    // Messages the object would send its parent when used (a live object):
    // the first on a change of value, the second on a command.
    void SetNotifyMessages(UINT change, UINT command);
    UINT GetNotifyMessage(int which) const { return which == 0 ? m_notifyChange : m_notifyCommand; }

    // The child window; the identifier -1 means none in particular.
    BOOL Create(HWND parent, DWORD style, const RECT& rect, int id);
    HWND GetHwnd() const { return m_window.get(); }
    void DestroyObjectWindow();

    // The object belongs to its creator, who destroys it with its window.
    void SetOwner(BOOL owner) { m_owner = owner; }
    BOOL IsOwner() const { return m_owner; }
    void SetPictureFolder(const std::string& folder) { m_pictureFolder = folder; }
    const std::string& GetPictureFolder() const { return m_pictureFolder; }
    // A short status text ("?/?" until a runtime gives the object its data).
    void SetStatusText(const std::string& text);
    const std::string& GetStatusText() const { return m_status; }
    // A value given from outside replaces the VALUE property while non-zero.
    void SetValue(WORD value);
    WORD GetValue() const { return m_value; }
    // Property text (see CY4Properties), merged (mode 1) or replacing (2).
    void SetProperties(const std::string& text, int mode);
    const CY4Properties& GetProperties() const { return m_properties; }
    // "ENABLE" and "DISABLE" (in any case); other commands are refused.
    BOOL ExecuteCommand(const std::string& command);
    bool IsEnabled() const { return m_enabled; }
    // Whether the object's window takes input of its own; never in this
    // editor (the chart window passes on what its objects are to hear).
    bool IsLive() const { return false; }

    // --- online ---
    // At most this many variables per object (a trend chart's VAR1 ...).
    static constexpr int kMaxSlots = 8;
    // The variables bound here (VAR=name); a panel adds its members'.
    virtual void CollectBindings(std::vector<CY4Binding>& out);
    // The controller's value of a bound variable, shown from now on instead
    // of the property value.
    virtual void SetLiveValue(int slot, const CY4LiveValue& value);
    // Offline again: the property values are shown, a refusal forgotten.
    virtual void LeaveLive();
    bool IsShowingLive() const { return m_live.has_value(); }
    // The controller refused a value written for this object: it shows so
    // until the next write or until it goes offline.
    virtual void SetRefused(bool refused) { m_refused = refused; }
    bool IsRefused() const { return m_refused; }
    // Whether a press at pt on the object drawn at rect is the object's
    // (online only; elsewhere the press is the chart's).
    virtual bool TakesPointer(POINT pt, const RECT& rect) const;
    // The pointer used the object drawn at rect (online only).
    virtual CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect);
    // Where a part (a panel's member, or this object) lies when the object
    // is drawn at rect; false for a part that is not here.
    virtual bool FindPartRect(const CY4Object* part, const RECT& rect, RECT& out) const;
    // The rectangle the window was last moved to (the editor's coordinates).
    const RECT& GetWindowPlace() const { return m_windowPlace; }

    void SetRect(const RECT& rect) { m_rect = rect; }
    const RECT& GetRect() const { return m_rect; }
    // Moves the window onto the rectangle (in its parent's coordinates).
    void MoveObjectWindow(const RECT& rect, BOOL repaint);

    // The library the window's own painting takes its pens and fonts from.
    void SetDrawingResources(CQ2GDIWrapApi* gdi) { m_gdi = gdi; }
    // Draws the object into the rectangle of the device context, clipped to
    // it.
    void Draw(HDC dc, const RECT& rect, CQ2GDIWrapApi& gdi);

protected:
    virtual void DrawObject(CY4Paint& paint, const RECT& rect) = 0;
    // Called after the properties changed (a bitmap object loads its file).
    virtual void OnPropertiesChanged() {}
    // Reads the property text into the properties; a panel takes its
    // members' descriptions out first.
    virtual void ApplyPropertyText(const std::string& text, int mode);
    // The live value while online, else none.
    const std::optional<CY4LiveValue>& Live() const { return m_live; }
    // The live text while online, else the property's text.
    std::string TextOrLive(const std::string& key) const;
    // The value written for a position along a scale (MIN to MAX), rounded
    // to DECIMALS places.
    std::string ScaleValueText(double fraction) const;

    // Common properties: MIN (0), MAX (100), VALUE (MIN), LABEL, UNIT.
    double Minimum() const;
    double Maximum() const;
    double CurrentValue() const;
    // The value's place between MIN and MAX, from 0 to 1.
    double Fraction() const;
    std::string Label() const { return m_properties.Text("LABEL"); }
    // The value as text with DECIMALS places (0 to 6) and the UNIT.
    std::string ValueText(bool withUnit) const;
    // Pixel height of text for a rectangle: a share of its smaller side,
    // kept between least and most.
    static int TextHeight(const RECT& rect, double share, int least = 8, int most = 16);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Changed();

    std::string m_type;
    std::string m_registeredClass;
    CY4WindowHandle m_window;
    CQ2GDIWrapApi* m_gdi = nullptr;
    int m_setup = 0;
    UINT m_notifyChange = 0;
    UINT m_notifyCommand = 0;
    BOOL m_owner = FALSE;
    std::string m_pictureFolder;
    std::string m_status;
    WORD m_value = 0;
    CY4Properties m_properties;
    bool m_enabled = true;
    RECT m_rect = {0, 0, 0, 0};
    RECT m_windowPlace = {0, 0, 0, 0};
    std::optional<CY4LiveValue> m_live;
    bool m_refused = false;
};
