// The editor family's clipboard formats, named by small logical numbers so
// that no code handles the numbers the system assigns, with the clipboard
// and global-memory helpers every editor uses.
#pragma once

#include "win32/Win32.h"

#include <objidl.h>

#include <string>

// Owns a global memory block until it is handed to the system.
class CQ2RTLGlobalBlock
{
public:
    CQ2RTLGlobalBlock() = default;
    explicit CQ2RTLGlobalBlock(HGLOBAL block) : m_block(block) {}
    ~CQ2RTLGlobalBlock()
    {
        if (m_block != nullptr)
            GlobalFree(m_block);
    }
    CQ2RTLGlobalBlock(const CQ2RTLGlobalBlock&) = delete;
    CQ2RTLGlobalBlock& operator=(const CQ2RTLGlobalBlock&) = delete;

    HGLOBAL Get() const { return m_block; }
    // The system (clipboard, data object) owns the block from now on.
    HGLOBAL Release()
    {
        HGLOBAL b = m_block;
        m_block = nullptr;
        return b;
    }

private:
    HGLOBAL m_block = nullptr;
};

// A movable, zero-filled block holding a copy of the data; null for null data
// or a failed allocation. A block that could not be locked is still returned.
HGLOBAL CopyToGlobal(const void* data, SIZE_T size);
// The same for exactly 16 bytes (a rectangle of four 32-bit values).
HGLOBAL CopyRectToGlobal(const void* rect16);
// The same for a zero-terminated text, terminator included.
HGLOBAL CopyTextToGlobal(const char* text);

class CQ2RTLOle
{
public:
    static constexpr int kFormatCount = 31;

    // Registers every named format; all instances agree on the numbers.
    CQ2RTLOle();
    virtual ~CQ2RTLOle() = default;

    // The format number of a logical format; plain text outside 1 to 31.
    UINT GetFormat(int logical) const;
    // Whether the clipboard offers the logical format now.
    BOOL IsAvailable(int logical) const;
    // Puts the block on the (already opened) clipboard; the clipboard owns it
    // when this answers TRUE.
    BOOL SetClipboardBlock(int logical, HGLOBAL block) const;
    // A copy of the text with its terminator, on the opened clipboard.
    BOOL SetClipboardText(int logical, const char* text) const;
    // The clipboard's text in that format; TRUE when it is not empty. The
    // clipboard is opened for owner and always closed again.
    BOOL GetClipboardText(HWND owner, int logical, std::string& text) const;
    // The first 16 bytes of the format's data in the data object; nothing is
    // written when it does not offer them.
    bool ReadBlock(int logical, IDataObject* data, void* out16) const;
    // The text the data object holds in the format number; empty when none.
    static std::string ReadText(UINT format, IDataObject* data);
    // Whether the data object offers the logical format as global memory.
    bool Offers(int logical, IDataObject* data) const;

private:
    UINT m_formats[kFormatCount + 1] = {};
};
