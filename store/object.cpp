/*
 * Ties the class identities together: the base links answer kind questions, and a table finds a
 * class by the name in the file.
 */
#include "store/object.h"

#include "store/item_array.h"
#include "store/item_data.h"
#include "store/reg_data.h"
#include "store/reg_list.h"

namespace qm {

const ClassInfo CObject::kClass{"CObject", 0, nullptr, nullptr};
const ClassInfo kObArrayClass{"CObArray", 0, &CObject::kClass, nullptr};

bool ClassInfo::IsDerivedFrom(const ClassInfo& other) const {
    for (const ClassInfo* info = this; info != nullptr; info = info->base) {
        // Identities are compared by address, so each class needs exactly one ClassInfo. A class
        // counts as derived from itself.
        if (info == &other) return true;
    }
    return false;
}

void CObject::Serialize(CArchive&) {}

const ClassInfo* FindSerializableClass(std::string_view name) {
    static const ClassInfo* const kClasses[] = {
        &CItemData::kClass,  &CMenuData::kClass, &CKeyData::kClass, &CSeparateBar::kClass,
        &CItemArray::kClass, &CRegData::kClass,  &CRegList::kClass};
    for (const ClassInfo* info : kClasses) {
        if (info->name == name) return info;
    }
    // A new storable class must be added to the table, or its name gives null here.
    return nullptr;
}

}  // namespace qm
