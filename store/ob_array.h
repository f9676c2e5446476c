#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "store/archive.h"
#include "store/object.h"

namespace qm {

// Ordered array of owned objects: the shape shared by the item lists and the store.
template <class T>
class CObArray : public CObject {
public:
    int GetSize() const { return static_cast<int>(elements_.size()); }
    T* GetAt(int index) const { return elements_.at(static_cast<std::size_t>(index)).get(); }

protected:
    void Add(std::unique_ptr<T> element) { elements_.push_back(std::move(element)); }
    void InsertAt(int index, std::unique_ptr<T> element) {
        elements_.insert(elements_.begin() + index, std::move(element));
    }
    std::unique_ptr<T> RemoveAt(int index) {
        std::unique_ptr<T> element = std::move(elements_.at(static_cast<std::size_t>(index)));
        elements_.erase(elements_.begin() + index);
        return element;
    }
    // Deletes index 0 first, as the destructors are expected to.
    void DeleteAll() {
        for (auto& element : elements_) element.reset();
        elements_.clear();
    }
    ~CObArray() override { DeleteAll(); }

    std::vector<std::unique_ptr<T>>& Elements() { return elements_; }

    // Count, then one object record per element, index 0 first.
    void SerializeElements(CArchive& ar, std::initializer_list<const ClassInfo*> accepted) {
        if (ar.IsStoring()) {
            ar.WriteWord(static_cast<std::uint16_t>(elements_.size()));
            for (auto& element : elements_) ar.WriteObject(*element);
        } else {
            const std::uint16_t count = ar.ReadWord();
            // At most 65,535 pointers, however few records follow.
            elements_.reserve(elements_.size() + count);
            for (std::uint16_t i = 0; i < count; ++i) Add(ar.ReadObjectOf<T>(accepted));
        }
    }

private:
    std::vector<std::unique_ptr<T>> elements_;
};

// Identity of the framework's array class, the base of the two arrays in the class tree.
extern const ClassInfo kObArrayClass;

}  // namespace qm
