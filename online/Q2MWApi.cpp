#include "online/Q2MWApi.h"

namespace
{

template <class Fn> void Bind(HMODULE module, Fn& fn, const char* name)
{
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

CQ2MWApi::CQ2MWApi() : module(LoadLibraryA("Q2MW.dll"))
{
    if (module == nullptr)
        return;
    Bind(module, Connect, "Q2MW_Connect");
    Bind(module, Disconnect, "Q2MW_Disconnect");
    Bind(module, OpenProject, "Q2MW_OpenProject");
    Bind(module, CloseProject, "Q2MW_CloseProject");
    Bind(module, FindSymbolByName, "Q2MW_FindSymbolByName");
    Bind(module, Subscribe, "Q2MW_Subscribe");
    Bind(module, Unsubscribe, "Q2MW_Unsubscribe");
    Bind(module, GetIDBinValue, "Q2MW_GetIDBinValue");
    Bind(module, GetIDStringValue, "Q2MW_GetIDStringValue");
    Bind(module, SetProgram, "Q2MW_SetProgram");
    Bind(module, WriteValue, "Q2MW_WriteValue");
}

CQ2MWApi::~CQ2MWApi()
{
    if (module != nullptr)
        FreeLibrary(module);
}
