/*
 * Keeps one note text, shared by every text index, and copies it, trimmed on the right, into the
 * comment box when the note was made with a parent.
 */
#include "chart/R8EditSFCItemNote.h"

#include "chart/R8SFCText.h"

#include <utility>

namespace
{

bool IsTextIndex(int index)
{
    return index >= SFC_TEXT_MAIN && index <= SFC_TEXT_P0;
}

} // namespace

CR8EditSFCItemNote::CR8EditSFCItemNote(CR8NoteParent* parent)
{
    if (parent)
        m_box = parent->CreateNoteBox();
}

void CR8EditSFCItemNote::SetText(int index, const std::string& text)
{
    if (!IsTextIndex(index))
        return;
    m_text = r8sfc::ReadableNote(text);
    if (m_box)
        m_box->SetNoteText(r8sfc::TrimRight(m_text));
}

// A note with a comment box answers false and is not emptied, so RemoveAllKeepingRoom lets it go
// with the list instead of keeping it.
bool CR8EditSFCItemNote::Recycle()
{
    if (m_box)
        return false;
    m_text.clear();
    return CR8EditSFCItem::Recycle();
}

void CR8EditSFCItemNote::ReadNote(std::string_view escaped)
{
    m_text.clear();
    r8sfc::AppendUnescapedLineBreaks(m_text, escaped);
    if (m_box)
        m_box->SetNoteText(r8sfc::TrimRight(m_text));
}

// Every index in range gives the same string; any other index gives null.
const std::string* CR8EditSFCItemNote::TextOf(int index) const
{
    return IsTextIndex(index) ? &m_text : nullptr;
}

void CR8EditSFCItemNote::Reload()
{
    if (m_box)
        m_box->Reload();
}
