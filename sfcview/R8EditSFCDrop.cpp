/*
 * Serves the chart window as both drag source and drop target. StartFragmentDrag caches the
 * fragment text, its outline and, when it is non-empty, the spy list. It then runs the drag with
 * m_selfDrag set, so drop callbacks during that drag can tell the window's own fragment from
 * foreign data. DragEnter accepts only a fragment, while DragOver and Drop also take a database
 * item, a file or text, marking them foreign with the format m_formats maps them to.
 */
#include "sfcview/R8EditSFCDrop.h"

#include "chart/R8EditSFCDoc.h"

#include <shellapi.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

// Logical formats the chart uses.
constexpr int kFragment = 5;
constexpr int kOutline = 8;
constexpr int kSpyList = 16;
constexpr int kDatabaseItem = 1;
constexpr int kFiles = 11;
constexpr int kText = 9;

bool CtrlHeld()
{
    // The high bit of GetKeyState means Ctrl is down at the time of the current message.
    return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// The path of the dropped file when exactly one was dropped.
bool ReadSingleFile(IDataObject* data, std::string& path)
{
    FORMATETC fe = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (data == nullptr || FAILED(data->GetData(&fe, &medium)))
        return false;
    bool one = false;
    if (medium.tymed == TYMED_HGLOBAL)
    {
        HDROP drop = static_cast<HDROP>(medium.hGlobal);
        // Index 0xFFFFFFFF asks for the number of dropped files; any count but one leaves path
        // unchanged and gives false.
        if (DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) == 1)
        {
            const UINT length = DragQueryFileA(drop, 0, nullptr, 0);
            // The length query excludes the terminator, hence the extra byte.
            std::vector<char> buffer(length + 1, '\0');
            DragQueryFileA(drop, 0, buffer.data(), length + 1);
            path.assign(buffer.data());
            one = true;
        }
    }
    ReleaseStgMedium(&medium);
    return one;
}

} // namespace

DWORD CR8EditSFCDrop::FragmentEffect(DWORD keys) const
{
    // Move needs this window's own drag and no Ctrl in keys; data from any other source is copied.
    return (m_selfDrag != 0 && !(keys & MK_CONTROL)) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

DWORD CR8EditSFCDrop::DragEnter(str_DragEvent* event, str_DropResult*)
{
    if (m_window == nullptr || event == nullptr)
        return 0;
    if (m_formats.Offers(kFragment, event->dataObject))
        return FragmentEffect(event->keyState);
    return 0;
}

DWORD CR8EditSFCDrop::DragOver(str_DragEvent* event, str_DropResult* result)
{
    if (m_window == nullptr || event == nullptr || result == nullptr)
        return 0;
    // setFocus is cleared again at the end when no format is accepted.
    result->setFocus = 1;
    if (m_formats.Offers(kFragment, event->dataObject))
        return FragmentEffect(event->keyState);
    // The first offered format wins: a database item beats a file list, which beats text.
    for (int logical : {kDatabaseItem, kFiles, kText})
        if (m_formats.Offers(logical, event->dataObject))
        {
            result->foreign = 1;
            result->format = m_formats.GetFormat(logical);
            return DROPEFFECT_COPY;
        }
    result->setFocus = 0;
    return 0;
}

DWORD CR8EditSFCDrop::Drop(str_DragEvent* event, str_DropResult* result, std::string& text)
{
    if (m_window == nullptr || event == nullptr || result == nullptr)
        return 0;
    // Drop reads Ctrl live rather than from the event's key state.
    if (m_selfDrag != 0 && !CtrlHeld())
        result->move = 1;
    else
        result->copy = 1;
    IDataObject* data = event->dataObject;
    if (m_formats.Offers(kFragment, data))
    {
        text = ReadText(m_formats.GetFormat(kFragment), data);
        // A fragment is not marked foreign; every path returns 0 and reports only through result
        // and text.
        return 0;
    }
    const bool item = m_formats.Offers(kDatabaseItem, data);
    if (item)
        text = ReadText(m_formats.GetFormat(kDatabaseItem), data);
    else if (m_formats.Offers(kFiles, data))
    {
        // More than one file gives nothing.
        if (ReadSingleFile(data, text))
        {
            result->foreign = 1;
            result->format = m_formats.GetFormat(kFiles);
        }
        return 0;
    }
    else if (m_formats.Offers(kText, data))
        text = ReadText(m_formats.GetFormat(kText), data);
    else
        return 0;
    result->foreign = 1;
    // Only the database-item and text branches reach this line, so item alone picks the format.
    result->format = m_formats.GetFormat(item ? kDatabaseItem : kText);
    return 0;
}

bool CR8EditSFCDrop::ReadOutline(int code, IDataObject* data, R8Rect& outline) const
{
    if (code < kDragEnter || code > kDragDrop)
        return false;
    std::int32_t values[4] = {};
    if (!m_formats.ReadBlock(kOutline, data, values))
        return false;
    // The values come in the order StartFragmentDrag caches them: left, top, right, bottom.
    outline = R8Rect{values[0], values[1], values[2], values[3]};
    return true;
}

bool CR8EditSFCDrop::StartFragmentDrag(const std::string& fragment, const R8Rect& outline)
{
    if (m_window == nullptr || fragment.empty())
        return false;
    const std::int32_t values[4] = {outline.left, outline.top, outline.right, outline.bottom};
    CacheBlock(kOutline, values);
    CacheText(kFragment, fragment.c_str());
    const std::string spy = CR8EditSFCDoc::MakeSpyList(fragment);
    if (!spy.empty())
        CacheText(kSpyList, spy.c_str());
    POINT pt = {};
    GetCursorPos(&pt);
    ScreenToClient(m_window, &pt);
    // The drag starts from a 2 by 2 pixel rectangle at the cursor, in client coordinates.
    const RECT start = {pt.x, pt.y, pt.x + 2, pt.y + 2};
    // The flag is set only around the StartDrag call, so drags from anywhere else count as
    // foreign.
    m_selfDrag = 1;
    const DWORD effect = CR8EditDrop::StartDrag(DROPEFFECT_COPY | DROPEFFECT_MOVE, &start);
    m_selfDrag = 0;
    return effect != DROPEFFECT_NONE;
}
