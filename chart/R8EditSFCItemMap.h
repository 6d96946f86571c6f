// The chart's elements: an owning list in insertion order and three indexes,
// by id, by number and by cell.
#pragma once

#include "chart/R8EditSFCCellIndex.h"
#include "chart/R8EditSFCItem.h"
#include "chart/R8EditSFCNumberIndex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CR8NoteParent;

// Receives the complete chart text after each change (the code completion
// link of the window layer).
class CR8EditSFCChangeTarget
{
public:
    virtual ~CR8EditSFCChangeTarget() = default;
    virtual void ChangeProgram(const std::string& chartText) = 0;
};

using CR8EditSFCItemList = std::vector<std::unique_ptr<CR8EditSFCItem>>;

class CR8EditSFCItemMap
{
public:
    CR8EditSFCItemMap() = default;
    CR8EditSFCItemMap(const CR8EditSFCItemMap&) = delete;
    CR8EditSFCItemMap& operator=(const CR8EditSFCItemMap&) = delete;
    virtual ~CR8EditSFCItemMap() = default;

    // Creates and indexes a new element. A negative number asks for the next
    // number; a number given explicitly never lowers that counter. The key is
    // left 0 for the caller to give. The new element takes its cell and its
    // number key from any element that held them.
    CR8EditSFCItem* AddItem(int code, int number, int column, int row, CR8NoteParent* noteParent);
    // Removes and deletes the element, and removes its cell key and number key
    // whatever element they point to now, and every former number's key that
    // still points to it. An unknown id does nothing.
    void RemoveItem(int id);
    // RemoveItem for each id, in one pass over the list (deleting a large
    // selection stays linear).
    void RemoveItems(const std::vector<int>& ids);
    void MoveItem(int id, int column, int row);
    void SetNumber(int id, int number);
    // Renumbering form of SetNumber: the key of the former number stays in the
    // index, still pointing to the element.
    void TakeNumber(int id, int number);
    // Swaps the element's style and moves its number key to the new code, so
    // the number index keeps finding it; true when the code changed.
    bool SwapItemStyle(int id);

    CR8EditSFCItem* ItemAt(int column, int row) const;
    // Steps of every kind (codes 13, 21, 29, 16413) share one number space;
    // macro steps, transitions and each other code have their own. A number
    // that renumbering took away still names its former holder until the
    // chart is loaded again, so a host that addressed an element by it
    // before the renumbering still reaches that element.
    CR8EditSFCItem* FindByNumber(int code, int number) const;
    CR8EditSFCItem* FindById(int id) const;

    // Deletes every element; ids and numbers start again at 1.
    void RemoveAll();
    // RemoveAll for a chart about to be read in its place: the elements and
    // the cell index's rows are kept aside, and AddItem fills them again
    // (each emptied first) instead of making new ones, until
    // ReleaseKeptRoom deletes what was not used.
    void RemoveAllKeepingRoom();
    void ReleaseKeptRoom();
    // Room for count elements in the list and indexes (loading a chart).
    void Reserve(std::size_t count);
    // Gives back the room the list and the id index grew beyond their
    // elements by more than a quarter (after reading a chart).
    void FitRoom();
    // Deletes the elements a later one took the cell of (only a chart text
    // that names one cell twice leaves any). Such an element is never
    // reached by cell nor written again; kept, it would come back into the
    // chart's links as soon as the cell's holder moves away.
    void DropHiddenItems();
    void ReloadAll();
    void ResetOnlineStates();

    // Every element in insertion order (also those no longer reachable by cell).
    const CR8EditSFCItemList& GetItems() const { return m_items; }
    int GetNextId() const { return m_nextId; }
    int GetNextNumber() const { return m_nextNumber; }
    void SetNextNumber(int number) { m_nextNumber = number; }

    void SetChangeTarget(CR8EditSFCChangeTarget* target) { m_changeTarget = target; }
    CR8EditSFCChangeTarget* GetChangeTarget() const { return m_changeTarget; }

    // True once two elements were given the same cell, or an element a code
    // without the used bit (only a malformed chart text or a crafted call
    // does either): the cell index may then miss elements, and the matrix and
    // the extent must be derived from the elements themselves. Cleared by
    // RemoveAll.
    bool HasIrregularCells() const { return m_irregular; }

    // True while the number index holds, for every key, the last element in
    // reading order that carries it: set after a chart was read whose
    // element lines came in reading order, cleared by any change to the
    // elements, their cells or their numbers.
    bool NumbersFollowReadingOrder() const { return m_numbersInReadingOrder; }

protected:
    // Every element the cell index reaches, in reading order.
    const CR8EditSFCCellIndex& GetCellIndex() const { return m_byCell; }

    // The number index's key: steps of every kind share one space.
    static std::uint64_t NumberKey(int code, int number);

    // While a whole chart is read, the number keys of new elements are
    // gathered and put at the end in one pass, in the same order (so the
    // same element keeps a key that several claim). Nothing looks elements
    // up by number in between.
    void SetNumbersFollowReadingOrder(bool follow) { m_numbersInReadingOrder = follow; }
    // The batch is given room for as many elements as the chart read over
    // had (a reload reads about as many).
    void BeginNumberBatch();
    void EndNumberBatch();

private:
    void SetNumberKey(CR8EditSFCItem& item);
    // Drops the element's cell key and number key, whatever they point to.
    void UnindexItem(const CR8EditSFCItem& item);

    // Ids are handed out in sequence from 1, so most are a slot in a vector;
    // only ids past the vector's bound go to the map.
    static constexpr int kDenseIds = 1 << 22;
    CR8EditSFCItem* IdSlot(int id) const;
    void SetIdSlot(int id, CR8EditSFCItem* item);
    std::vector<CR8EditSFCItem*> m_byId;
    std::unordered_map<int, CR8EditSFCItem*> m_byIdBeyond;
    CR8EditSFCNumberIndex m_byNumber;
    CR8EditSFCCellIndex m_byCell;
    CR8EditSFCItemList m_items;
    int m_nextId = 1;
    int m_nextNumber = 1;
    CR8EditSFCChangeTarget* m_changeTarget = nullptr;
    // Set once TakeNumber has left a former number's key in the index.
    bool m_formerKeys = false;
    bool m_irregular = false;
    bool m_numberBatch = false;
    std::vector<std::pair<std::uint64_t, CR8EditSFCItem*>> m_batchedNumbers;
    // How many elements the last RemoveAllKeepingRoom removed.
    std::size_t m_removedCount = 0;
    // Whether the batch began with an empty list (a whole chart read).
    std::size_t m_batchFrom = 0;
    // Whether the elements were made by reading a whole chart (so lie in
    // memory in reading order), and how many were added, moved or
    // renumbered one by one since.
    bool m_readLayout = false;
    bool m_numbersInReadingOrder = false;
    std::size_t m_changedSinceRead = 0;
    // Elements kept by RemoveAllKeepingRoom, by class, handed out in their
    // former order from m_keptNext on.
    struct KeptItems
    {
        CR8EditSFCItemList items;
        std::size_t next = 0;
    };
    KeptItems m_kept[SFC_ITEM_CLASSES];
};
