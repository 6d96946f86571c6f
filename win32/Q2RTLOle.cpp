/*
 * Maps the logical format numbers 1 to 31 to system clipboard formats and moves text and fixed
 * 16-byte blocks through global memory, the clipboard and OLE data objects. The constructor
 * registers each named format and fills the four plain ones with standard formats. GetFormat is
 * the single lookup every other method goes through. Reading from a data object takes two scoped
 * steps: Medium fetches a format's global memory and later releases it, and LockedBlock locks that
 * block and reports its size.
 */
#include "win32/Q2RTLOle.h"

#include <cstring>

namespace
{

// Names in registration order: 1 to 5, 7, 8, 14, 15, 12, 13, 16 to 31.
struct NamedFormat
{
    // Index into m_formats, from 1 to kFormatCount.
    int logical;
    const char* name;
};

// RegisterClipboardFormatA gives the same number for the same name in every process, so these
// names are what other programs must share.
constexpr NamedFormat kNamed[] = {
    {1, "CF_Q2DBEDIT"},        {2, "CF_Q2DBEDITCLIP"},    {3, "CF_Q2FBD"},          {4, "CF_Q2LD"},
    {5, "CF_Q2SFC"},           {7, "R8EditLDGhost"},      {8, "R8EditSFCGhost"},    {14, "Q2CF_DEFINE"},
    {15, "Q2CF_ACTIVEX"},      {12, "CF_Q2FUNCBLOCK"},    {13, "CF_PROGRAM"},       {16, "CF_DBNVARSPY"},
    {17, "Q2CF_BOUNDVAR"},     {18, "Q2CF_FIELDBUS"},     {19, "Q2CF_GALLERY"},     {20, "Q2CF_GALLERYDESC"},
    {21, "Q2CF_IMPORTPROGRAM"}, {22, "Q2CF_FFLD"},        {23, "Q2CF_FFLDRECT"},    {24, "Q2CF_FFLDSYMBOL"},
    {25, "Q2CF_MERIDAN"},      {26, "Q2CF_HMI"},          {27, "Q2CF_FFSFC"},       {28, "Q2CF_SAMA"},
    {29, "Q2CF_SAMABLOCK"},    {30, "Q2CF_MULTI"},        {31, "Q2CF_MULTISPY"},
};

// Copies a global block's bytes, up to the block's size.
class LockedBlock
{
public:
    // A null block or a failed lock leaves Data null and Size 0.
    explicit LockedBlock(HGLOBAL block) : m_block(block), m_data(block != nullptr ? GlobalLock(block) : nullptr) {}
    ~LockedBlock()
    {
        if (m_data != nullptr)
            GlobalUnlock(m_block);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    const char* Data() const { return static_cast<const char*>(m_data); }
    // GlobalSize can exceed the size requested at allocation, so readers bound themselves by it
    // and by the first zero byte.
    SIZE_T Size() const { return m_data != nullptr ? GlobalSize(m_block) : 0; }

private:
    HGLOBAL m_block;
    void* m_data;
};

// The global-memory data of one format, released when it goes.
class Medium
{
public:
    Medium(IDataObject* data, UINT format)
    {
        if (data == nullptr)
            return;
        FORMATETC fe = {static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // A provider can return another medium type despite the request; that counts as failure.
        m_ok = SUCCEEDED(data->GetData(&fe, &m_medium)) && m_medium.tymed == TYMED_HGLOBAL;
        // A medium the provider filled in is released even when rejected; the zero-initialised one
        // (TYMED_NULL) is not.
        m_held = m_ok || m_medium.tymed != TYMED_NULL;
    }
    ~Medium()
    {
        if (m_held)
            ReleaseStgMedium(&m_medium);
    }
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;

    HGLOBAL Global() const { return m_ok ? m_medium.hGlobal : nullptr; }

private:
    STGMEDIUM m_medium = {};
    bool m_ok = false;
    bool m_held = false;
};

} // namespace

HGLOBAL CopyToGlobal(const void* data, SIZE_T size)
{
    if (data == nullptr)
        return nullptr;
    // SetClipboardData requires movable memory, hence GMEM_MOVEABLE.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (block == nullptr)
        return nullptr;
    if (void* p = GlobalLock(block))
    {
        std::memcpy(p, data, size);
        GlobalUnlock(block);
    }
    return block;
}

HGLOBAL CopyRectToGlobal(const void* rect16)
{
    return CopyToGlobal(rect16, 16);
}

HGLOBAL CopyTextToGlobal(const char* text)
{
    // The terminator is included: "AB" gives a 3-byte block.
    return text != nullptr ? CopyToGlobal(text, std::strlen(text) + 1) : nullptr;
}

CQ2RTLOle::CQ2RTLOle()
{
    for (const NamedFormat& f : kNamed)
        m_formats[f.logical] = RegisterClipboardFormatA(f.name);
    // Logical 6 and 9 are plain text, 10 a bitmap and 11 a file drop list; standard formats need
    // no registration.
    m_formats[6] = CF_TEXT;
    m_formats[9] = CF_TEXT;
    m_formats[10] = CF_BITMAP;
    m_formats[11] = CF_HDROP;
}

UINT CQ2RTLOle::GetFormat(int logical) const
{
    // Out of range falls back to CF_TEXT, e.g. for 0 or 32.
    if (logical < 1 || logical > kFormatCount)
        return CF_TEXT;
    return m_formats[logical];
}

BOOL CQ2RTLOle::IsAvailable(int logical) const
{
    return IsClipboardFormatAvailable(GetFormat(logical));
}

BOOL CQ2RTLOle::SetClipboardBlock(int logical, HGLOBAL block) const
{
    // A null block never reaches the clipboard; on a FALSE answer the caller still owns the block.
    return block != nullptr && SetClipboardData(GetFormat(logical), block) != nullptr;
}

BOOL CQ2RTLOle::SetClipboardText(int logical, const char* text) const
{
    // The guard frees the copy on every path where the clipboard did not take it.
    CQ2RTLGlobalBlock block(CopyTextToGlobal(text));
    if (block.Get() == nullptr || !SetClipboardBlock(logical, block.Get()))
        return FALSE;
    // The clipboard owns the block now, so the guard must not free it.
    block.Release();
    return TRUE;
}

BOOL CQ2RTLOle::GetClipboardText(HWND owner, int logical, std::string& text) const
{
    text.clear();
    // When another window holds the clipboard, this answers FALSE with the text empty.
    if (!OpenClipboard(owner))
        return FALSE;
    if (IsClipboardFormatAvailable(GetFormat(logical)))
    {
        // The clipboard owns this handle; LockedBlock only locks and unlocks it.
        LockedBlock data(GetClipboardData(GetFormat(logical)));
        if (data.Data() != nullptr)
            text.assign(data.Data(), strnlen(data.Data(), data.Size()));
    }
    // Closed on every path after a successful open.
    CloseClipboard();
    return !text.empty();
}

bool CQ2RTLOle::ReadBlock(int logical, IDataObject* data, void* out16) const
{
    Medium medium(data, GetFormat(logical));
    LockedBlock block(medium.Global());
    // Blocks shorter than 16 bytes are refused whole, with nothing copied.
    if (block.Data() == nullptr || block.Size() < 16 || out16 == nullptr)
        return false;
    std::memcpy(out16, block.Data(), 16);
    return true;
}

std::string CQ2RTLOle::ReadText(UINT format, IDataObject* data)
{
    Medium medium(data, format);
    LockedBlock block(medium.Global());
    if (block.Data() == nullptr)
        return std::string();
    // A 32-byte block holding "AB" and zeros gives "AB"; a block with no zero gives all its bytes.
    return std::string(block.Data(), strnlen(block.Data(), block.Size()));
}

bool CQ2RTLOle::Offers(int logical, IDataObject* data) const
{
    if (data == nullptr)
        return false;
    FORMATETC fe = {static_cast<CLIPFORMAT>(GetFormat(logical)), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    // Only S_OK counts; S_FALSE and errors answer false.
    return data->QueryGetData(&fe) == S_OK;
}
