#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/key_chord.h"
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
    void Serialize(CArchive& ar) override;

    std::uint16_t m_nID = 0;
    std::string m_strTitle;

    // The body of a record, made into a command: the title made from the buffer at once where
    // the buffer holds it, not assigned to an empty one.
    static std::unique_ptr<CMenuData> ReadBody(CArchive& ar) {
        const std::uint16_t id = ar.ReadWord();
        std::string_view title;
        if (ar.TakeHeldString(title)) {
            return std::unique_ptr<CMenuData>(new CMenuData(Held{}, id, title));
        }
        auto item = std::make_unique<CMenuData>();
        item->m_nID = id;
        ar.ReadString(item->m_strTitle);
        return item;
    }

private:
    struct Held {};
    CMenuData(Held, std::uint16_t id, std::string_view title) : m_nID(id), m_strTitle(title) {}
};

// A key chord that the popup sends to the registered application, with the title it shows.
class CKeyData : public CItemData {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetRuntimeClass() const override { return kClass; }

    CKeyData() = default;
    CKeyData(KeyChord chord, std::string title) : m_chord(chord), m_strTitle(std::move(title)) {}

    const std::string* GetTitle() const override { return &m_strTitle; }
    // A record whose words are no chord IsKeyChord accepts is refused (kBadSchema): nothing
    // this program wrote, and nothing it could send.
    void Serialize(CArchive& ar) override;

    KeyChord m_chord;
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
