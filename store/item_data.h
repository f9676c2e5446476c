#pragma once

#include <cstdint>
#include <string>

#include "store/archive.h"
#include "store/object.h"

namespace qm {

// One entry of a button's item list.
class CItemData : public CObject {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetRuntimeClass() const override { return kClass; }

    virtual std::uint16_t GetID() const { return 0; }
    virtual const std::string* GetTitle() const { return nullptr; }
};

// A menu command of the registered application.
class CMenuData : public CItemData {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetRuntimeClass() const override { return kClass; }

    CMenuData() = default;
    CMenuData(std::uint16_t id, std::string title) : m_nID(id), m_strTitle(std::move(title)) {}

    std::uint16_t GetID() const override { return m_nID; }
    const std::string* GetTitle() const override { return &m_strTitle; }
    // Inline: a list's reader takes most records through it without the virtual call.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteWord(m_nID);
            ar.WriteString(m_strTitle);
        } else {
            m_nID = ar.ReadWord();
            ar.ReadString(m_strTitle);
        }
    }

    std::uint16_t m_nID = 0;
    std::string m_strTitle;
};

// A separator line; stored as its class alone.
class CSeparateBar : public CItemData {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetRuntimeClass() const override { return kClass; }

    const std::string* GetTitle() const override;
};

}  // namespace qm
