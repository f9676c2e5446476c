#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "store/item_array.h"
#include "text/button_codes.h"

namespace qm {

// The registration of one application: its name and the lists of the two buttons.
class CRegData : public CObject {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetRuntimeClass() const override { return kClass; }

    CRegData();
    explicit CRegData(std::string name);
    ~CRegData() override;

    const std::string& GetName() const { return m_strName; }
    // 12 gives the right list, every other code the middle list.
    CItemArray& GetItemList(std::uint16_t button);
    const CItemArray& GetItemList(std::uint16_t button) const;
    void Serialize(CArchive& ar) override;

    static std::unique_ptr<CRegData> ReadBody(CArchive& ar);

private:
    // The store keeps its registrations sorted by name: only it renames one.
    friend class CRegList;

    std::string m_strName;
    std::unique_ptr<CItemArray> m_pRightItems;
    std::unique_ptr<CItemArray> m_pMiddleItems;

    // Without the two lists, which the reader makes from the file itself.
    struct Unread {};
    explicit CRegData(Unread) {}
    static std::unique_ptr<CObject> CreateUnread();
};

}  // namespace qm
