#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "store/object_pool.h"

namespace qm {

class CArchive;
class CObject;

// A class's identity as the data file knows it: its name, schema and base, and how to make an
// object for the reader to fill (null for classes that never occur in the file on their own).
struct ClassInfo {
    std::string_view name;
    std::uint16_t schema;
    const ClassInfo* base;
    std::unique_ptr<CObject> (*create)();

    bool IsDerivedFrom(const ClassInfo& other) const;
};

inline constexpr std::uint16_t kSchema = 100;

class CObject {
public:
    static const ClassInfo kClass;

    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;

#if QUIKMN_OBJECT_POOL
    // The virtual destructor passes the size of the object's own class.
    static void* operator new(std::size_t size) { return object_pool::Allocate(size); }
    static void operator delete(void* object, std::size_t size) noexcept {
        object_pool::Free(object, size);
    }
#endif

    virtual const ClassInfo& GetRuntimeClass() const { return kClass; }
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const ClassInfo& info) const { return GetRuntimeClass().IsDerivedFrom(info); }
};

template <class T>
std::unique_ptr<CObject> CreateObject() {
    return std::make_unique<T>();
}

// The seven classes that can be read from the data file, by their exact name; null otherwise.
const ClassInfo* FindSerializableClass(std::string_view name);

}  // namespace qm
