/*
 * Base behaviour of chart elements, plus free helpers: the class and kind letter of a type code,
 * the find test by numbered names, the language of a code text by its opening, and the header and
 * named-line writers that subclasses use. Most virtuals here are defaults that report nothing: no
 * code, no text, no reference area, hit test -1. Step, transition, jump and note classes override
 * them. CreateSFCItem picks its class through SFCClassOf, so the two always agree on which code
 * gets which class.
 */
#include "chart/R8EditSFCItem.h"

#include "chart/R8EditSFCFile.h"
#include "chart/R8EditSFCItemJump.h"
#include "chart/R8EditSFCItemNote.h"
#include "chart/R8EditSFCItemStep.h"
#include "chart/R8EditSFCItemTrans.h"
#include "chart/R8SFCText.h"
#include "support/TextCase.h"
#include "support/TextMatch.h"

// The answer is 0 for an empty text, 2, 3 or 4 for the three "#info=" openings (tested without
// regard to case), and 1 for any other text.
int SFCCodeLanguage(const std::string& code)
{
    if (code.empty())
        return 0;
    if (r8sfc::StartsWithNoCase(code, "#info=LDEDIT"))
        return 2;
    if (r8sfc::StartsWithNoCase(code, "#info=WSED1EDT"))
        return 3;
    if (r8sfc::StartsWithNoCase(code, "#info=FFL"))
        return 4;
    return 1;
}

bool SFCMatchName(const R8SFCFindRecord& record, const std::string& candidate)
{
    // Only the whole-word option reaches the element test; case never counts.
    return r8::MatchText(record.flags & r8::kFindWholeWord, candidate.c_str(), record.findText);
}

bool SFCMatchNumbered(const R8SFCFindRecord& record, const char* prefix, const char* shortPrefix,
                      int number)
{
    // The number is printed as unsigned, as WriteNamedLine writes it. For example, -1 becomes
    // "4294967295", so a search for "S4294967295" finds that element.
    const std::string n = std::to_string(static_cast<std::uint32_t>(number));
    // The test stops at the first name that matches. Example: number 12 with "GS"/"S" tries
    // "GS12", then "S12", then "12".
    return SFCMatchName(record, prefix + n) || SFCMatchName(record, shortPrefix + n) ||
           SFCMatchName(record, n);
}

bool SFCMatchElement(const R8SFCFindRecord& record, int code, int number)
{
    switch (code)
    {
    case SFC_MACRO:
        return SFCMatchNumbered(record, "GM", "M", number);
    case SFC_END_STEP:
    case SFC_BEGIN_STEP:
    case SFC_STEP:
    case SFC_INIT_STEP:
    // A jump is found by the same GS, S and bare-number names as the step codes above it.
    case SFC_JUMP:
        return SFCMatchNumbered(record, "GS", "S", number);
    case SFC_TRANS:
        return SFCMatchNumbered(record, "GT", "T", number);
    default:
        return false;
    }
}

bool CR8EditSFCItem::MatchFind(const R8SFCFindRecord& record) const
{
    return SFCMatchElement(record, m_type, m_number);
}

void CR8EditSFCItem::ReadCode(CR8EditSFCFile&) {}

void CR8EditSFCItem::SetLock(int) {}

bool CR8EditSFCItem::SetActivity(int)
{
    return false;
}

void CR8EditSFCItem::SetText(int, const std::string&) {}

void CR8EditSFCItem::ReadNote(std::string_view escaped)
{
    SetText(SFC_TEXT_NOTE, r8sfc::UnescapeLineBreaks(escaped));
}

void CR8EditSFCItem::WriteBlockHeader(CR8EditSFCFile& file, std::string_view prefix,
                                      R8Point origin) const
{
    // The whole line goes through one CR8EditSFCLine, so the file gets it in a single write when
    // End adds CR LF.
    CR8EditSFCLine line(file);
    line << "#sfc=" << prefix;
    line.Number(static_cast<std::uint32_t>(m_number)) << '(';
    line.Number(r8sfc::RelativeCell(m_column, origin.x)) << ',';
    line.Number(r8sfc::RelativeCell(m_row, origin.y)) << ')';
    line.End();
}

void CR8EditSFCItem::WriteNamedLine(CR8EditSFCFile& file, std::string_view keyword,
                                    std::string_view prefix) const
{
    CR8EditSFCLine line(file);
    line << keyword << prefix;
    // Example: keyword "K " with prefix "S" and number 12 writes "K S12;" followed by CR LF.
    line.Number(static_cast<std::uint32_t>(m_number)) << ';';
    line.End();
}

const std::string* CR8EditSFCItem::TextOf(int) const
{
    return nullptr;
}

int CR8EditSFCItem::GetLanguage(int) const
{
    return 0;
}

void CR8EditSFCItem::WriteCode(CR8EditSFCFile&, R8Point) const {}

bool CR8EditSFCItem::WriteDeclaration(CR8EditSFCFile&) const
{
    return false;
}

bool CR8EditSFCItem::GetRefRect(const CR8EditSFCItemView&, R8Rect&) const
{
    return false;
}

int CR8EditSFCItem::HitTestText(const R8Rect&, int, int, const CR8EditSFCItemView&) const
{
    return -1;
}

bool CR8EditSFCItem::CanSwapStyle() const
{
    // The two node codes differ only in the LINK_DOUBLE bit (0x03D9 and 0x03DB), so swapping their
    // style flips a single line between single and double.
    return m_type == SFC_NODE || m_type == SFC_NODE_DOUBLE;
}

bool CR8EditSFCItem::SwapStyle()
{
    if (m_type == SFC_NODE)
        m_type = SFC_NODE_DOUBLE;
    else if (m_type == SFC_NODE_DOUBLE)
        m_type = SFC_NODE;
    else
        return false;
    return true;
}

// Nodes, divergences, convergences and any unknown code fall to Plain, which CreateSFCItem makes
// as the base class.
SFCItemClass SFCClassOf(int code)
{
    switch (code)
    {
    case SFC_NOTE:
        return SFCItemClass::Note;
    case SFC_END_STEP:
    case SFC_BEGIN_STEP:
    case SFC_STEP:
    case SFC_MACRO:
    case SFC_INIT_STEP:
        return SFCItemClass::Step;
    case SFC_TRANS:
        return SFCItemClass::Trans;
    case SFC_JUMP:
        return SFCItemClass::Jump;
    default:
        return SFCItemClass::Plain;
    }
}

std::unique_ptr<CR8EditSFCItem> CreateSFCItem(int code, CR8NoteParent* noteParent)
{
    switch (SFCClassOf(code))
    {
    case SFCItemClass::Note:
        return std::make_unique<CR8EditSFCItemNote>(noteParent);
    case SFCItemClass::Step:
        return std::make_unique<CR8EditSFCItemStep>();
    case SFCItemClass::Trans:
        return std::make_unique<CR8EditSFCItemTrans>();
    case SFCItemClass::Jump:
        return std::make_unique<CR8EditSFCItemJump>();
    case SFCItemClass::Plain:
        break;
    }
    // Reached for Plain, and kept after the switch so that every path returns an element.
    return std::make_unique<CR8EditSFCItem>();
}

bool CR8EditSFCItem::Recycle()
{
    // Every field goes back to zero, including the type and id, so the item map must give both
    // again before the element is used.
    m_type = 0;
    m_id = 0;
    m_key = 0;
    m_number = 0;
    m_column = 0;
    m_row = 0;
    m_onlineState = 0;
    m_locked = false;
    m_bookmark = false;
    m_liveValue = false;
    return true;
}

const char* SFCTypeLetter(int code)
{
    // Each code gets one letter, except the right-hand convergence and divergence, which get two.
    // Any other code gives "?".
    switch (code)
    {
    case SFC_NOTE:
        return "N";
    case SFC_END_STEP:
        return "E";
    case SFC_BEGIN_STEP:
        return "B";
    case SFC_STEP:
        return "S";
    case SFC_CONVERGENCE:
        return "c";
    case SFC_DIVERGENCE:
        return "d";
    case SFC_NODE:
        return "O";
    case SFC_NODE_DOUBLE:
        return "A";
    case SFC_CONVERGENCE_RIGHT:
        return "Rc";
    case SFC_DIVERGENCE_RIGHT:
        return "Rd";
    case SFC_MACRO:
        return "M";
    case SFC_TRANS:
        return "T";
    case SFC_JUMP:
        return "J";
    case SFC_INIT_STEP:
        return "I";
    default:
        return "?";
    }
}
