/*
 * Defines the identities of the item classes and the record bodies they read and write. The field
 * order is the file format, so both branches of a Serialize must change together.
 */
#include "store/item_data.h"

namespace qm {

const ClassInfo CItemData::kClass{"CItemData", kSchema, &CObject::kClass, &CreateObject<CItemData>};
const ClassInfo CMenuData::kClass{"CMenuData", kSchema, &CItemData::kClass,
                                  &CreateObject<CMenuData>};
const ClassInfo CKeyData::kClass{"CKeyData", kSchema, &CItemData::kClass, &CreateObject<CKeyData>};
const ClassInfo CSeparateBar::kClass{"CSeparateBar", kSchema, &CItemData::kClass,
                                     &CreateObject<CSeparateBar>};

// CMenuData::ReadBody reads this same layout on its own and must be kept in step.
void CMenuData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteWord(m_nID);
        ar.WriteString(m_strTitle);
    } else {
        m_nID = ar.ReadWord();
        ar.ReadString(m_strTitle);
    }
}

void CKeyData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteWord(m_chord.modifiers);
        ar.WriteWord(m_chord.key);
        ar.WriteString(m_strTitle);
        return;
    }
    m_chord.modifiers = ar.ReadWord();
    m_chord.key = ar.ReadWord();
    // Checked before the title is read, so a bad chord stops the record at once.
    if (!IsKeyChord(m_chord)) ar.RefuseRecord();
    ar.ReadString(m_strTitle);
}

const std::string* CSeparateBar::GetTitle() const {
    // Static, because callers get a pointer that must stay valid after the return.
    static const std::string kSeparatorTitle(29, '-');
    return &kSeparatorTitle;
}

}  // namespace qm
