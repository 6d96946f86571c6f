// A watch line: a variable's name, its value and its type, as a variable
// spy shows them. Online the value and the type are the controller's.
//
// Properties: VAR (the variable), LABEL (shown instead of the name),
// VALUE (shown offline), TYPE (the type shown offline), COLOR (#000000
// name and value), BACK (#FFFFFF).
#pragma once

#include "graphics/Y4Object.h"

class CY4SpyConnection : public CY4Object
{
public:
    CY4SpyConnection() : CY4Object("Y4SPYCONNECTION") {}

    // The controller's type byte as a type name ("REAL"); empty when unknown.
    static std::string TypeName(BYTE type);

protected:
    void DrawObject(CY4Paint& paint, const RECT& rect) override;
};
