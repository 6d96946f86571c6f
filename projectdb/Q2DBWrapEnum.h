// Second level: lists of object identifiers, lookups by name and the kind of
// an object. One current list at a time; a second walk needs a second
// wrapper borrowing this one's handles.
//
// A list operation frees the current list, asks the count, and when it is
// not zero makes room for the count + 100 identifiers (the list may grow
// between the two calls) and lets the service fill them; it answers whether
// the list is not empty.
#pragma once

#include "projectdb/Q2DBWrap.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

// One list entry, as copied into a map keyed by identifier.
struct CQ2DBWrapEnumItem
{
    DWORD position = 0;
    DWORD id = 0;
};

class CQ2DBWrapEnum : public CQ2DBWrap
{
public:
    ~CQ2DBWrapEnum() override = default;

    BOOL ListPrograms() { return ListOf<Q2DB_(Q2DB_GetNbProgram), Q2DB_(Q2DB_GetPrograms)>(); }
    // The children of a folder (0: the top level) or the variables of a group.
    BOOL ListChildren(DWORD parent, BOOL sorted)
    {
        return ListSorted<Q2DB_(Q2DB_GetNbChildren), Q2DB_(Q2DB_GetSortedChildren)>(
            parent, sorted ? DWORD{Q2DB_SORT_BY_NAME} : DWORD{Q2DB_SORT_NONE});
    }
    // Sorted: option 0 asks for the name order (1).
    BOOL ListGroups(DWORD option = 0);
    // The groups the object's program sees (its linked group, filtered).
    BOOL ListGroupsFiltered(DWORD object);
    BOOL ListVars(DWORD group) { return ListOf<Q2DB_(Q2DB_GetNbVar), Q2DB_(Q2DB_GetVars)>(group); }
    BOOL ListSortedVars(DWORD group, DWORD key)
    {
        return ListSorted<Q2DB_(Q2DB_GetNbVar), Q2DB_(Q2DB_GetSortedVars)>(group, key);
    }
    // Every variable flagged 0x100 in every group: those without a place in
    // property 8 first, then the others by that number.
    BOOL ListFlaggedVars();
    BOOL ListTypes() { return ListOf<Q2DB_(Q2DB_GetNbType), Q2DB_(Q2DB_GetTypes)>(); }
    BOOL ListProperties(DWORD object)
    {
        return ListOf<Q2DB_(Q2DB_GetNbProp), Q2DB_(Q2DB_GetProps)>(object);
    }
    BOOL ListTypeParams(DWORD type)
    {
        return ListOf<Q2DB_(Q2DB_GetNbTypeParam), Q2DB_(Q2DB_GetTypeParams)>(type);
    }
    BOOL ListFolders() { return ListOf<Q2DB_(Q2DB_GetNbFolder), Q2DB_(Q2DB_GetFolders)>(); }
    BOOL ListFolderPrograms(DWORD folder)
    {
        return ListOf<Q2DB_(Q2DB_GetNbFolderProg), Q2DB_(Q2DB_GetFolderProgs)>(folder);
    }
    BOOL ListFiles() { return ListOf<Q2DB_(Q2DB_GetNbFile), Q2DB_(Q2DB_GetFiles)>(); }
    BOOL ListEvents() { return ListOf<Q2DB_(Q2DB_GetEventListSize), Q2DB_(Q2DB_GetEventList)>(); }

    DWORD FindProgram(LPCSTR name) { return Ask<Q2DB_(Q2DB_FindProgram)>(DWORD{0}, name); }
    DWORD FindType(LPCSTR name) { return Ask<Q2DB_(Q2DB_FindType)>(DWORD{0}, name); }
    DWORD FindGroup(LPCSTR name) { return Ask<Q2DB_(Q2DB_FindGroup)>(DWORD{0}, name); }
    DWORD FindVarInGroup(DWORD group, LPCSTR name)
    {
        return Ask<Q2DB_(Q2DB_FindVarInGroup)>(DWORD{0}, group, name);
    }
    // A name as the program sees it: its own variables, then the globals.
    DWORD FindProgramVar(DWORD program, LPCSTR name)
    {
        return Ask<Q2DB_(Q2DB_FindProgramVar)>(DWORD{0}, program, name);
    }
    DWORD FindVar(LPCSTR name) { return Ask<Q2DB_(Q2DB_FindVar)>(DWORD{0}, name); }
    DWORD FindFile(LPCSTR name) { return Ask<Q2DB_(Q2DB_FindFile)>(DWORD{0}, name); }

    // From the descriptions: a program's local group, a local group's
    // program, a variable's group; 0 for anything else.
    DWORD GetLinkedObject(DWORD id);
    // The group that stands for the object in filters: a program's local
    // group, a variable's group, or the group itself.
    DWORD GetLinkedGroup(DWORD id);

    void FreeList();
    int Count() const { return count; }
    // The identifier at that position, 0 outside the list.
    DWORD Item(int position) const;
    std::map<DWORD, CQ2DBWrapEnumItem> CopyToMap() const;

    int GetKindOfObject(DWORD id) { return Call<Q2DB_(Q2DB_GetKindOfObject)>(0, id); }
    // Whether a program of language 16 is in the project.
    BOOL HasProgramsOfKind16();

protected:
    // Makes the current list from a count and a fill call.
    BOOL Load(const std::function<int()>& countEntries,
              const std::function<int(DWORD*, int)>& fill);
    // Takes a list made here.
    BOOL Adopt(const std::vector<DWORD>& ids);

    template <auto CountEntry, auto FillEntry, class... A> BOOL ListOf(A... args)
    {
        return Load([&] { return Ask<CountEntry>(0, args...); }, [&](DWORD* ids, int capacity)
                    { return Ask<FillEntry>(0, args..., ids, capacity); });
    }
    template <auto CountEntry, auto FillEntry> BOOL ListSorted(DWORD of, DWORD option)
    {
        return Load([&] { return Ask<CountEntry>(0, of); }, [&](DWORD* ids, int capacity)
                    { return Ask<FillEntry>(0, of, option, ids, capacity); });
    }

private:
    BOOL GroupsWith(DWORD option);

    std::unique_ptr<DWORD[]> list;
    int count = 0;
};
