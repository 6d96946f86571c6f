// The dialog that edits a target configuration: the active configuration,
// and the blocks and types each supports. Modal over the owner window.
#pragma once

#include "TargetConfig.h"

#include <windows.h>

namespace q2rtc
{

// The window class of the dialog, so hosts and tests can find it.
inline constexpr const char* kConfigDialogClass = "Q2RTCConfigDialog";
// Control identifiers.
enum : int
{
    kIdActive = 101,
    kIdBlocks = 102,
    kIdTypes = 103,
};

// True when the user confirmed; config then holds the edit.
bool RunConfigDialog(HWND owner, TargetConfig& config);

bool SaveConfigFile(const std::string& path, const TargetConfig& config);

} // namespace q2rtc
