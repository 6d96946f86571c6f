/*
 * Creates display objects from a type string. Built-in keywords are matched first, then types
 * registered at run time in registration order; anything else becomes a CY4GenericControl.
 * Registered names are kept in upper case in one process-wide list, which RegisterType and
 * UnregisterType change.
 */
#include "graphics/Y4Factory.h"

#include "graphics/Y4BarGraph.h"
#include "graphics/Y4Bitmap.h"
#include "graphics/Y4Bits.h"
#include "graphics/Y4Button.h"
#include "graphics/Y4Chart.h"
#include "graphics/Y4Combo.h"
#include "graphics/Y4DigitalMeter.h"
#include "graphics/Y4Editor.h"
#include "graphics/Y4Gauge.h"
#include "graphics/Y4GenericControl.h"
#include "graphics/Y4Link.h"
#include "graphics/Y4Meter.h"
#include "graphics/Y4Panel.h"
#include "graphics/Y4RotateButton.h"
#include "graphics/Y4Scale.h"
#include "graphics/Y4Shape.h"
#include "graphics/Y4Slider.h"
#include "graphics/Y4SpyConnection.h"
#include "graphics/Y4TextIn.h"
#include "support/TextCase.h"

#include <utility>
#include <vector>

namespace y4
{

// CreateObject checks the keywords in this order and takes the first one found anywhere in the
// type. For example, "MY_Y4METER" makes a CY4Meter.
const char* const kKeywords[kKeywordCount] = {
    "Y4METER", "Y4BITMAP", "Y4TEXTIN", "Y4BARGRAPH", "Y4SCALE",       "Y4DIGITALMETER",
    "Y4BUTTON", "Y4SPYCONNECTION", "Y4CHART", "Y4SHAPE", "Y4LINK", "Y4SLIDER",
    "Y4ROTATEBUTTON", "Y4EDITOR", "Y4BITS", "Y4COMBO", "Y4PANEL", "Y4GAUGE"};

namespace
{

std::vector<std::pair<std::string, Creator>>& CustomTypes()
{
    // A function-local static, so the list exists before any registration, however early that
    // happens.
    static std::vector<std::pair<std::string, Creator>> types;
    return types;
}

std::unique_ptr<CY4Object> MakeBuiltIn(const std::string& keyword)
{
    if (keyword == "Y4METER")
        return std::make_unique<CY4Meter>();
    if (keyword == "Y4BITMAP")
        return std::make_unique<CY4Bitmap>();
    if (keyword == "Y4TEXTIN")
        return std::make_unique<CY4TextIn>();
    if (keyword == "Y4BARGRAPH")
        return std::make_unique<CY4BarGraph>();
    if (keyword == "Y4DIGITALMETER")
        return std::make_unique<CY4DigitalMeter>();
    if (keyword == "Y4BUTTON")
        return std::make_unique<CY4Button>();
    if (keyword == "Y4SHAPE")
        return std::make_unique<CY4Shape>();
    if (keyword == "Y4GAUGE")
        return std::make_unique<CY4Gauge>();
    if (keyword == "Y4SCALE")
        return std::make_unique<CY4Scale>();
    if (keyword == "Y4SLIDER")
        return std::make_unique<CY4Slider>();
    if (keyword == "Y4BITS")
        return std::make_unique<CY4Bits>();
    if (keyword == "Y4SPYCONNECTION")
        return std::make_unique<CY4SpyConnection>();
    if (keyword == "Y4CHART")
        return std::make_unique<CY4Chart>();
    if (keyword == "Y4LINK")
        return std::make_unique<CY4Link>();
    if (keyword == "Y4ROTATEBUTTON")
        return std::make_unique<CY4RotateButton>();
    if (keyword == "Y4EDITOR")
        return std::make_unique<CY4Editor>();
    if (keyword == "Y4COMBO")
        return std::make_unique<CY4Combo>();
    if (keyword == "Y4PANEL")
        return std::make_unique<CY4Panel>();
    // Every keyword in kKeywords has its own case above, so this is reached only for other
    // strings.
    return std::make_unique<CY4GenericControl>(keyword);
}

} // namespace

std::unique_ptr<CY4Object> CreateObject(const std::string& type)
{
    // The built-in match is case-sensitive, while registered names are matched against the
    // upper-cased type.
    for (const char* keyword : kKeywords)
        if (type.find(keyword) != std::string::npos)
            return MakeBuiltIn(keyword);
    const std::string upper = r8::ToUpperAscii(type);
    for (const auto& [name, creator] : CustomTypes())
    {
        if (upper.find(name) == std::string::npos)
            continue;
        // A creator that returns null passes the type on to later registrations, and in the end to
        // the generic control.
        if (std::unique_ptr<CY4Object> object = creator(type))
            return object;
    }
    return std::make_unique<CY4GenericControl>(type);
}

bool RegisterType(const std::string& name, Creator creator)
{
    if (name.empty() || creator == nullptr)
        return false;
    const std::string upper = r8::ToUpperAscii(name);
    for (auto& entry : CustomTypes())
    {
        // Registering a name again replaces its creator and keeps its place in the search order.
        if (entry.first == upper)
        {
            entry.second = creator;
            return true;
        }
    }
    CustomTypes().emplace_back(upper, creator);
    return true;
}

void UnregisterType(const std::string& name)
{
    const std::string upper = r8::ToUpperAscii(name);
    auto& types = CustomTypes();
    for (auto it = types.begin(); it != types.end(); ++it)
    {
        // Only the entry whose upper-cased name matches is removed; an unknown name changes
        // nothing.
        if (it->first == upper)
        {
            types.erase(it);
            return;
        }
    }
}

} // namespace y4
