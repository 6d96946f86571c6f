// A control of a type no keyword or registered type names: it keeps the
// class name it was asked for and shows it with the status text in a dashed
// frame.
#pragma once

#include "graphics/Y4Object.h"

class CY4GenericControl : public CY4Object
{
public:
    explicit CY4GenericControl(std::string className) : CY4Object(std::move(className)) {}

    std::string GetWindowClassName() const override { return "R8Y4.GENERIC"; }

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
