// Whatever a chart holds reads back the same: the input up to its first NUL
// is a chart text to load, and after it come text edits, each a byte that
// picks an element, a byte for the text index, two bytes of length (low
// first) and the text, which may hold any byte. Once loaded and edited, the
// chart's text must be a fixed point of loading (save -> load -> save gives
// the same text), must hold no line end that a file's reader takes otherwise
// than a text's, and every element must read back with the texts it held; a
// code text may only gain the line end the writer puts after its last line.
#include "chart/R8EditSFCDoc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string Save(const CR8EditSFCDocData& doc)
{
    std::string text;
    doc.SaveToString(nullptr, text);
    return text;
}

// Every CR starts a CR LF pair and every LF ends one, and there is no NUL:
// a file's reader (lines cut at LF, then at their first CR) and a text's
// reader (a line ends at CR LF, CR or LF) then give the same lines.
bool LineEndsArePairs(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\0')
            return false;
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

bool IsCodeText(const CR8EditSFCItem& item, int index)
{
    if (item.IsTrans())
        return index == SFC_TEXT_MAIN;
    return item.IsStep() && index != SFC_TEXT_NOTE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    CR8EditSFCDoc doc;
    doc.UndoRedoSize(0);
    doc.LoadFromText(input.substr(0, nul));

    std::string_view edits = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);
    while (edits.size() >= 4 && !doc.GetItems().empty())
    {
        const auto& items = doc.GetItems();
        const CR8EditSFCItem& item = *items[static_cast<std::uint8_t>(edits[0]) % items.size()];
        const int index = static_cast<std::uint8_t>(edits[1]) % 5;
        const std::size_t length =
            static_cast<std::uint8_t>(edits[2]) | static_cast<std::size_t>(static_cast<std::uint8_t>(edits[3])) << 8;
        edits.remove_prefix(4);
        const std::string text(edits.substr(0, length));
        edits.remove_prefix(std::min(length, edits.size()));
        // As the host sets texts: by the element's code and number.
        doc.SetElementText(item.GetType(), item.GetNumber(), index, text);
    }

    const std::string saved = Save(doc);
    Check(LineEndsArePairs(saved));
    CR8EditSFCDocData fresh;
    fresh.LoadFromText(saved);
    Check(Save(fresh) == saved);

    for (const auto& item : doc.GetItems())
    {
        // An element hidden under a later one on its cell is not written.
        if (doc.ItemAt(item->GetColumn(), item->GetRow()) != item.get())
            continue;
        const CR8EditSFCItem* again = fresh.ItemAt(item->GetColumn(), item->GetRow());
        Check(again != nullptr && again->GetType() == item->GetType());
        for (int index = SFC_TEXT_MAIN; index <= SFC_TEXT_P0; ++index)
        {
            const std::string held = item->GetText(index);
            const std::string read = again->GetText(index);
            if (read == held)
                continue;
            Check(IsCodeText(*item, index) && !held.empty() && !held.ends_with("\r\n") &&
                  read == held + "\r\n");
        }
    }
    return 0;
}
