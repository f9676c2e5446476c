/*
 * Builds, reads and writes one registration with its two item lists. The public constructors make
 * empty lists, while objects made for reading have none until Serialize fills them in, so
 * GetItemList must not be called before that.
 */
#include "store/reg_data.h"

namespace qm {

const ClassInfo CRegData::kClass{"CRegData", kSchema, &CObject::kClass, &CRegData::CreateUnread};

std::unique_ptr<CObject> CRegData::CreateUnread() {
    return std::unique_ptr<CObject>(new CRegData(Unread{}));
}

std::unique_ptr<CRegData> CRegData::ReadBody(CArchive& ar) {
    std::unique_ptr<CRegData> reg(new CRegData(Unread{}));
    // The qualified name calls this class's Serialize directly, without virtual dispatch.
    reg->CRegData::Serialize(ar);
    return reg;
}

CRegData::CRegData() : CRegData(std::string()) {}

CRegData::CRegData(std::string name)
    : m_strName(std::move(name)),
      m_pRightItems(std::make_unique<CItemArray>()),
      m_pMiddleItems(std::make_unique<CItemArray>()) {}

CRegData::~CRegData() {
    // Left to themselves, the members would go in reverse order, the middle list first.
    m_pRightItems.reset();
    m_pMiddleItems.reset();
}

CItemArray& CRegData::GetItemList(std::uint16_t button) {
    return button == kRightButton ? *m_pRightItems : *m_pMiddleItems;
}

const CItemArray& CRegData::GetItemList(std::uint16_t button) const {
    return button == kRightButton ? *m_pRightItems : *m_pMiddleItems;
}

void CRegData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(m_strName);
        ar.WriteObject(*m_pRightItems);
        ar.WriteObject(*m_pMiddleItems);
    } else {
        ar.ReadString(m_strName);
        // Right list before middle list, as they are written: both records have the same class, so
        // a swap would go unnoticed.
        m_pRightItems = ar.ReadObjectOf<CItemArray>({&CItemArray::kClass});
        m_pMiddleItems = ar.ReadObjectOf<CItemArray>({&CItemArray::kClass});
    }
}

}  // namespace qm
