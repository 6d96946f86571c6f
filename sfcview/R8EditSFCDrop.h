// The chart's drag payload and drop handler: offers a dragged selection as a
// fragment with its outline and spy list, and tells the window what an
// incoming drag holds (a fragment, a database-editor item, a file, text).
#pragma once

#include "frame/R8EditDrop.h"
#include "sfcview/R8EditSFCDropHandler.h"

class CR8EditSFCDrop : public CR8EditDrop, public CR8EditSFCDropHandler
{
public:
    DWORD Drop(str_DragEvent* event, str_DropResult* result, std::string& text) override;
    DWORD DragOver(str_DragEvent* event, str_DropResult* result) override;
    DWORD DragEnter(str_DragEvent* event, str_DropResult* result) override;

    // Offers the fragment (logical 5), its outline (8) and, when it holds
    // steps, the spy list (16), and runs the drag with copy and move allowed;
    // true when something was dropped.
    bool StartFragmentDrag(const std::string& fragment, const R8Rect& outline);
    bool StartDrag(const std::string& text, const R8Rect& outline) override
    {
        return StartFragmentDrag(text, outline);
    }

    // The outline of a dragged fragment, for the events enter, over and drop.
    bool ReadOutline(int code, IDataObject* data, R8Rect& outline) const;

private:
    // Copy, or move during this window's own drag without Ctrl.
    DWORD FragmentEffect(DWORD keys) const;
};
