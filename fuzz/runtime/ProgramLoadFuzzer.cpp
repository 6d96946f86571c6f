// Any text as a chart's program section: the loader answers a program or
// message lines, never both; a program that loads runs a few cycles.
#include "runtime/R8RunController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    r8::CR8RunController c;
    std::string error;
    // The variables of the examples, so their programs load as seeds.
    for (const char* name : {"bStart", "bReady", "ValveWater", "ScrewFeeder", "Heater", "Agitator", "ValveDrain",
                             "Production", "PumpCIP", "ValveRinse", "ValveCaustic", "CipRequest", "LineReleased",
                             "OperatorOK", "Conveyor", "PartSensor", "MeasureStart", "Inductive", "Capacitive",
                             "PusherA", "PusherB", "ConveyorBack", "PusherAOut", "PusherBOut"})
        if (!c.Declare(name, "BOOL", "", error))
            std::abort();
    if (!c.Declare("rLevel", "REAL", "", error) || !c.Declare("rTemp", "REAL", "", error) ||
        !c.Declare("Retries", "INT", "", error))
        std::abort();
    c.SetWatchdog(2000);
    std::vector<std::string> errors;
    const bool ok = c.Load(text, "Main", errors);
    if (ok != errors.empty() || errors.size() > r8::CR8RunProgram::maxErrors)
        std::abort();
    if (ok)
    {
        c.Run(4);
        if (c.ActiveCount() > c.StepCount())
            std::abort();
    }
    return 0;
}
