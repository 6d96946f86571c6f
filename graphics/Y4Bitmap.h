// A picture: the bitmap file FILE stretched over the object (MODE=CENTER:
// drawn at its own size in the middle). A name that does not load is tried
// again in the picture folder. A missing picture shows a grey crossed box.
//
// Properties: FILE, MODE (STRETCH or CENTER).
#pragma once

#include "graphics/Y4Object.h"

class CY4Bitmap : public CY4Object
{
public:
    CY4Bitmap() : CY4Object("Y4BITMAP") {}

    bool HasPicture() const { return static_cast<bool>(m_bitmap); }

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
    void OnPropertiesChanged() override;

private:
    void Load(CQ2GDIWrapApi& gdi);

    CY4BitmapHandle m_bitmap;
    bool m_tried = false;
};
