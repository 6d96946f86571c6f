// A transition: its condition code and its note.
#pragma once

#include "chart/R8EditSFCItem.h"

#include <string>
#include <string_view>

// Only the main and note indices carry text. Any other index is ignored when set and reads as
// null, and the language always comes from the condition's content.
class CR8EditSFCItemTrans : public CR8EditSFCItem
{
public:
    void ReadCode(CR8EditSFCFile& file) override;
    void SetLock(int locked) override { StoreLock(locked); }
    bool HasCode() const override { return true; }
    void SetText(int index, const std::string& text) override;
    void ReadNote(std::string_view escaped) override;
    const std::string* TextOf(int index) const override;
    // The language of the condition, whatever the index.
    int GetLanguage(int) const override { return SFCCodeLanguage(m_condition); }
    void WriteCode(CR8EditSFCFile& file, R8Point origin) const override;
    bool WriteDeclaration(CR8EditSFCFile& file) const override;
    bool GetRefRect(const CR8EditSFCItemView& view, R8Rect& rect) const override;
    bool IsTrans() const override { return true; }
    int GetItemType() const override { return 31; }
    const char* GetTypeName() const override { return "Transition"; }
    bool Recycle() override;

private:
    // Held with its line breaks as CR LF, as ReadNote and ReadableNote leave it.
    std::string m_note;
    // When set by the host, held in the form ReadableCode gives, so a line inside it cannot end
    // the GT block early.
    std::string m_condition;
};
