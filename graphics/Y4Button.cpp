/*
 * Draws a button whose face is sunken in the ON colour while it is pressed. Pointer events become
 * writes to the bound variable: a push button writes 1 on down and 0 on release, and a toggle
 * button writes the inverse of the current state on down.
 */
#include "graphics/Y4Button.h"

#include "graphics/Y4Paint.h"
#include "support/TextCase.h"

CY4Use CY4Button::OnPointer(Y4Pointer what, POINT, const RECT&)
{
    CY4Use use;
    use.object = this;
    const bool toggle = r8::ToUpperAscii(GetProperties().Text("MODE", "PUSH")) == "TOGGLE";
    if (toggle)
    {
        // A toggle reacts only to the down event; up and move return a CY4Use that names the
        // object but has no write kind set.
        if (what == Y4Pointer::down)
        {
            // The current state is the live number when there is one (any non-zero value counts as
            // on) and STATE otherwise. The written value is its opposite.
            const bool on = Live() ? Live()->number != 0 : GetProperties().Flag("STATE", false);
            use.kind = CY4Use::write;
            use.value = on ? "0" : "1";
        }
        return use;
    }
    // In push mode, down writes "1", any other event except move writes "0", and move writes
    // nothing.
    if (what != Y4Pointer::move)
    {
        use.kind = CY4Use::write;
        use.value = what == Y4Pointer::down ? "1" : "0";
    }
    return use;
}

void CY4Button::DrawObject(CY4Paint& paint, const RECT& rect)
{
    const CY4Properties& p = GetProperties();
    const bool pressed = Live() ? Live()->number != 0 : p.Flag("STATE", false);
    const COLORREF face = pressed ? p.Color("ON", RGB(160, 216, 160)) : p.Color("FACE", RGB(212, 208, 200));
    const COLORREF ink = p.Color("COLOR", RGB(0, 0, 0));
    paint.Fill(rect, face);
    paint.Frame(rect, RGB(0, 0, 0));
    const RECT inner = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
    paint.Edge(inner, face, !pressed);
    std::string label = Label();
    if (label.empty())
        label = p.Text("TEXT");
    RECT text = {inner.left + 3, inner.top + 3, inner.right - 3, inner.bottom - 3};
    // The label moves one pixel down and to the right while pressed, which goes with the sunken
    // edge.
    if (pressed)
        OffsetRect(&text, 1, 1);
    paint.Text(text, label, DT_CENTER | DT_VCENTER | DT_SINGLELINE, ink, TextHeight(rect, 0.3));
}
