/*
 * Loads the middleware library by name and binds each named entry to the function pointer member
 * of the same purpose. Callers test each pointer before use, since entries may be missing.
 */
#include "online/Q2MWApi.h"

CQ2MWApi::CQ2MWApi() : module("Q2MW.dll")
{
    module.Bind({
        {Connect, "Q2MW_Connect"},
        {Disconnect, "Q2MW_Disconnect"},
        {OpenProject, "Q2MW_OpenProject"},
        {CloseProject, "Q2MW_CloseProject"},
        {FindSymbolByName, "Q2MW_FindSymbolByName"},
        {Subscribe, "Q2MW_Subscribe"},
        {Unsubscribe, "Q2MW_Unsubscribe"},
        {GetIDBinValue, "Q2MW_GetIDBinValue"},
        {GetIDStringValue, "Q2MW_GetIDStringValue"},
        {SetProgram, "Q2MW_SetProgram"},
        {WriteValue, "Q2MW_WriteValue"},
    });
}

CQ2MWApi::~CQ2MWApi() = default;
