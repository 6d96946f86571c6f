/*
 * Holds one global memory block per clipboard format and serves them through IDataObject. Blocks
 * handed to CacheGlobal belong to the object until Empty or destruction frees them, and GetData
 * answers with a duplicate. The object starts with one reference for its creator and deletes
 * itself when Release drops the count to zero, which is why the destructor is private. Only
 * reading through the HGLOBAL medium is offered; setting data, filling a caller's medium and
 * advise connections are refused.
 */
#include "win32/Q2RTLDataSource.h"

#include <shlobj.h>

void CQ2RTLDataSource::CacheGlobal(UINT format, HGLOBAL block)
{
    if (block == nullptr)
        return;
    for (auto& entry : m_entries)
        if (entry.first == format)
        {
            // The block already under this format is freed here before the new one takes its
            // place.
            GlobalFree(entry.second);
            entry.second = block;
            return;
        }
    m_entries.emplace_back(format, block);
}

void CQ2RTLDataSource::Empty()
{
    for (auto& entry : m_entries)
        GlobalFree(entry.second);
    m_entries.clear();
}

CQ2RTLDataSource::~CQ2RTLDataSource()
{
    Empty();
}

const std::pair<UINT, HGLOBAL>* CQ2RTLDataSource::Find(const FORMATETC* format) const
{
    // A request matches only if its medium mask includes TYMED_HGLOBAL and its aspect is content
    // or left at 0; the format number is checked below.
    if (format == nullptr || !(format->tymed & TYMED_HGLOBAL) ||
        (format->dwAspect != 0 && format->dwAspect != DVASPECT_CONTENT))
        return nullptr;
    for (const auto& entry : m_entries)
        if (entry.first == format->cfFormat)
            return &entry;
    return nullptr;
}

HRESULT CQ2RTLDataSource::QueryInterface(REFIID riid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject))
    {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CQ2RTLDataSource::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&m_refs));
}

ULONG CQ2RTLDataSource::Release()
{
    // The count is taken from the decrement's return value, which stays valid after delete.
    const LONG refs = InterlockedDecrement(&m_refs);
    if (refs == 0)
        delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CQ2RTLDataSource::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (medium == nullptr)
        return E_POINTER;
    const auto* entry = Find(format);
    if (entry == nullptr)
        return DV_E_FORMATETC;
    // The receiver frees what it gets, so it gets its own copy.
    HGLOBAL copy = static_cast<HGLOBAL>(OleDuplicateData(entry->second, static_cast<CLIPFORMAT>(entry->first), 0));
    if (copy == nullptr)
        return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT CQ2RTLDataSource::GetDataHere(FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

HRESULT CQ2RTLDataSource::QueryGetData(FORMATETC* format)
{
    return Find(format) != nullptr ? S_OK : DV_E_FORMATETC;
}

HRESULT CQ2RTLDataSource::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    // A null ptd with DATA_S_SAMEFORMATETC tells the caller to use the format exactly as it asked
    // for it.
    if (out != nullptr)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT CQ2RTLDataSource::SetData(FORMATETC*, STGMEDIUM*, BOOL)
{
    return E_NOTIMPL;
}

HRESULT CQ2RTLDataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats)
{
    if (formats == nullptr)
        return E_POINTER;
    *formats = nullptr;
    if (direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> list;
    for (const auto& entry : m_entries)
        list.push_back(FORMATETC{static_cast<CLIPFORMAT>(entry.first), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(list.size()), list.data(), formats);
}

HRESULT CQ2RTLDataSource::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CQ2RTLDataSource::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT CQ2RTLDataSource::EnumDAdvise(IEnumSTATDATA**)
{
    return OLE_E_ADVISENOTSUPPORTED;
}
