#pragma once

#include <cstdint>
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
    T* GetAt(int index) { return elements_.at(static_cast<std::size_t>(index)).get(); }
    const T* GetAt(int index) const { return elements_.at(static_cast<std::size_t>(index)).get(); }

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

    // Count, then one object record per element, index 0 first; a record read must be of (or
    // derive from) one of the classes given. Records of the first class are read without the
    // general path once the stream has named it, by the class's ReadBody, which makes the
    // object as the general path would and reads its body.
    template <class Frequent, class... Others>
    void SerializeElements(CArchive& ar) {
        if (ar.IsStoring()) {
            ar.WriteWord(static_cast<std::uint16_t>(elements_.size()));
            for (auto& element : elements_) ar.WriteObject(*element);
            return;
        }
        const std::uint16_t count = ar.ReadWord();
        // At most 65,535 pointers, however few records follow.
        elements_.reserve(elements_.size() + count);
        std::uint16_t frequentTag = ar.TagOfKnownClass(Frequent::kClass);
        for (std::uint16_t i = 0; i < count; ++i) {
            if (ar.TakeTag(frequentTag)) {
                Add(Frequent::ReadBody(ar));
            } else {
                Add(ar.ReadObjectOf<T>({&Frequent::kClass, &Others::kClass...}));
                // The record may have been the one that names the class.
                if (frequentTag == 0) frequentTag = ar.TagOfKnownClass(Frequent::kClass);
            }
        }
    }

private:
    std::vector<std::unique_ptr<T>> elements_;
};

// Identity of the framework's array class, the base of the two arrays in the class tree.
extern const ClassInfo kObArrayClass;

}  // namespace qm
