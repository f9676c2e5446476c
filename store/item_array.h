#pragma once

#include <cstdint>
#include <memory>

#include "store/item_data.h"
#include "store/ob_array.h"

namespace qm {

// The ordered item list of one button. Owns its items.
class CItemArray : public CObArray<CItemData> {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetRuntimeClass() const override { return kClass; }

    // Index of the first command with this identifier, or -1; separators never match.
    std::int16_t FindCommand(std::uint16_t id) const;
    // Index of the first key item of this chord, or -1.
    std::int16_t FindKey(KeyChord chord) const;
    void AppendItem(std::unique_ptr<CItemData> item);
    void ReplaceItem(int index, std::unique_ptr<CItemData> item);
    void InsertSeparator(int index);
    void DeleteItem(int index);
    // `to` counts positions in the list without the moved item.
    void MoveItem(int from, int to);
    void RemoveAllItems();
    // Moves every item of `other` to the end of this list; no flag changes (reading only).
    void TakeItemsOf(CItemArray& other);

    bool IsModified() const { return m_bModified; }
    void Serialize(CArchive& ar) override;

private:
    bool m_bModified = false;
};

}  // namespace qm
