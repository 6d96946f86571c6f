/*
 * Builds this wrapper's single identifier list. Each list operation hands Load a count call and a
 * fill call, and Load replaces the current list with what the fill wrote. Composite lists, such as
 * the flagged variables, are gathered on borrowing wrappers so that the walks never disturb this
 * one's list. The result then goes to Adopt, which runs the same Load path over a vector. Item and
 * Count read the list, and the linked-group lookups feed the filtered group list.
 */
#include "projectdb/Q2DBWrapEnum.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Room beyond the count, in case the list grows between the two calls.
constexpr int kListMargin = 100;
// Bit of the flags in the variable description that selects a variable for ListFlaggedVars.
constexpr DWORD kFlaggedVar = 0x100;
constexpr int kOrderProperty = 8;
constexpr DWORD kLanguage16 = 16;

// The number of property 8: signed when it begins with "-".
long long OrderOf(const std::string& text)
{
    // Called only with a text that Text reported as not empty, so text[0] exists; "-12" parses as
    // -12, "7" as 7, and a text without leading digits as 0.
    return text[0] == '-' ? std::strtoll(text.c_str(), nullptr, 10)
                          : static_cast<long long>(std::strtoull(text.c_str(), nullptr, 10));
}

} // namespace

BOOL CQ2DBWrapEnum::Load(const std::function<int()>& countEntries,
                         const std::function<int(DWORD*, int)>& fill)
{
    // The old list is dropped first, so every early FALSE below leaves the wrapper with no list
    // and a Count of 0.
    FreeList();
    const int n = countEntries();
    if (n <= 0)
        return FALSE;
    // Example: a count of 5 gives room for 105 identifiers; if the fill then reports 7, Count
    // becomes 7.
    const int capacity = n + kListMargin;
    auto ids = std::make_unique<DWORD[]>(static_cast<size_t>(capacity));
    const int written = fill(ids.get(), capacity);
    // On failure ids is released here and the list stays empty.
    if (written <= 0)
        return FALSE;
    list = std::move(ids);
    // Clamped so that a fill answering more than it had room for never lets Item read past the
    // buffer.
    count = written < capacity ? written : capacity;
    return TRUE;
}

BOOL CQ2DBWrapEnum::Adopt(const std::vector<DWORD>& ids)
{
    // An empty vector makes the count 0, so Adopt answers FALSE and leaves no list.
    return Load([&] { return static_cast<int>(ids.size()); },
                [&](DWORD* out, int capacity)
                {
                    const int n = std::min(capacity, static_cast<int>(ids.size()));
                    std::copy_n(ids.begin(), n, out);
                    return n;
                });
}

BOOL CQ2DBWrapEnum::GroupsWith(DWORD option)
{
    return Load([&] { return Ask<Q2DB_(Q2DB_GetNbGroup)>(0); }, [&](DWORD* ids, int capacity)
                { return Ask<Q2DB_(Q2DB_GetSortedGroups)>(0, option, ids, capacity); });
}

BOOL CQ2DBWrapEnum::ListGroups(DWORD option)
{
    return GroupsWith(option != 0 ? option : DWORD{Q2DB_SORT_BY_NAME});
}

BOOL CQ2DBWrapEnum::ListGroupsFiltered(DWORD object)
{
    // The option given to the sorted-groups call is the linked group's identifier with the
    // Q2DB_GROUPS_OF_PROGRAM bits set on it; an object with no linked group gives just those bits.
    return GroupsWith(GetLinkedGroup(object) | Q2DB_GROUPS_OF_PROGRAM);
}

BOOL CQ2DBWrapEnum::ListFlaggedVars()
{
    std::vector<DWORD> unordered;
    std::vector<std::pair<long long, DWORD>> ordered;
    // A second wrapper walks the variables while this one holds the groups.
    CQ2DBWrapEnum groups;
    groups.Borrow(*this);
    if (groups.ListGroups())
        for (int g = 0; g < groups.Count(); ++g)
        {
            CQ2DBWrapEnum vars;
            vars.Borrow(*this);
            if (!vars.ListVars(groups.Item(g)))
                continue;
            for (int v = 0; v < vars.Count(); ++v)
            {
                const DWORD id = vars.Item(v);
                DWORD flags = 0;
                std::string name, order;
                // The description is read through this wrapper's handles, which the borrowers
                // share; a variable without a name is skipped like one without the flag.
                if (!Text<Q2DB_(Q2DB_GetVarDesc)>(name, id, static_cast<DWORD*>(nullptr), &flags,
                                                  static_cast<DWORD*>(nullptr)) ||
                    (flags & kFlaggedVar) == 0)
                    continue;
                // Variables with a non-empty property 8 are kept with its number for sorting; the
                // rest keep the order in which groups and variables were listed.
                if (Text<Q2DB_(Q2DB_GetProperty)>(order, id, kOrderProperty))
                    ordered.emplace_back(OrderOf(order), id);
                else
                    unordered.push_back(id);
            }
        }
    // Stable, so variables with equal numbers keep their listing order; the sorted ones are
    // appended after the unordered ones.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, id] : ordered)
        unordered.push_back(id);
    // Only here is this wrapper's own list replaced, once the borrowing walks are done.
    return Adopt(unordered);
}

DWORD CQ2DBWrapEnum::GetLinkedObject(DWORD id)
{
    std::string name;
    DWORD linked = 0;
    switch (GetKindOfObject(id))
    {
    case Q2DB_KIND_PROGRAM:
        // The linked identifier sits in a different out-parameter for each kind: the last one of
        // the program and variable descriptions, the third one of the group's; it stays 0 when the
        // entry is missing.
        Text<Q2DB_(Q2DB_GetProgramDesc)>(name, id, static_cast<DWORD*>(nullptr),
                                         static_cast<DWORD*>(nullptr), &linked);
        return linked;
    case Q2DB_KIND_GROUP:
        Text<Q2DB_(Q2DB_GetGroupDesc)>(name, id, static_cast<DWORD*>(nullptr), &linked);
        return linked;
    case Q2DB_KIND_VAR:
        Text<Q2DB_(Q2DB_GetVarDesc)>(name, id, static_cast<DWORD*>(nullptr),
                                     static_cast<DWORD*>(nullptr), &linked);
        return linked;
    default:
        return 0;
    }
}

DWORD CQ2DBWrapEnum::GetLinkedGroup(DWORD id)
{
    // A group stands for itself, so its linked program is never returned here.
    return GetKindOfObject(id) == Q2DB_KIND_GROUP ? id : GetLinkedObject(id);
}

void CQ2DBWrapEnum::FreeList()
{
    list.reset();
    count = 0;
}

DWORD CQ2DBWrapEnum::Item(int position) const
{
    // A position outside the list and a freed list both give 0, the same value as an identifier of
    // 0.
    return list != nullptr && position >= 0 && position < count
               ? list[static_cast<size_t>(position)]
               : 0;
}

std::map<DWORD, CQ2DBWrapEnumItem> CQ2DBWrapEnum::CopyToMap() const
{
    std::map<DWORD, CQ2DBWrapEnumItem> map;
    // emplace keeps the first entry for a key, so an identifier listed twice maps to its first
    // position.
    for (int i = 0; i < count; ++i)
        map.emplace(Item(i), CQ2DBWrapEnumItem{static_cast<DWORD>(i), Item(i)});
    return map;
}

BOOL CQ2DBWrapEnum::HasProgramsOfKind16()
{
    CQ2DBWrapEnum programs;
    programs.Borrow(*this);
    // Walked on a borrowing wrapper so this one's list is untouched; the search stops at the first
    // program whose language is 16.
    if (programs.ListPrograms())
        for (int i = 0; i < programs.Count(); ++i)
        {
            std::string name;
            DWORD language = 0;
            if (Text<Q2DB_(Q2DB_GetProgramDesc)>(name, programs.Item(i), &language,
                                                 static_cast<DWORD*>(nullptr),
                                                 static_cast<DWORD*>(nullptr)) &&
                language == kLanguage16)
                return TRUE;
        }
    return FALSE;
}
