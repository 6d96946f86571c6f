/*
 * Forwards each configuration call to the optional library, passing the handle of the open
 * configuration project. A missing entry gets a fixed default answer instead. config stays 0 until
 * OpenProject succeeds, so the queries need an open project to mean anything. The destructor
 * closes whatever is still open.
 */
#include "projectdb/Q2RTCApi.h"

CQ2RTCApi::CQ2RTCApi() : library("Q2RTC.DLL")
{
    library.Bind({
        {openProject, "Q2RTC_OpenProject"},
        {closeProject, "Q2RTC_CloseProject"},
        {editConfig, "Q2RTC_EditConfig"},
        {getActiveConfig, "Q2RTC_GetActiveConfig"},
        {isBlockSupported, "Q2RTC_IsBlockSupported"},
        {isBlockIEC, "Q2RTC_IsBlockIEC"},
        {isTypeSupported, "Q2RTC_IsTypeSupported"},
    });
}

CQ2RTCApi::~CQ2RTCApi()
{
    CloseProject();
}

BOOL CQ2RTCApi::OpenProject(LPCSTR path)
{
    // Closing first means a second open never leaves the earlier handle open in the library.
    CloseProject();
    if (openProject != nullptr && path != nullptr)
        config = openProject(path);
    // CloseProject has just reset config to 0, so a missing entry or a null path reports failure.
    return config != 0;
}

void CQ2RTCApi::CloseProject()
{
    // Handle 0 means nothing is open, so a repeated close never reaches the library.
    if (config != 0 && closeProject != nullptr)
        closeProject(config);
    config = 0;
}

BOOL CQ2RTCApi::EditConfig(HWND parent)
{
    return editConfig != nullptr ? editConfig(config, parent) : FALSE;
}

std::string CQ2RTCApi::GetActiveConfig()
{
    LPCSTR text = getActiveConfig != nullptr ? getActiveConfig(config) : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

BOOL CQ2RTCApi::IsBlockSupported(LPCSTR name)
{
    return isBlockSupported != nullptr ? isBlockSupported(config, name) : TRUE;
}

BOOL CQ2RTCApi::IsBlockIEC(LPCSTR name)
{
    return isBlockIEC != nullptr ? isBlockIEC(config, name) : FALSE;
}

BOOL CQ2RTCApi::IsTypeSupported(LPCSTR name)
{
    return isTypeSupported != nullptr ? isTypeSupported(config, name) : TRUE;
}
