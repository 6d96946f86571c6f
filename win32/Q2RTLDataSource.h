// What the next outgoing drag offers: global blocks by format, served to the
// drop side as a data object. Blocks are copied out, never lent.
#pragma once

#include "win32/Win32.h"

#include <objidl.h>

#include <utility>
#include <vector>

class CQ2RTLDataSource : public IDataObject
{
public:
    CQ2RTLDataSource() = default;
    CQ2RTLDataSource(const CQ2RTLDataSource&) = delete;
    CQ2RTLDataSource& operator=(const CQ2RTLDataSource&) = delete;

    // Takes the block under the format (replacing one already there).
    void CacheGlobal(UINT format, HGLOBAL block);
    void Empty();
    bool IsEmpty() const { return m_entries.empty(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDataObject
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override;
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override;

private:
    virtual ~CQ2RTLDataSource();
    const std::pair<UINT, HGLOBAL>* Find(const FORMATETC* format) const;

    LONG m_refs = 1;
    std::vector<std::pair<UINT, HGLOBAL>> m_entries;
};
