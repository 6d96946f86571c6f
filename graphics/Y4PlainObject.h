// The built-in types this editor shows by name only (spy connection, chart,
// link, rotating button, editor, combo box, panel): a framed panel with the
// type and the label.
#pragma once

#include "graphics/Y4Object.h"

class CY4PlainObject : public CY4Object
{
public:
    explicit CY4PlainObject(std::string keyword) : CY4Object(std::move(keyword)) {}

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
