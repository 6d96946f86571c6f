// A panel: a group of objects under a title, in an etched frame. The
// panel's own pairs come first; each line "CREATEACTIVEX <type>" after them
// starts a member, described by the lines that follow it as a note
// describes its object:
//
//   TITLE=Mixer COLUMNS=2
//   CREATEACTIVEX Y4BARGRAPH
//   VAR=rLevel LABEL=Level
//   CREATEACTIVEX Y4GAUGE
//   VAR=rTemp MAX=120
//
// The members fill the inside in a grid of COLUMNS columns (the square root
// of their number, rounded up, unless given), row by row; a member's
// PLACE=x,y,w,h puts it there instead, in per cent of the inside.
//
// Properties: TITLE (LABEL when missing), COLUMNS, BACK (#F0F0F0),
// FRAME (#808080), COLOR (#000000 title).
#pragma once

#include "graphics/Y4Object.h"

#include <memory>
#include <vector>

class CY4Panel : public CY4Object
{
public:
    // Members beyond this number are left out.
    static constexpr std::size_t kMaxMembers = 64;

    CY4Panel() : CY4Object("Y4PANEL") {}

    std::size_t MemberCount() const { return m_members.size(); }
    CY4Object* Member(std::size_t i) const
    {
        return i < m_members.size() ? m_members[i].get() : nullptr;
    }
    // Where member i lies when the panel is drawn at rect.
    RECT MemberRect(std::size_t i, const RECT& rect) const;

    void CollectBindings(std::vector<CY4Binding>& out) override;
    void LeaveLive() override;
    bool TakesPointer(POINT pt, const RECT& rect) const override;
    CY4Use OnPointer(Y4Pointer what, POINT pt, const RECT& rect) override;
    bool FindPartRect(const CY4Object* part, const RECT& rect, RECT& out) const override;

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
    void ApplyPropertyText(const std::string& text, int mode) override;

private:
    RECT Inside(const RECT& rect) const;

    std::vector<std::unique_ptr<CY4Object>> m_members;
    CY4Object* m_pressed = nullptr;
};
