#pragma once
// A collection of records found by a text key and walked in insertion order.
// Records live on the heap so a pointer handed out stays valid while the
// collection grows.

#include "VorEditableGridError.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vor {

template <typename T> class KeyedCollection {
public:
    T* Find(const std::string& sKey) const {
        const auto it = m_index.find(sKey);
        return it == m_index.end() ? nullptr : m_items[it->second].get();
    }

    T& Add(std::unique_ptr<T> item, const std::string& sKey) {
        if (m_index.count(sKey) != 0)
            throw VorEditableGridError(VorErrorNumber::DuplicateKey,
                                       "This key is already associated with an element of "
                                       "this collection");
        m_index.emplace(sKey, m_items.size());
        m_items.push_back(std::move(item));
        return *m_items.back();
    }

    void Clear() {
        m_items.clear();
        m_index.clear();
    }

    std::size_t Count() const { return m_items.size(); }

    template <typename F> void ForEach(F&& f) const {
        for (const auto& item : m_items)
            f(*item);
    }

private:
    std::vector<std::unique_ptr<T>> m_items;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace vor
