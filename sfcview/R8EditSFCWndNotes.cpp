// The chart window and the graphic objects of its notes while online: the
// notes' own runtime clients follow the window into and out of online mode,
// and the pointer on an object uses it (a button writes its variable, a
// text input and a combo box ask for their value, a link moves the caret).
// Offline the objects are passive and the pointer selects cells.
#include "sfcview/R8EditSFCWnd.h"

#include "chart/R8EditSFCItemNote.h"
#include "sfcview/R8CommentBox.h"
#include "graphics/Y4Combo.h"
#include "sfcview/R8EditValueDlg.h"

CR8CommentBox* CR8EditSFCWnd::NoteBoxAt(int column, int row) const
{
    const CR8EditSFCItem* item = doc.ItemAt(column, row);
    if (item == nullptr || !item->IsNote())
        return nullptr;
    return dynamic_cast<CR8CommentBox*>(static_cast<const CR8EditSFCItemNote*>(item)->GetNoteBox());
}

void CR8EditSFCWnd::SetNotesOnline(bool on)
{
    notesOnline = on;
    pressedNoteCell = R8Point{-1, -1};
    pressedNoteObject = nullptr;
    for (const auto& item : doc.GetItems())
    {
        if (!item->IsNote())
            continue;
        if (auto* box =
                dynamic_cast<CR8CommentBox*>(static_cast<CR8EditSFCItemNote&>(*item).GetNoteBox()))
            box->SetOnline(on ? &noteOnline : nullptr);
    }
}

bool CR8EditSFCWnd::PointerOnNoteObject(Y4Pointer what, POINT pt)
{
    if (what != Y4Pointer::down && pressedNoteObject == nullptr)
        return false;
    const R8Point cell = what == Y4Pointer::down ? view.CellFromPoint(pt) : pressedNoteCell;
    CR8CommentBox* box = notesOnline && IsDebug() ? NoteBoxAt(cell.x, cell.y) : nullptr;
    CY4Object* object = box != nullptr ? box->GetEmbeddedObject() : nullptr;
    if (what == Y4Pointer::down)
    {
        const RECT& place = object != nullptr ? object->GetWindowPlace() : RECT{0, 0, 0, 0};
        if (object == nullptr || !PtInRect(&place, pt) || !object->TakesPointer(pt, place))
            return false;
        pressedNoteCell = cell;
        pressedNoteObject = object;
    }
    else if (object == nullptr || object != pressedNoteObject)
    {
        // The note changed under the pointer: the press is forgotten.
        pressedNoteCell = R8Point{-1, -1};
        pressedNoteObject = nullptr;
        return true;
    }
    const CY4Use use = object->OnPointer(what, pt, object->GetWindowPlace());
    if (what == Y4Pointer::up)
    {
        pressedNoteCell = R8Point{-1, -1};
        pressedNoteObject = nullptr;
    }
    UseNoteObject(cell, use);
    return true;
}

void CR8EditSFCWnd::UseNoteObject(R8Point cell, const CY4Use& use)
{
    CR8CommentBox* box = NoteBoxAt(cell.x, cell.y);
    if (box == nullptr)
        return;
    CR8EditNoteMW* link = box->GetLiveLink();
    const CY4Object* root = box->GetEmbeddedObject();
    CY4Object* object = use.object;
    switch (use.kind)
    {
    case CY4Use::write:
        if (link != nullptr && object != nullptr)
            link->Write(*object, use.value);
        break;
    case CY4Use::askText:
    case CY4Use::chooseItem:
    {
        if (link == nullptr || object == nullptr)
            break;
        auto* combo = use.kind == CY4Use::chooseItem ? dynamic_cast<CY4Combo*>(object) : nullptr;
        std::string text = use.value;
        int index = -1;
        std::string title = object->GetProperties().Text("LABEL");
        if (title.empty())
            title = object->GetProperties().Text("VAR");
        if (!CR8EditValueDlg::Run(GetHwnd(), title, combo != nullptr ? &combo->Items() : nullptr,
                                  text, index))
            break;
        // The dialog ran its own messages: the note, or online mode, may
        // have gone meanwhile.
        box = NoteBoxAt(cell.x, cell.y);
        if (box == nullptr || box->GetLiveLink() != link || box->GetEmbeddedObject() != root)
            break;
        if (combo == nullptr)
            link->Write(*object, text);
        else if (index >= 0)
            link->Write(*object, combo->WriteValueFor(static_cast<std::size_t>(index)));
        break;
    }
    case CY4Use::gotoStep:
        if (const CR8EditSFCItem* step = doc.FindByNumber(SFC_STEP, use.number);
            step != nullptr && step->GetNumber() == use.number)
            MoveCaret(step->GetColumn(), step->GetRow(), false);
        break;
    case CY4Use::none:
        break;
    }
}
