// A project's target configuration: the configurations it can build for,
// the active one, and which blocks and types each supports. Kept as a small
// text file beside the project file:
//
//     ; Target configuration
//     active = Soft controller
//     [Soft controller]
//     blocks = *
//     types = *
//     [Compact controller]
//     blocks = TON, TOF, CTU, R_TRIG
//     types = BOOL, INT, DINT, TIME
//     languages = 1, 2
//
// "*" supports everything. Names compare without regard to case. Languages
// are the program language numbers of the project database (1 SFC, ...);
// a configuration without the key supports them all.
#pragma once

#include <string>
#include <vector>

namespace q2rtc
{

struct Configuration
{
    std::string name;
    std::string blocks = "*";
    std::string types = "*";
    std::string languages = "*";
};

struct TargetConfig
{
    // What a project without a file starts with.
    static TargetConfig MakeDefault();

    const Configuration* Active() const;
    bool IsBlockSupported(const std::string& name) const;
    bool IsTypeSupported(const std::string& name) const;
    bool IsLanguageSupported(unsigned language) const;

    std::string active;
    std::vector<Configuration> configurations;
};

std::string FormatConfig(const TargetConfig& config);
// False with the line and reason when the text is not a configuration.
bool ParseConfig(const std::string& text, TargetConfig& config, std::string& error);

// The standard blocks of IEC 61131-3 among the registry's names.
bool IsIECBlock(const std::string& name);

} // namespace q2rtc
