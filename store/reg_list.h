#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "store/ob_array.h"
#include "store/reg_data.h"

namespace qm {

inline constexpr std::uint16_t kStoreVersion = 100;
// The most indexes a data file can give to classes and objects together.
inline constexpr int kMaxFileIndexes = 32765;

// What a command is about to add to the store.
struct StoreGrowth {
    int registrations = 0;
    int commands = 0;
    int separators = 0;
    int keys = 0;
};

// All registrations, sorted by name in unsigned byte order, names unique. Owns them.
class CRegList : public CObArray<CRegData> {
public:
    static const ClassInfo kClass;
    const ClassInfo& GetRuntimeClass() const override { return kClass; }

    bool FindApp(std::string_view name, int& index) const;
    bool FindAppForCaption(std::string_view caption, int& nameLength, int& index) const;
    bool FindAppStartingWith(std::string_view text, int& index) const;
    // The registration named like `programFile` (a program file name) without regard to case;
    // of several, the first in order.
    bool FindAppForProgram(std::string_view programFile, int& index) const;
    void InsertApp(std::unique_ptr<CRegData> reg);
    void RenameApp(int index, std::string_view newName);
    bool RemoveApp(std::string_view name);
    void RemoveAllApps();
    bool IsModified() const;
    // The indexes that writing the store gives: one per object, one per class it names.
    int CountIndexes() const;
    // Throws StoreFullError when the store grown by `growth` could not be written. A store read
    // from a file beyond the limit is kept as it is, and refuses anything that adds to it.
    void CheckRoomFor(const StoreGrowth& growth) const;
    // Marks the store as changed, for a save that did not complete.
    void SetModified() { m_bModified = true; }

    void Serialize(CArchive& ar) override;

    std::uint16_t m_wVersion = kStoreVersion;

private:
    void PutInOrder();

    bool m_bModified = false;
};

}  // namespace qm
