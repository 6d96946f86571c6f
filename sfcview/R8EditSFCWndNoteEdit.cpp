// The chart window and a note edited in place: an edit over the note's cell,
// applied as one undo step.
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCItem.h"
#include "chart/R8SFCText.h"

int CR8EditSFCWnd::EditNoteAtCaret()
{
    if (IsReadOnly() || !view.IsSingleCellSelection())
        return 0;
    const R8Point cell = view.GetCaret();
    const CR8EditSFCItem* item = doc.ItemAt(cell.x, cell.y);
    if (item == nullptr || !item->IsNote() || item->IsLocked())
        return 0;
    view.EnsureCaretVisible();
    const RECT rect = view.CellRect(cell.x, cell.y);
    const bool begun =
        noteEdit.Begin(GetHwnd(), rect, item->GetText(SFC_TEXT_NOTE), view.GetTextBoxFont(),
                       [this, cell](const std::string& text)
                       {
                           // The note is found again by its cell: notes of a file may share the
                           // number 0.
                           const CR8EditSFCItem* note = doc.ItemAt(cell.x, cell.y);
                           if (note == nullptr || !note->IsNote())
                           {
                               MessageBeep(MB_ICONWARNING);
                               return;
                           }
                           AfterEdit(doc.SetTextAt(cell.x, cell.y, SFC_TEXT_NOTE, text));
                       });
    return begun ? 1 : 0;
}
