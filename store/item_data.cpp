/*
 * Stores a command as its identifier, then its title; separators share one fixed title.
 */
#include "store/item_data.h"

namespace qm {

const ClassInfo CItemData::kClass{"CItemData", kSchema, &CObject::kClass, &CreateObject<CItemData>};
const ClassInfo CMenuData::kClass{"CMenuData", kSchema, &CItemData::kClass,
                                  &CreateObject<CMenuData>};
const ClassInfo CSeparateBar::kClass{"CSeparateBar", kSchema, &CItemData::kClass,
                                     &CreateObject<CSeparateBar>};

void CMenuData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteWord(m_nID);
        ar.WriteString(m_strTitle);
    } else {
        // Must keep the order of the storing branch; ReadBody reads the same layout.
        m_nID = ar.ReadWord();
        ar.ReadString(m_strTitle);
    }
}

const std::string* CSeparateBar::GetTitle() const {
    // Built on the first call and never destroyed before exit, so the returned pointer outlives
    // the separator.
    static const std::string kSeparatorTitle(29, '-');
    return &kSeparatorTitle;
}

}  // namespace qm
