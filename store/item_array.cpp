/*
 * Edits, searches and stores one ordered list of items. Edits go through the base array and then
 * set the modified flag, which a completed Serialize clears in either direction; an exception on
 * the way leaves it as it was.
 */
#include "store/item_array.h"

namespace qm {

const ClassInfo CItemArray::kClass{"CItemArray", kSchema, &kObArrayClass,
                                   &CreateObject<CItemArray>};

std::int16_t CItemArray::FindCommand(std::uint16_t id) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CItemData* item = GetAt(i);
        // The kind is checked first because other items answer 0 as their identifier and would
        // match a search for 0.
        if (item->IsKindOf(CMenuData::kClass) && item->GetID() == id) {
            return static_cast<std::int16_t>(i);
        }
    }
    return -1;
}

std::int16_t CItemArray::FindKey(KeyChord chord) const {
    for (int i = 0; i < GetSize(); ++i) {
        const CItemData* item = GetAt(i);
        if (item->IsKindOf(CKeyData::kClass) &&
            static_cast<const CKeyData*>(item)->m_chord == chord) {
            return static_cast<std::int16_t>(i);
        }
    }
    return -1;
}

void CItemArray::AppendItem(std::unique_ptr<CItemData> item) {
    Add(std::move(item));
    m_bModified = true;
}

void CItemArray::ReplaceItem(int index, std::unique_ptr<CItemData> item) {
    RemoveAt(index);
    InsertAt(index, std::move(item));
    m_bModified = true;
}

void CItemArray::InsertSeparator(int index) {
    InsertAt(index, std::make_unique<CSeparateBar>());
    m_bModified = true;
}

void CItemArray::DeleteItem(int index) {
    RemoveAt(index);
    m_bModified = true;
}

void CItemArray::MoveItem(int from, int to) {
    // Taking the item out first shifts the later ones down: in A B C D, moving 0 to 2 gives B C A
    // D.
    std::unique_ptr<CItemData> item = RemoveAt(from);
    InsertAt(to, std::move(item));
    m_bModified = true;
}

void CItemArray::RemoveAllItems() {
    DeleteAll();
    m_bModified = true;
}

void CItemArray::TakeItemsOf(CItemArray& other) {
    for (auto& item : other.Elements()) Add(std::move(item));
    // The moved pointers are null by now, and GetAt must not hand them out.
    other.Elements().clear();
}

void CItemArray::Serialize(CArchive& ar) {
    SerializeElements<CMenuData, CSeparateBar, CKeyData>(ar);
    m_bModified = false;
}

}  // namespace qm
